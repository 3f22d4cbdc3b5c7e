/*
 * Types into the main window's input line with simulated keys and checks what reaches the fake
 * bot, the party line view, the notice pane, the history and the history files. A template adds
 * typing and reading helpers to a program fixture, with or without a bot, and each test builds its
 * own program, so nothing carries over between rows. Tests that need a session play the login
 * first, then compare what the program sent or showed. Socket traffic is handled in the event
 * loop, so its results are waited for, while the effects of a key are read at once.
 */
#include "net/BotConnection.h"
#include "session/PartyLineSession.h"
#include "support/ConnectedProgram.h"
#include "support/DialogTesting.h"
#include "support/ScriptedLogin.h"
#include "ui/LineView.h"
#include "ui/MainWindow.h"
#include "ui/OptionsDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace ScriptedLogin;

namespace {
// The marker text keeps a file that cannot be opened apart from an empty one, and names the cause
// when a comparison fails.
QByteArray fileContent(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

// One test case's program, connected to a fake bot (ConnectedProgram) or not (ProgramFixture),
// with the input line at hand.
template <typename Fixture> class InputLineProgram : public Fixture
{
public:
    // Looked up again on each call, so no test holds a pointer across a restart. The this-> is
    // required because the base class depends on the template parameter.
    QLineEdit* inputLine() const { return FindControl<QLineEdit>(this->mainWindow(), "inputLine"); }

    // Hands out a reference, so read it again after a restart instead of keeping it.
    const InputHistory& history() const { return this->botSession().inputHistory(); }

    QString partyLineView() const { return FindControl<LineView>(this->mainWindow(), "partyLineView")->toPlainText(); }

    // Text beyond ASCII has no key to type it with: it is pasted, as a user would enter it.
    void typeLine(const QString& text, Qt::Key key = Qt::Key_Return) const
    {
        inputLine()->clear();
        bool ascii = true;
        // One character beyond ASCII sends the whole text through insert(). Empty text counts as
        // ASCII and types nothing, which leaves just the final key.
        for (const QChar c : text)
            ascii = ascii && c.unicode() < 0x80;
        if (ascii)
            QTest::keyClicks(inputLine(), text);
        else
            inputLine()->insert(text);
        // Return by default; a caller passes Key_Enter for the keypad.
        QTest::keyClick(inputLine(), key);
    }

    // Also serves as a signal: once the bot's text stands in this pane, it has been processed.
    QString noticePane() const { return FindControl<LineView>(this->mainWindow(), "noticePane")->toPlainText(); }

    // Found while hidden too, so a test can ask isHidden(), which does not depend on whether the
    // window itself is visible.
    QLabel* syntaxLine() const { return FindControl<QLabel>(this->mainWindow(), "syntaxLine"); }

    // Plays the bot through a login with bob alone on the party line.
    bool logIn()
    {
        // A template's member is compiled only when it is called, so OfflineInput does not need a
        // fixture with connect() and a bot. Failure is returned as false, for the caller to check
        // with QVERIFY.
        if (!this->connect())
            return false;
        this->bot.send(Greeting);
        // Each step waits for the program's reply before the bot speaks again, so no prompt can
        // overtake its answer: name, password, then the .whom the program sends by itself.
        if (!this->bot.waitForReceived("bob\r"))
            return false;
        this->bot.send("\r\nEnter your password.\r\n");
        if (!this->bot.waitForReceived("secret\r"))
            return false;
        this->bot.send("*** bob joined the party line.\r\n");
        if (!this->bot.waitForReceived(".whom\r"))
            return false;
        // The answer to .whom lists bob as the one user. The login is complete only after the
        // program has read it, which is why loggedIn() is polled.
        this->bot.send(" Nick        Bot        Host\r\n*bob         Hub        telnet@localhost\r\n"
                       "Total users: 1\r\n");
        return QTest::qWaitFor([this] { return this->botSession().partyLineSession()->loggedIn(); });
    }

    // T is Tab, B is Shift+Tab.
    void pressTabs(const QString& keys) const
    {
        // Keys are pressed from left to right, so "TTB" goes two candidates forward and one back.
        // A letter other than B counts as Tab.
        for (const QChar key : keys)
            QTest::keyClick(inputLine(), Qt::Key_Tab, key == QLatin1Char('B') ? Qt::ShiftModifier : Qt::NoModifier);
    }

    QString pressUp() const
    {
        // keyClick() returns after the widget has handled the key, so the text read next is
        // already the recalled line.
        QTest::keyClick(inputLine(), Qt::Key_Up);
        return inputLine()->text();
    }

    QString pressDown() const
    {
        QTest::keyClick(inputLine(), Qt::Key_Down);
        return inputLine()->text();
    }

    // The file keeping the history of `profileName` between runs.
    QString historyPath(const QByteArray& profileName) const
    {
        // The name comes from the program's own function, so a test finds the same file that the
        // program writes.
        return QDir(this->botSession().historyFile().folder()).filePath(HistoryFile::fileNameFor(profileName));
    }

    // The options dialog shown, changed by `change`, and closed with OK.
    template <typename Change> void changeOptions(Change change) const
    {
        // The dialog must already exist as a child of the main window. The word "template" is
        // needed because mainWindow() belongs to a dependent base; otherwise the "<" would be read
        // as a comparison.
        OptionsDialog* dialog = this->mainWindow()->template findChild<OptionsDialog*>();
        dialog->show();
        change(*dialog);
        // click() runs the connected slots before it returns, so callers check the saved settings
        // and files straight away.
        FindControl<QPushButton>(dialog, "okButton")->click();
    }
};

// Connected to a fake bot that leads the whole login; a line may be typed while the bot waits
// for the password.
class LoggedInInput : public InputLineProgram<ConnectedProgram>
{
public:
    // Hides the logIn() of the base class and runs the shared login script, with room for one line
    // typed while the bot waits for the password.
    bool logIn(const QString& typedAtPasswordPrompt = QString())
    {
        if (!connect())
            return false;
        const bool led = leadLogin(bot, [&] {
            if (typedAtPasswordPrompt.isEmpty())
                return true;
            // Waiting until the bot has the line makes sure it was sent during the password prompt
            // and not after the login.
            typeLine(typedAtPasswordPrompt);
            return bot.waitForReceived(typedAtPasswordPrompt.toUtf8() + '\r');
        });
        return led && QTest::qWaitFor([this] { return botSession().partyLineSession()->loggedIn(); });
    }

    // The wait puts the lines in a fixed order and lets a test read the history file right after
    // the call.
    void typeAndWait(const QString& text)
    {
        typeLine(text);
        QVERIFY(bot.waitForReceived(text.toUtf8() + '\r'));
    }
};

using ConnectedInput = InputLineProgram<ConnectedProgram>;
using OfflineInput = InputLineProgram<ProgramFixture>;
} // namespace

// Qt Test runs the private slots in the order they are declared, and calls a slot once for each
// row of the _data slot that shares its name. The column names there must match the names given to
// QFETCH.
class TestInputLine : public QObject
{
    Q_OBJECT

private slots:
    void enterWhileConnected_data();
    void enterWhileConnected();
    void enterWhileNotConnected_data();
    void enterWhileNotConnected();
    void upAndDownWalkTheHistory();
    void historyKeepsTheLastLines();
    void historySurvivesReconnect();
    void carriageReturnIsNotTyped_data();
    void carriageReturnIsNotTyped();
    void tabCompletes_data();
    void tabCompletes();
    void tabMovesTheFocusOnlyFromAnEmptyLine_data();
    void tabMovesTheFocusOnlyFromAnEmptyLine();
    void historyLastsAcrossRestart();
    void historyOptionOffWritesNothingAndRemovesTheFile();
    void choosingAProfileSwitchesHistories();
    void syntaxLineShowsTheBotsHelp();
    void syntaxLineStaysHidden_data();
    void syntaxLineStaysHidden();
};

void TestInputLine::enterWhileConnected_data()
{
    // "shown" is the complete content of the party line view, so an empty value means that nothing
    // was echoed.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QString>("shown");

    QTest::addRow("chat") << "hello all" << int(Qt::Key_Return) << QByteArray("hello all\r") << "> hello all";
    QTest::addRow("keypad enter") << "hello all" << int(Qt::Key_Enter) << QByteArray("hello all\r") << "> hello all";
    // The bot gets a space for the empty line. The view adds "> " before that space, which gives
    // two spaces after the sign.
    QTest::addRow("empty line goes out as one space") << "" << int(Qt::Key_Return) << QByteArray(" \r") << ">  ";
    QTest::addRow("spaces kept") << "  two  spaces " << int(Qt::Key_Return) << QByteArray("  two  spaces \r")
                                 << ">   two  spaces ";
    QTest::addRow("bot command not shown") << ".whom" << int(Qt::Key_Return) << QByteArray(".whom\r") << "";
    // Only a dot in the first column makes a command. With a space before it the line is chat, and
    // is echoed.
    QTest::addRow("dot after a space is chat")
        << " .whom" << int(Qt::Key_Return) << QByteArray(" .whom\r") << ">  .whom";
    // The literal is split before the "e" because a hex escape takes in all hex digits that follow
    // it: "\x9fe" would be one number too large for a char.
    const QByteArray scripts("Gr\xc3\xbc\xc3\x9f"
                             "e \xe2\x80\x94 \xd0\xbf\xd1\x80\xd0\xb8 \xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d "
                             "e\xcc\x81 \xf0\x9f\x98\x80");
    QTest::addRow("every script goes out as UTF-8")
        << QString::fromUtf8(scripts) << int(Qt::Key_Return) << scripts + '\r' << "> " + QString::fromUtf8(scripts);
}

void TestInputLine::enterWhileConnected()
{
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(QByteArray, sent);
    QFETCH(QString, shown);

    ConnectedInput program;
    QVERIFY(program.connect());

    program.typeLine(typed, Qt::Key(key));

    // Sending clears the box, and this happens without waiting for the bot.
    QCOMPARE(program.inputLine()->text(), QString());
    QCOMPARE(program.partyLineView(), shown);
    QCOMPARE(int(program.history().lines().size()), 1);
    // The history keeps what was typed, not what was sent: for the empty line it holds an empty
    // entry while the bot receives a space.
    QCOMPARE(program.history().lines().at(0), typed.toUtf8());
    // The cursor is an index into the lines. One past the last, here 1, means that no old line is
    // being shown.
    QCOMPARE(program.history().cursor(), 1);
    QVERIFY(program.program.prompts.messages().isEmpty());
    QCOMPARE(program.takeSent(), sent);
}

void TestInputLine::enterWhileNotConnected_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    QTest::addRow("chat") << "hello all"
                          << "hello all";
    QTest::addRow("bot command") << ".whom"
                                 << ".whom";
    // The box is left with the space that stands in for an empty line, although nothing was sent.
    QTest::addRow("empty line becomes one space") << ""
                                                  << " ";
}

