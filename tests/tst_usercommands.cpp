/*
 * Drives the user list's commands through the main window and checks what the user is asked, what
 * the user is told and which bytes reach the fake bot. A test connects the program, fills the
 * session's model with a bot name and users, selects a row, scripts the answer to the prompt and
 * then triggers a menu item or double-clicks. The answer has to be in place first, because the
 * prompt is answered while the command runs. Expected values sit in tables, where an empty one
 * means that no prompt, message or bytes may appear. Entries have the form handle@bot, and much
 * depends on whether the bot part equals the session's own bot name.
 */
#include "support/ConnectedProgram.h"
#include "support/DialogTesting.h"
#include "ui/LampWidget.h"
#include "ui/MainWindow.h"
#include "ui/UserFlagsDialog.h"

#include <QAction>
#include <QListView>
#include <QTest>

namespace {
const QString NotOnOurBot = QStringLiteral("This person is not on the same bot that yours");
// The handle is written into the text, so this fits only rows whose user is alice.
const QString InfoPrompt = QStringLiteral("New info for alice\r(first character with '@' will lock the info) : ");
// The light theme's lit lamp.
const QColor LampLit(200, 0, 0);

// The program connected to a fake bot, with the user list, its popup menu's items and the send
// lamp at hand.
class UserCommandsProgram : public ConnectedProgram
{
public:
    QListView* userList() const { return FindControl<QListView>(mainWindow(), "userList"); }

    // Rows count from 0 in the order in which the users were appended.
    void selectRow(int row) const { userList()->setCurrentIndex(userList()->model()->index(row, 0)); }

    // Triggers the action by its object name without opening the popup menu. A missing action is
    // recorded as a failure, but QVERIFY2 returns only from this helper, so the calling test goes
    // on.
    void chooseItem(const QString& item) const
    {
        QAction* action = mainWindow()->findChild<QAction*>(item);
        QVERIFY2(action, qPrintable(item));
        action->trigger();
    }

    // A double click over a row, as the window system reports it: press, release, double
    // click, release.
    void doubleClickRow(int row, Qt::MouseButton button) const
    {
        // visualRect gives viewport coordinates, so the events go to the viewport and not to the
        // list itself.
        QWidget* viewport = userList()->viewport();
        const QPoint position = userList()->visualRect(userList()->model()->index(row, 0)).center();
        QTest::mousePress(viewport, button, {}, position);
        QTest::mouseRelease(viewport, button, {}, position);
        QTest::mouseDClick(viewport, button, {}, position);
        QTest::mouseRelease(viewport, button, {}, position);
    }

    // The lamp timer's tick puts the lamps out.
    void putLampsOut() const { tab().onLampTimer(); }
    // A fill other than LampLit counts as out, so this answers correctly only under the light
    // theme.
    bool sendLampLit() const { return FindControl<LampWidget>(mainWindow(), "sendLamp")->fillColor() == LampLit; }
};

// A prompt that is answered the way a row says: cancelled, or confirmed with a text.
struct Answer
{
    // False leaves the prompts without a scripted answer, for rows in which no prompt may open;
    // the other two fields are then unused.
    bool given = false;
    bool accepted = true;
    QString text;
};
} // namespace

// Lets the test table store an Answer in a QVariant. The macro must stand at global scope, so the
// unnamed namespace ends before it.
Q_DECLARE_METATYPE(Answer)

class TestUserCommands : public QObject
{
    Q_OBJECT

private slots:
    void command_data();
    void command();
    void selectionChangedUnderPrompt_data();
    void selectionChangedUnderPrompt();
    void noUserSelected_data();
    void noUserSelected();
    void sendFileSendsNothing();
    void doubleClick_data();
    void doubleClick();
};