void TestInputLine::enterWhileNotConnected()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);

    OfflineInput program;
    program.typeLine(typed);

    // The whole list is compared, so a second message would fail too.
    QCOMPARE(program.prompts.messages(), QStringList{QStringLiteral("Error: Not connected")});
    // The line stays in the box, so the user can send it once connected, and it enters the history
    // all the same.
    QCOMPARE(program.inputLine()->text(), kept);
    QCOMPARE(program.partyLineView(), QString());
    QCOMPARE(int(program.history().lines().size()), 1);
    QCOMPARE(program.history().lines().at(0), typed.toUtf8());
    QCOMPARE(program.history().cursor(), 1);
}

void TestInputLine::upAndDownWalkTheHistory()
{
    ConnectedInput program;
    QVERIFY(program.connect());
    program.typeLine(QStringLiteral("A"));
    program.typeLine(QStringLiteral("B"));
    // Text that was never sent. Up replaces it with "B", and it does not come back on the way
    // down.
    QTest::keyClicks(program.inputLine(), QStringLiteral("draft"));

    QCOMPARE(program.pressUp(), QStringLiteral("B"));
    QCOMPARE(program.pressUp(), QStringLiteral("A"));
    // Up at the oldest line stays there and does not wrap round to the newest.
    QCOMPARE(program.pressUp(), QStringLiteral("A"));
    QCOMPARE(program.pressDown(), QStringLiteral("B"));
    QCOMPARE(program.pressDown(), QString());
    QTest::keyClicks(program.inputLine(), QStringLiteral("typed, not sent"));
    // Down below the newest line clears the box, even when it holds fresh text.
    QCOMPARE(program.pressDown(), QString());
    // Neither of the two unsent texts has entered the history, and neither was sent.
    QCOMPARE(int(program.history().lines().size()), 2);
    QCOMPARE(program.takeSent(), QByteArray("A\rB\r"));
}

void TestInputLine::historyKeepsTheLastLines()
{
    OfflineInput program;
    // No connection is needed, because a line enters the history even when sending fails.
    for (int line = 1; line <= 53; ++line)
        program.typeLine(QStringLiteral("line %1").arg(line));
    QCOMPARE(int(program.history().lines().size()), 51);
    QCOMPARE(program.history().cursor(), 51);

    for (int line = 53; line >= 3; --line)
        QCOMPARE(program.pressUp(), QStringLiteral("line %1").arg(line));
    QCOMPARE(program.pressUp(), QStringLiteral("line 3"));
    for (int line = 4; line <= 53; ++line)
        QCOMPARE(program.pressDown(), QStringLiteral("line %1").arg(line));
    QCOMPARE(program.pressDown(), QString());

    program.typeLine(QStringLiteral("line 54"));
    QCOMPARE(int(program.history().lines().size()), 51);
    QCOMPARE(program.pressUp(), QStringLiteral("line 54"));
    QCOMPARE(program.history().lines().at(0), QByteArray("line 4"));
}

void TestInputLine::historySurvivesReconnect()
{
    ConnectedInput program;
    QVERIFY(program.connect());
    program.typeLine(QStringLiteral("said before"));
    QCOMPARE(program.takeSent(), QByteArray("said before\r"));

    program.bot.closeClient();
    // The close arrives through the event loop, so it has to be seen before connecting again. The
    // cast gives both sides of the comparison the same type.
    QTRY_COMPARE(program.botSession().connection()->state(), qint16(BotConnection::Closed));
    QVERIFY(program.connect());

    // The history belongs to the session, so it outlives a single connection.
    QCOMPARE(program.pressUp(), QStringLiteral("said before"));
}