void TestUserCommands::command_data()
{
    // Object name of the menu action to trigger.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QByteArray>("entry");
    // The session's own bot name, against which the part of the entry after '@' is compared.
    QTest::addColumn<QByteArray>("ourBot");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("promptCaption"); // empty: no prompt may be shown
    QTest::addColumn<QString>("promptText");
    QTest::addColumn<QStringList>("messages");
    // The exact bytes expected at the bot, closing '\r' included.
    QTest::addColumn<QByteArray>("sent");

    const QByteArray ours = "alice@Hub";
    const QByteArray other = "alice@Leaf";
    const Answer none;
    const auto typed = [](const QString& text) { return Answer{true, true, text}; };
    // A prompt opens but is dismissed, so rows using this expect nothing to be sent.
    const Answer cancelled{true, false, {}};
    const QStringList quiet;
    const QStringList refused{NotOnOurBot};

    // The bot part "Hub" equals our bot, so the command carries the bare handle: "alice@Hub" gives
    // ".whois alice".
    QTest::addRow("whois, our bot") << "whoisAction" << ours << QByteArray("Hub") << none << ""
                                    << "" << quiet << QByteArray(".whois alice\r");
    // A user on another bot is refused with a message, and nothing is sent.
    QTest::addRow("whois, other bot") << "whoisAction" << other << QByteArray("Hub") << none << ""
                                      << "" << refused << QByteArray();
    // The comparison is case-sensitive: "hub" is not "Hub", so the user counts as being elsewhere.
    QTest::addRow("whois, bot differs in case")
        << "whoisAction" << QByteArray("alice@hub") << QByteArray("Hub") << none << ""
        << "" << refused << QByteArray();
    // Without an '@' the bot part is empty. It equals the empty bot name, so the user passes as
    // ours.
    QTest::addRow("whois, no bot in entry or name")
        << "whoisAction" << QByteArray("alice") << QByteArray() << none << ""
        << "" << quiet << QByteArray(".whois alice\r");

    QTest::addRow("note, our bot") << "noteAction" << ours << QByteArray("Hub") << typed("see you at 8") << "Note"
                                   << "Note to send : " << quiet << QByteArray(".note alice@Hub see you at 8\r");
    // Note works across bots: the whole entry is sent and there is no refusal.
    QTest::addRow("note, other bot") << "noteAction" << other << QByteArray("Hub") << typed("hi") << "Note"
                                     << "Note to send : " << quiet << QByteArray(".note alice@Leaf hi\r");
    // An empty note is still sent, and the space before the missing text stays.
    QTest::addRow("note, empty") << "noteAction" << ours << QByteArray("Hub") << typed("") << "Note"
                                 << "Note to send : " << quiet << QByteArray(".note alice@Hub \r");
    // The text is cut at the first line break, which keeps the command to a single line:
    // "first\nsecond" sends only "first".
    QTest::addRow("note, two lines typed")
        << "noteAction" << ours << QByteArray("Hub") << typed("first\nsecond") << "Note"
        << "Note to send : " << quiet << QByteArray(".note alice@Hub first\r");
    QTest::addRow("note, cancelled") << "noteAction" << ours << QByteArray("Hub") << cancelled << "Note"
                                     << "Note to send : " << quiet << QByteArray();

    QTest::addRow("boot, our bot") << "bootAction" << ours << QByteArray("Hub") << typed("too loud") << "Boot Message"
                                   << "Reason : " << quiet << QByteArray(".boot alice too loud\r");
    // Unlike note, boot drops the separating space when there is no text.
    QTest::addRow("boot, our bot, no reason")
        << "bootAction" << ours << QByteArray("Hub") << typed("") << "Boot Message"
        << "Reason : " << quiet << QByteArray(".boot alice\r");
    // For a user elsewhere boot keeps the whole entry instead of refusing, so the command still
    // names the bot.
    QTest::addRow("boot, other bot") << "bootAction" << other << QByteArray("Hub") << typed("too loud")
                                     << "Boot Message"
                                     << "Reason : " << quiet << QByteArray(".boot alice@Leaf too loud\r");
    QTest::addRow("boot, other bot, no reason")
        << "bootAction" << other << QByteArray("Hub") << typed("") << "Boot Message"
        << "Reason : " << quiet << QByteArray(".boot alice@Leaf\r");
    // The same case-sensitive test decides the form here: "hub" differs from "Hub", so the full
    // entry goes out.
    QTest::addRow("boot, bot differs in case")
        << "bootAction" << QByteArray("alice@hub") << QByteArray("Hub") << typed("x") << "Boot Message"
        << "Reason : " << quiet << QByteArray(".boot alice@hub x\r");
    QTest::addRow("boot, cancelled") << "bootAction" << ours << QByteArray("Hub") << cancelled << "Boot Message"
                                     << "Reason : " << quiet << QByteArray();

    QTest::addRow("info, our bot") << "infoAction" << ours << QByteArray("Hub") << typed("likes tea") << "Change info"
                                   << InfoPrompt << quiet << QByteArray(".chinfo alice likes tea\r");
    // An empty answer is sent as well and leaves a trailing space after the handle.
    QTest::addRow("info, empty") << "infoAction" << ours << QByteArray("Hub") << typed("") << "Change info"
                                 << InfoPrompt << quiet << QByteArray(".chinfo alice \r");
    // The refusal comes before the prompt, so no answer is scripted and no caption is expected.
    QTest::addRow("info, other bot") << "infoAction" << other << QByteArray("Hub") << none << ""
                                     << "" << refused << QByteArray();
    QTest::addRow("info, cancelled") << "infoAction" << ours << QByteArray("Hub") << cancelled << "Change info"
                                     << InfoPrompt << quiet << QByteArray();

    // Inner spaces pass through as typed, including the double one between a and b.
    QTest::addRow("e-mail, three words") << "emailAction" << ours << QByteArray("Hub") << typed("a  b c")
                                         << "Change E-Mail"
                                         << "New E-Mail for alice : " << quiet << QByteArray(".chemail alice a  b c\r");
    QTest::addRow("e-mail, empty") << "emailAction" << ours << QByteArray("Hub") << typed("") << "Change E-Mail"
                                   << "New E-Mail for alice : " << quiet << QByteArray(".chemail alice \r");
    // Only the text before "\r\n" is sent. Otherwise ".quit" would reach the bot as a command of
    // its own.
    QTest::addRow("e-mail, line break typed")
        << "emailAction" << ours << QByteArray("Hub") << typed("me@example.org\r\n.quit") << "Change E-Mail"
        << "New E-Mail for alice : " << quiet << QByteArray(".chemail alice me@example.org\r");
    QTest::addRow("e-mail, other bot") << "emailAction" << other << QByteArray("Hub") << none << ""
                                       << "" << refused << QByteArray();
    QTest::addRow("e-mail, cancelled") << "emailAction" << ours << QByteArray("Hub") << cancelled << "Change E-Mail"
                                       << "New E-Mail for alice : " << quiet << QByteArray();

    QTest::addRow("nick, our bot") << "nickAction" << ours << QByteArray("Hub") << typed("alicia") << "Change NickName"
                                   << "New NickName for alice : " << quiet << QByteArray(".chnick alice alicia\r");
    // Follows the rule of the info and e-mail commands: empty text is sent with its trailing
    // space, while a cancelled prompt sends nothing.
    QTest::addRow("nick, empty") << "nickAction" << ours << QByteArray("Hub") << typed("") << "Change NickName"
                                 << "New NickName for alice : " << quiet << QByteArray(".chnick alice \r");
    QTest::addRow("nick, other bot") << "nickAction" << other << QByteArray("Hub") << none << ""
                                     << "" << refused << QByteArray();
    QTest::addRow("nick, cancelled") << "nickAction" << ours << QByteArray("Hub") << cancelled << "Change NickName"
                                     << "New NickName for alice : " << quiet << QByteArray();
}

void TestUserCommands::command()
{
    QFETCH(QString, item);
    QFETCH(QByteArray, entry);
    QFETCH(QByteArray, ourBot);
    QFETCH(Answer, answer);
    QFETCH(QString, promptCaption);
    QFETCH(QString, promptText);
    QFETCH(QStringList, messages);
    QFETCH(QByteArray, sent);

    UserCommandsProgram program;
    QVERIFY(program.connect());
    program.botSession().model().setBotName(ourBot);
    // Bob takes row 0, so the entry under test is in row 1 and a command that used the first row
    // would be noticed.
    program.botSession().model().users().append("bob@Hub");
    program.botSession().model().users().append(entry);
    program.selectRow(1);
    if (answer.given)
        program.program.prompts.answer(answer.accepted, answer.text);
    // Connecting may have lit the lamps. Putting them out here means that a lit send lamp
    // afterwards comes from the command.
    program.putLampsOut();

    program.chooseItem(item);

    // Note lights the send lamp itself; the others leave it to the send-complete event.
    QCOMPARE(program.sendLampLit(), item == QLatin1String("noteAction") && !sent.isEmpty());
    QCOMPARE(program.program.prompts.messages(), messages);
    QStringList prompts;
    // Requests of other kinds, such as messages, are passed over. Each input prompt becomes one
    // string, for example "Note/Note to send : ".
    for (const Prompts::Request& request : program.program.prompts.requests)
        if (request.kind == Prompts::Kind::Input)
            prompts << request.caption + QLatin1Char('/') + request.text;
    // Comparing whole lists also catches a second prompt, or one shown where none is expected.
    QCOMPARE(prompts, promptCaption.isEmpty() ? QStringList() : QStringList{promptCaption + '/' + promptText});
    QCOMPARE(program.takeSent(), sent);
}