void TestInputLine::carriageReturnIsNotTyped_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");

    // Both rows deliver a carriage return as the text of a key that is not Return or Enter.
    QTest::addRow("ctrl+M") << int(Qt::Key_M) << int(Qt::ControlModifier);
    QTest::addRow("key without name") << int(Qt::Key_unknown) << int(Qt::NoModifier);
}

void TestInputLine::carriageReturnIsNotTyped()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);

    OfflineInput program;
    QTest::keyClicks(program.inputLine(), QStringLiteral("abc"));
    // Built by hand because the key and its text must be chosen separately: the text is "\r"
    // whatever the key is.
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), QStringLiteral("\r"));
    QKeyEvent release(QEvent::KeyRelease, key, Qt::KeyboardModifiers(modifiers), QStringLiteral("\r"));
    QApplication::sendEvent(program.inputLine(), &press);
    QApplication::sendEvent(program.inputLine(), &release);

    QCOMPARE(program.inputLine()->text(), QStringLiteral("abc"));
    // An empty history and no prompt show that the line was not submitted either; offline, that
    // would have raised an error message.
    QCOMPARE(int(program.history().lines().size()), 0);
    QVERIFY(program.prompts.requests.isEmpty());
}

void TestInputLine::tabCompletes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("completed");

    // Three nicks start with "al", offered as Albert, alfred, alice without regard to case. One
    // Tab gives the first, two give the second, and Shift+Tab steps back.
    QTest::addRow("tab") << "al"
                         << "T"
                         << "Albert: ";
    QTest::addRow("tab tab") << "al"
                             << "TT"
                             << "alfred: ";
    QTest::addRow("shift+tab goes back") << "al"
                                         << "TTB"
                                         << "Albert: ";
    // At the start of a line a nick is completed with ": ", further on with just a space. The
    // typed capitals give way to the nick's own spelling.
    QTest::addRow("nick later in the line") << "hi ALI"
                                            << "T"
                                            << "hi alice ";
    QTest::addRow("built-in command") << ".wh"
                                      << "T"
                                      << ".who ";
    // The help text names pellixsay and pellixseen, so the second Tab reaches the second of them.
    QTest::addRow("command learned from .help") << ".pellix"
                                                << "TT"
                                                << ".pellixseen ";
    QTest::addRow("no candidate") << "hi zed"
                                  << "T"
                                  << "hi zed";
}