void TestUserCommands::selectionChangedUnderPrompt_data()
{
    // Alice@Hub in row 1 is selected when the command starts; each row of this table says what has
    // become of the selection by the time the prompt closes.
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("rowWhenClosed"); // -1: the list was emptied while the prompt was open
    QTest::addColumn<QByteArray>("sent");

    // The command names the user selected when the prompt closes, not the one it was opened for:
    // carol instead of alice.
    QTest::addRow("note") << "noteAction" << 2 << QByteArray(".note carol@Leaf hello\r");
    QTest::addRow("boot, to another bot") << "bootAction" << 2 << QByteArray(".boot carol@Leaf hello\r");
    // Boot compares the bot part after the prompt. Bob is on Hub, so only his handle is sent,
    // while carol@Leaf above keeps her bot.
    QTest::addRow("boot, to our bot") << "bootAction" << 0 << QByteArray(".boot bob hello\r");
    // Here the bot was tested before the prompt, for alice. Carol is on Leaf, but her bare handle
    // is sent without a refusal.
    QTest::addRow("info, not tested again") << "infoAction" << 2 << QByteArray(".chinfo carol hello\r");
    QTest::addRow("e-mail, not tested again") << "emailAction" << 2 << QByteArray(".chemail carol hello\r");
    QTest::addRow("nick, not tested again") << "nickAction" << 2 << QByteArray(".chnick carol hello\r");
    // With no user left when the prompt closes, the accepted text is dropped and nothing goes out.
    QTest::addRow("note, list emptied") << "noteAction" << -1 << QByteArray();
    QTest::addRow("boot, list emptied") << "bootAction" << -1 << QByteArray();
    QTest::addRow("nick, list emptied") << "nickAction" << -1 << QByteArray();
}

void TestUserCommands::selectionChangedUnderPrompt()
{
    QFETCH(QString, item);
    QFETCH(int, rowWhenClosed);
    QFETCH(QByteArray, sent);

    UserCommandsProgram program;
    QVERIFY(program.connect());
    program.botSession().model().setBotName("Hub");
    // Gives bob row 0, alice row 1 and carol row 2, the numbers that rowWhenClosed refers to.
    for (const char* key : {"bob@Hub", "alice@Hub", "carol@Leaf"})
        program.botSession().model().users().append(key);
    program.selectRow(1);
    // The callback runs in place of the user while the command waits for its answer, so the change
    // falls between the opening and the closing of the prompt. It holds program by reference and
    // must not outlive this function.
    program.program.prompts.answerWith([&program, rowWhenClosed](const Prompts::Request&) {
        if (rowWhenClosed < 0)
            program.botSession().model().users().clear();
        else
            program.selectRow(rowWhenClosed);
        return Prompts::Reply{true, QStringLiteral("hello")};
    });

    program.chooseItem(item);

    // Moving to carol@Leaf must not bring up the refusal, even for the commands that refuse such a
    // user when they start.
    QVERIFY(!program.program.prompts.messages().contains(NotOnOurBot));
    QCOMPARE(program.takeSent(), sent);
}

void TestUserCommands::noUserSelected_data()
{
    QTest::addColumn<QString>("item");

    // The last two items act inside the program instead of sending a command, so the test also
    // looks at the flags dialog and the ignore list.
    for (const char* item : {"whoisAction", "noteAction", "bootAction", "infoAction", "emailAction", "nickAction",
                             "flagsAction", "ignoreAction"})
        QTest::addRow("%s", item) << QString::fromUtf8(item);
}

void TestUserCommands::noUserSelected()
{
    QFETCH(QString, item);

    UserCommandsProgram program;
    QVERIFY(program.connect());
    program.botSession().model().setBotName("Hub");
    // The list has a user but selectRow is not called, so this covers a missing selection and not
    // an empty list.
    program.botSession().model().users().append("alice@Hub");
    // No prompt is expected. Should a command ask all the same, it gets a usable answer, and what
    // it then sends shows up in takeSent.
    program.program.prompts.answer(true, QStringLiteral("text"));

    program.chooseItem(item);

    QVERIFY(!program.userFlagsDialog()->isVisible());
    QVERIFY(program.botSession().model().ignoreList().isEmpty());
    QCOMPARE(program.takeSent(), QByteArray());
}

void TestUserCommands::sendFileSendsNothing()
{
    UserCommandsProgram program;
    QVERIFY(program.connect());
    program.botSession().model().users().append("alice@Hub");
    program.selectRow(0);
    // The file choice is accepted, so the empty result below is not simply that of a cancelled
    // dialog.
    program.program.prompts.answer(true, QStringLiteral("/tmp/holiday.jpg"));

    program.chooseItem(QStringLiteral("sendFileAction"));

    // Exactly one request: neither a message nor a second prompt may follow the file choice.
    QCOMPARE(program.program.prompts.requests.size(), 1);
    QCOMPARE(program.program.prompts.requests.first().kind, Prompts::Kind::OpenFile);
    QCOMPARE(program.program.prompts.requests.first().caption, QStringLiteral("Send a file"));
    QCOMPARE(program.takeSent(), QByteArray());
}

void TestUserCommands::doubleClick_data()
{
    QTest::addColumn<QList<QByteArray>>("options"); // KEY=VALUE of the profile, written before the click
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<Qt::MouseButton>("button");
    // The ignore list is given before and after the click, in order, since two of the rows change
    // it.
    QTest::addColumn<NameList>("ignoredBefore");
    QTest::addColumn<QString>("prompt"); // caption/text of the one input prompt, or empty
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<NameList>("ignoredAfter");

    const QByteArray ours = "alice@Hub";
    const QByteArray other = "alice@Leaf";
    // Sending a note is what happens when no key is stored, so it is switched off before the
    // wanted key is switched on. For DBSENDNOTE itself the pair is FALSE, then TRUE, and the
    // second write stands.
    const auto only = [](const char* key) { return QList<QByteArray>{"DBSENDNOTE=FALSE", QByteArray(key) + "=TRUE"}; };
    const Qt::MouseButton left = Qt::LeftButton;
    const NameList none;
    const QStringList quiet;
    const QString notePrompt = QStringLiteral("Note/Note to send : ");

    // A double click runs the same dialogue as the menu item: the prompt is answered with "typed",
    // and our own bot is left out of the command.
    QTest::addRow("boot") << only("DBBOOT") << ours << left << none << "Boot Message/Reason : " << quiet
                          << QByteArray(".boot alice typed\r") << none;
    QTest::addRow("boot, other bot") << only("DBBOOT") << other << left << none << "Boot Message/Reason : " << quiet
                                     << QByteArray(".boot alice@Leaf typed\r") << none;
    QTest::addRow("display info") << only("DBDSPYINFO") << ours << left << none << "" << quiet
                                  << QByteArray(".whois alice\r") << none;
    QTest::addRow("display info, other bot")
        << only("DBDSPYINFO") << other << left << none << "" << QStringList{NotOnOurBot} << QByteArray() << none;
    // Sends the same .whois command as DBDSPYINFO.
    QTest::addRow("display adress") << only("DBDSPYADRESS") << ours << left << none << "" << quiet
                                    << QByteArray(".whois alice\r") << none;
    QTest::addRow("send a note") << only("DBSENDNOTE") << ours << left << none << notePrompt << quiet
                                 << QByteArray(".note alice@Hub typed\r") << none;
    // With an empty profile the double click falls back to a note, here for a user on another bot.
    QTest::addRow("send a note, no key stored") << QList<QByteArray>{} << other << left << none << notePrompt << quiet
                                                << QByteArray(".note alice@Leaf typed\r") << none;
    // Match sends the bare handle, and as with whois a user on another bot is refused.
    QTest::addRow("get the match") << only("DBGETMATCH") << ours << left << none << "" << quiet
                                   << QByteArray(".match alice\r") << none;
    // The stored value is read without regard to case: "true" works like "TRUE".
    QTest::addRow("get the match, lower case") << QList<QByteArray>{"DBSENDNOTE=FALSE", "DBGETMATCH=true"} << ours
                                               << left << none << "" << quiet << QByteArray(".match alice\r") << none;
    QTest::addRow("get the match, other bot")
        << only("DBGETMATCH") << other << left << none << "" << QStringList{NotOnOurBot} << QByteArray() << none;
    // Ignoring is local: the entry is added at the end of the list with its bot part, and nothing
    // is sent.
    QTest::addRow("ignore") << only("DBIGNORE") << ours << left << NameList{"bob@Hub"} << "" << quiet << QByteArray()
                            << NameList{"bob@Hub", "alice@Hub"};
    // A user who is already ignored is taken off the list, and the other entries stay.
    QTest::addRow("ignore, listen again") << only("DBIGNORE") << ours << left << NameList{"alice@Hub", "bob@Hub"} << ""
                                          << quiet << QByteArray() << NameList{"bob@Hub"};
    QTest::addRow("nothing") << only("DBNOTHING") << ours << left << none << "" << quiet << QByteArray() << none;
    // Differs from an empty profile: the note is explicitly off and no other key is on, so nothing
    // happens.
    QTest::addRow("none true") << QList<QByteArray>{"DBSENDNOTE=FALSE"} << ours << left << none << "" << quiet
                               << QByteArray() << none;
    // Only one action runs. DBGETMATCH takes precedence over DBBOOT, so no reason is asked for and
    // .match is sent.
    QTest::addRow("two true, the later key wins")
        << QList<QByteArray>{"DBBOOT=TRUE", "DBGETMATCH=TRUE", "DBSENDNOTE=FALSE"} << ours << left << none << ""
        << quiet << QByteArray(".match alice\r") << none;
    // With the left button this option would send .whois; the right button must leave it alone.
    QTest::addRow("right button") << only("DBDSPYINFO") << ours << Qt::RightButton << none << "" << quiet
                                  << QByteArray() << none;
}