void TestInputLine::tabCompletes()
{
    QFETCH(QString, typed);
    QFETCH(QString, keys);
    QFETCH(QString, completed);

    ConnectedInput program;
    QVERIFY(program.logIn());
    UserListModel& users = program.botSession().model().users();
    // Added in an order that differs from the expected one, so a completion that followed the
    // order of arrival would fail. Only the part before the "@" is completed.
    for (const QByteArray key : {"alice@Hub", "alfred@Leaf", "Albert@Hub"})
        users.append(key);
    program.bot.send("[10:00:00] #bob# help all\r\n###  \x02pellix.tcl\x02 commands\r\n   For all users:\r\n"
                     "      \x02pellixsay    pellixseen\x02\r\n");
    // The new commands can be completed only after the help text has been read, so no Tab is
    // pressed before it shows.
    QTRY_VERIFY(program.noticePane().contains(QStringLiteral("pellixsay    pellixseen")));

    QTest::keyClicks(program.inputLine(), typed);
    program.pressTabs(keys);

    QCOMPARE(program.inputLine()->text(), completed);
    // The cursor must end up behind the inserted text, so that typing goes on from there.
    QCOMPARE(program.inputLine()->cursorPosition(), int(completed.size()));
}

void TestInputLine::tabMovesTheFocusOnlyFromAnEmptyLine_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("focused");

    QTest::addRow("shift+tab on an empty line") << ""
                                                << "B"
                                                << "userList";
    QTest::addRow("tab on an empty line") << ""
                                          << "T"
                                          << "connectButton";
    // Nothing completes "zed" in this offline program, yet Tab must neither leave the line nor
    // change it.
    QTest::addRow("tab on a line with text") << "zed"
                                             << "T"
                                             << "inputLine";
    QTest::addRow("shift+tab on a line with text") << "zed"
                                                   << "B"
                                                   << "inputLine";
}

void TestInputLine::tabMovesTheFocusOnlyFromAnEmptyLine()
{
    QFETCH(QString, typed);
    QFETCH(QString, keys);
    QFETCH(QString, focused);

    OfflineInput program;
    program.mainWindow()->activateWindow();
    // A widget has the keyboard focus only while its window is active, so the focus cannot be
    // checked before this.
    QVERIFY(QTest::qWaitForWindowActive(program.mainWindow()));
    program.inputLine()->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(program.inputLine()->hasFocus());
    QTest::keyClicks(program.inputLine(), typed);
    program.pressTabs(keys);

    // focusWidget() is null when nothing has the focus, so it is checked before its name is read.
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);
    QCOMPARE(program.inputLine()->text(), typed);
}

void TestInputLine::historyLastsAcrossRestart()
{
    LoggedInInput program;
    // The first line is typed at the password prompt. It stays in memory for this run but must not
    // reach the file.
    QVERIFY(program.logIn(QStringLiteral("hunter2")));
    program.typeAndWait(QStringLiteral("hello all"));
    program.typeAndWait(QStringLiteral(".chpass bob newsecret"));
    program.typeAndWait(QStringLiteral(".whom"));
    program.typeAndWait(QStringLiteral(".+user carol pw"));
    // This run's walk holds every line, the secret ones included.
    QCOMPARE(program.history().lines(),
             (QList<QByteArray>{"hunter2", "hello all", ".chpass bob newsecret", ".whom", ".+user carol pw"}));
    const QString path = program.historyPath("PELLIX");
    // The program is still running, so lines are written as they are sent and not at exit. The
    // password line, .chpass and .+user are left out.
    QCOMPARE(fileContent(path), QByteArray("hello all\n.whom\n"));

    program.program.restart();

    // After the restart the history comes from the file alone, so the lines left out of it are
    // gone from the walk as well.
    QCOMPARE(program.history().lines(), (QList<QByteArray>{"hello all", ".whom"}));
    QCOMPARE(program.pressUp(), QStringLiteral(".whom"));
    QCOMPARE(program.pressUp(), QStringLiteral("hello all"));
    QVERIFY(program.logIn());
    program.typeAndWait(QStringLiteral("again"));
    // New lines are added behind those of the earlier run.
    QCOMPARE(fileContent(path), QByteArray("hello all\n.whom\nagain\n"));
}