// The list holds bob, then the entry; bob is selected and the entry is double-clicked.
void TestUserCommands::doubleClick()
{
    QFETCH(QList<QByteArray>, options);
    QFETCH(QByteArray, entry);
    QFETCH(Qt::MouseButton, button);
    QFETCH(NameList, ignoredBefore);
    QFETCH(QString, prompt);
    QFETCH(QStringList, messages);
    QFETCH(QByteArray, sent);
    QFETCH(NameList, ignoredAfter);

    UserCommandsProgram program;
    QVERIFY(program.connect());
    PartyLineModel& partyLine = program.botSession().model();
    partyLine.setBotName("Hub");
    partyLine.users().append("bob@Hub");
    partyLine.users().append(entry);
    partyLine.ignoreList() = ignoredBefore;
    // Selecting bob first shows that the command goes to the row under the mouse and not to the
    // earlier selection.
    program.selectRow(0);
    // The options are written after the program has started and connected, so the running program
    // must pick them up for the click.
    for (const QByteArray& option : options) {
        // Splits at the first '=': in "DBBOOT=TRUE" it stands at index 6, so the key is the first
        // 6 characters and the value starts at 7.
        const qsizetype equals = option.indexOf('=');
        program.program.setOption(option.left(equals), option.mid(equals + 1));
    }
    // Scripted for each row of the table; rows without a prompt leave it unused.
    program.program.prompts.answer(true, QStringLiteral("typed"));

    program.doubleClickRow(1, button);

    QStringList prompts;
    for (const Prompts::Request& request : program.program.prompts.requests)
        if (request.kind == Prompts::Kind::Input)
            prompts << request.caption + QLatin1Char('/') + request.text;
    QCOMPARE(prompts, prompt.isEmpty() ? QStringList() : QStringList{prompt});
    QCOMPARE(program.program.prompts.messages(), messages);
    QCOMPARE(program.takeSent(), sent);
    // The lists are compared in order, so an entry added in the wrong place fails too.
    QCOMPARE(partyLine.ignoreList(), ignoredAfter);
}

// Widgets need a QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(TestUserCommands)
#include "tst_usercommands.moc"