void TestInputLine::historyOptionOffWritesNothingAndRemovesTheFile()
{
    LoggedInInput program;
    QVERIFY(program.logIn());
    program.typeAndWait(QStringLiteral("kept"));
    const QString path = program.historyPath("PELLIX");
    QCOMPARE(fileContent(path), QByteArray("kept\n"));

    program.changeOptions([](OptionsDialog& dialog) {
        auto* box = FindControl<QCheckBox>(&dialog, "keepHistoryBox");
        QVERIFY(box->isChecked());
        box->click();
    });
    QCOMPARE(program.program.settings.file().readString("PELLIX", "KEEPHISTORY", ""), QByteArray("FALSE"));
    // Turning the option off removes the existing file as soon as the dialog is accepted.
    QVERIFY(!QFileInfo::exists(path));

    program.typeAndWait(QStringLiteral("not kept"));
    QVERIFY(!QFileInfo::exists(path));
    // The option governs the file only; Up still recalls the lines of this run.
    QCOMPARE(program.pressUp(), QStringLiteral("not kept"));

    // Turned on again, the history starts afresh.
    program.changeOptions([](OptionsDialog& dialog) { FindControl<QCheckBox>(&dialog, "keepHistoryBox")->click(); });
    program.typeAndWait(QStringLiteral("fresh"));
    // Neither "kept" nor "not kept" is written back when the option returns.
    QCOMPARE(fileContent(path), QByteArray("fresh\n"));
}

void TestInputLine::choosingAProfileSwitchesHistories()
{
    OfflineInput program;
    // Written straight into the settings, so the dialog has a second profile to offer after the
    // restart.
    program.settings.file().writeString("OTHER", "NAME", "OTHER");
    program.settings.file().writeString("OTHER", "IP", "127.0.0.1");
    program.settings.file().writeString("OTHER", "PORT", "3334");
    // QFile::open() creates a file but not its folder, and this program has not written a history
    // yet.
    QVERIFY(QDir().mkpath(program.botSession().historyFile().folder()));
    QByteArray many;
    for (int line = 1; line <= 600; ++line)
        many += "line " + QByteArray::number(line) + '\n';
    QFile pellix(program.historyPath("PELLIX"));
    QVERIFY(pellix.open(QIODevice::WriteOnly));
    pellix.write(many);
    // Closing flushes the data, so the restart reads the complete file.
    pellix.close();
    QFile other(program.historyPath("OTHER"));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.write("said to other\n");
    other.close();

    program.restart();
    QCOMPARE(int(program.history().lines().size()), InputHistory::Capacity);
    QCOMPARE(program.pressUp(), QStringLiteral("line 600"));

    program.changeOptions([](OptionsDialog& dialog) {
        auto* list = FindControl<QListWidget>(&dialog, "profileList");
        list->setCurrentItem(list->findItems(QStringLiteral("OTHER"), Qt::MatchExactly).value(0));
    });
    // The other profile's history replaces the current one; the two are not merged.
    QCOMPARE(program.history().lines(), QList<QByteArray>{"said to other"});
    QCOMPARE(program.pressUp(), QStringLiteral("said to other"));
}

// ".chattr " asks the bot's help quietly and shows its syntax line once the answer comes;
// Escape hides it until the command changes, and the answer is kept for the connection.
void TestInputLine::syntaxLineShowsTheBotsHelp()
{
    ConnectedInput program;
    QVERIFY(program.logIn());
    QVERIFY(answerBotnetQuestion(program.bot));
    // Drops the traffic of the login, so the later comparison of everything received sees only
    // what the input line caused.
    program.bot.clearReceived();
    QVERIFY(program.syntaxLine()->isHidden());

    // The space ends the command's name and sets off the question; ".chattr" alone asks nothing.
    QTest::keyClicks(program.inputLine(), ".chattr ");
    QVERIFY(program.bot.waitForReceived(".help chattr\r"));
    QVERIFY(program.syntaxLine()->isHidden());
    // The second line carries the syntax. Its "###" and the escape codes around the name must not
    // show up in the label.
    program.bot.send("[10:00:00] #bob# help chattr\r\n###  \x1b[1mchattr\x1b[0m <handle> [flags] [channel]\r\n"
                     "   Changes the attributes for a user.\r\n");
    QTRY_VERIFY(!program.syntaxLine()->isHidden());
    QCOMPARE(program.syntaxLine()->toolTip(), QStringLiteral("chattr <handle> [flags] [channel]"));
    QTRY_COMPARE(program.syntaxLine()->text(), QStringLiteral("chattr <handle> [flags] [channel]"));
    QTest::keyClicks(program.inputLine(), "bob +o");
    QVERIFY(!program.syntaxLine()->isHidden());

    QTest::keyClick(program.inputLine(), Qt::Key_Escape);
    QVERIFY(program.syntaxLine()->isHidden());
    QCOMPARE(program.inputLine()->text(), QStringLiteral(".chattr bob +o"));
    // More arguments leave the command as it was, so the line stays hidden after Escape.
    QTest::keyClicks(program.inputLine(), " #chan");
    QVERIFY(program.syntaxLine()->isHidden());

    program.inputLine()->clear();
    // Clearing the box ended the effect of Escape. The answer is found whatever the case of the
    // command, and shows at once because it is already held.
    QTest::keyClicks(program.inputLine(), ".CHATTR ");
    QVERIFY(!program.syntaxLine()->isHidden());
    program.inputLine()->clear();
    QVERIFY(program.syntaxLine()->isHidden());

    // Escape with nothing shown is the window's, as before.
    QTest::keyClicks(program.inputLine(), ".chattr");
    QTest::keyClick(program.inputLine(), Qt::Key_Escape);
    QCOMPARE(program.inputLine()->text(), QStringLiteral(".chattr"));
    // Gives a second question time to arrive before the next check requires that .help was sent
    // exactly once.
    QTest::qWait(200);
    QCOMPARE(program.bot.received(), QByteArray(".help chattr\r"));
    // The answer to a question the user did not type appears in neither pane.
    QVERIFY(!program.noticePane().contains(QStringLiteral("attributes")));
    QVERIFY(!program.partyLineView().contains(QStringLiteral("attributes")));

    // The answer was for that connection only.
    QTest::keyClick(program.inputLine(), Qt::Key_Space);
    QVERIFY(!program.syntaxLine()->isHidden());
    program.bot.closeClient();
    QTRY_VERIFY(program.syntaxLine()->isHidden());
}

void TestInputLine::syntaxLineStaysHidden_data()
{
    QTest::addColumn<QString>("typed");

    // Each row misses one condition: a space after the command, a dot in the first column, a name
    // right behind the dot, or a command that is known.
    QTest::addRow("command without a space") << ".chattr";
    QTest::addRow("chat") << "hello .chattr bob";
    QTest::addRow("space before the command") << " .chattr bob";
    QTest::addRow("dot alone") << ". chattr";
    QTest::addRow("command Eggdrop does not have") << ".pellixsay hi";
}

// Nothing is asked, and nothing shown, for a line that holds no known command and its space.
void TestInputLine::syntaxLineStaysHidden()
{
    QFETCH(QString, typed);

    ConnectedInput program;
    QVERIFY(program.logIn());
    QVERIFY(answerBotnetQuestion(program.bot));
    program.bot.clearReceived();

    QTest::keyClicks(program.inputLine(), typed);
    // That nothing happens cannot be waited for, so a fixed time passes before the checks.
    QTest::qWait(300);
    QCOMPARE(program.bot.received(), QByteArray());
    QVERIFY(program.syntaxLine()->isHidden());
}

// Widgets need the QApplication that this macro creates. The moc file is included below because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestInputLine)
#include "tst_inputline.moc"
