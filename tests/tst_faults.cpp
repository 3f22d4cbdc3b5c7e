#include "core/SettingsFile.h"
#include "net/BotConnection.h"
#include "session/PartyLineSession.h"
#include "session/SessionLimits.h"
#include "support/FakeBot.h"
#include "support/ProgramFixture.h"
#include "support/ScriptedLogin.h"
#include "ui/LineView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// A hostile or broken bot on loopback: resets at every step of the login, stops in the middle
// of a line, floods, sends bytes no bot should send, negotiates without end or never speaks.
// Whatever it does, the window stays usable, every list keeps to its limit, the panes show
// exactly what was handed to them, and the next connection logs in as usual.
namespace {
constexpr char Iac = char(0xFF);
constexpr char Will = char(0xFB);
constexpr char Do = char(0xFD);
constexpr char Sb = char(0xFA);

using ScriptedLogin::Greeting;
using ScriptedLogin::PasswordPrompt;
const QByteArray Welcome("Connected to Hub, running eggdrop v1.8.4\r\nYou have no messages.\r\n"
                         "*** bob joined the party line.\r\n");
const QByteArray WhomBegin("[04:00:00] #bob# whom\r\n Nick        Bot        Host\r\n"
                           "----------   ---------  --------------------\r\n"
                           "*bob         Hub        telnet@localhost\r\n");
const QByteArray WhomEnd(" alice       Hub        telnet@localhost\r\nTotal users: 2\r\n");
// Ends every hostile text: it closes a line left open and shows that the text was read.
const QByteArray EndLine("*** end of the test text");
const QByteArray EndText = "\r\n" + EndLine + "\r\n";

// How far a connection gets through the login before the bot misbehaves.
enum class Stage { Opened, UserNameSent, PasswordSent, WhomReplyBegun, LoggedIn };

// Every line shown, and how long the longest was.
struct Shown
{
    int lines = 0;
    qsizetype characters = 0;
    qsizetype longest = 0;

    void add(qsizetype length)
    {
        ++lines;
        characters += length;
        longest = qMax(longest, length);
    }
};

// What a pane holds beyond what it held when the object was made: each line shown adds its
// text and, when the pane held any text already, the line break before it.
class Growth
{
public:
    explicit Growth(const LineView& pane) : m_pane(pane), m_before(characterCount()) {}
    qsizetype characters() const { return characterCount() - m_before + (m_before == 0 && !isEmpty() ? 1 : 0); }

private:
    qsizetype characterCount() const { return m_pane.toPlainText().size(); }
    bool isEmpty() const { return m_pane.lines().count() == 0; }

    const LineView& m_pane;
    const qsizetype m_before;
};

// The text of a line as a pane shows it: without the carriage return before its line feed.
// The characters a line takes in a view: its text as the view holds it (UTF-8 decoded, UTF-16
// positions), without a final carriage return.
qsizetype shownLength(const QByteArray& line)
{
    return QString::fromUtf8(line).size() - (line.endsWith('\r') ? 1 : 0);
}

// `count` lines made by `line` from a number; also gives the characters they show.
QByteArray numberedLines(int count, const std::function<QByteArray(int)>& line, qsizetype& shownCharacters)
{
    QByteArray text;
    for (int i = 0; i < count; ++i) {
        const QByteArray one = line(i);
        shownCharacters += one.size();
        text += one + "\r\n";
    }
    return text;
}

QByteArray nick(int number)
{
    return "user" + QByteArray::number(number).rightJustified(5, '0');
}

// The whole program on the port of a fake bot, which the test plays.
class FaultsProgram : public ProgramFixture
{
public:
    explicit FaultsProgram(FakeBot& bot) : ProgramFixture(bot.port()), m_bot(bot)
    {
        // The views keep every line these tests send, so that what they show can be counted.
        settings.file().writeString("CONFIG", "VIEWLINES", "1000000");
        settings.file().writeString("CONFIG", "NOTICELINES", "1000000");
        restart();
    }

    void driveLogin(Stage upTo) const;
    void expectDisconnected() const;
    void expectStillUsable(const QByteArray& typed) const;
    void resetAndLogInAgain() const;
    QString status() const { return control<QLabel>("statusValue")->text(); }
    LineView* view() const { return control<LineView>("partyLineView"); }
    LineView* pane() const { return control<LineView>("noticePane"); }

private:
    FakeBot& m_bot;
};

// Connects and plays a well-behaved bot up to `upTo`; at LoggedIn the on-connect command and
// the quiet ".bottree" have arrived too, and the latter is answered, so nothing more is on its
// way from the client and nothing is awaited from the bot.
void FaultsProgram::driveLogin(Stage upTo) const
{
    mainWindow()->connectToBot();
    QTRY_VERIFY(botSession().connection()->state() == BotConnection::Connected && m_bot.hasClient());
    m_bot.clearReceived();
    if (upTo == Stage::Opened)
        return;
    m_bot.send(Greeting);
    QVERIFY(m_bot.waitForReceived("bob\r"));
    if (upTo == Stage::UserNameSent)
        return;
    m_bot.send(PasswordPrompt);
    QVERIFY(m_bot.waitForReceived("secret\r"));
    if (upTo == Stage::PasswordSent)
        return;
    m_bot.send(Welcome);
    QVERIFY(m_bot.waitForReceived(".whom\r"));
    m_bot.send(WhomBegin);
    QTRY_COMPARE(botSession().model().users().size(), 1);
    if (upTo == Stage::WhomReplyBegun)
        return;
    m_bot.send(WhomEnd);
    QTRY_VERIFY(botSession().partyLineSession()->loggedIn());
    QCOMPARE(botSession().model().users().keys(), (QList<QByteArray>{"bob@Hub", "alice@Hub"}));
    QCOMPARE(control<QLabel>("userCountValue")->text(), QString("2"));
    QVERIFY(ScriptedLogin::answerBotnetQuestion(m_bot));
    QCOMPARE(m_bot.received(), QByteArray("bob\rsecret\r.whom\r.echo on\r.bottree\r"));
    QTRY_VERIFY(!botSession().partyLineSession()->botnetPending());
}

void FaultsProgram::expectDisconnected() const
{
    QTRY_COMPARE(status(), QString("Disconnected"));
    QCOMPARE(botSession().connection()->state(), qint16(BotConnection::Closed));
    QVERIFY(control<QPushButton>("connectButton")->isEnabled());
    QVERIFY(!control<QPushButton>("disconnectButton")->isEnabled());
    QVERIFY(!control<QPushButton>("awayButton")->isEnabled());
    QCOMPARE(botSession().model().users().size(), 0);
    QCOMPARE(control<QLabel>("userCountValue")->text(), QString("0"));
    QVERIFY(!botSession().partyLineSession()->loggedIn());
    // A connection that ends is not an error to report.
    QCOMPARE(prompts.messages(), QStringList());
}

// The window still answers the user: a typed line reaches the bot.
void FaultsProgram::expectStillUsable(const QByteArray& typed) const
{
    auto* input = control<QLineEdit>("inputLine");
    QTest::keyClicks(input, QString::fromUtf8(typed));
    QTest::keyClick(input, Qt::Key_Return);
    QVERIFY(m_bot.waitForReceived(typed + '\r'));
}

void FaultsProgram::resetAndLogInAgain() const
{
    m_bot.resetClient();
    expectDisconnected();
    if (QTest::currentTestFailed())
        return;
    driveLogin(Stage::LoggedIn);
}
} // namespace

class TestFaults : public QObject
{
    Q_OBJECT

private slots:
    void resetOrCloseAtEachLoginStep_data();
    void resetOrCloseAtEachLoginStep();
    void hostileTextAfterLogin_data();
    void hostileTextAfterLogin();
    void whomReplyOfTenThousandUsers();
    void botStopsInTheMiddleOfAChatLine();
    void botStopsInTheMiddleOfThePrompt();
    void botThatNeverSpeaks();
};

void TestFaults::resetOrCloseAtEachLoginStep_data()
{
    QTest::addColumn<Stage>("stage");
    QTest::addColumn<bool>("reset");
    const QList<QPair<const char*, Stage>> stages{{"before the nickname prompt", Stage::Opened},
                                                  {"after the user name", Stage::UserNameSent},
                                                  {"after the password", Stage::PasswordSent},
                                                  {"during the .whom reply", Stage::WhomReplyBegun},
                                                  {"after the login", Stage::LoggedIn}};
    for (const auto& [name, stage] : stages) {
        QTest::addRow("reset %s", name) << stage << true;
        QTest::addRow("close %s", name) << stage << false;
    }
}

void TestFaults::resetOrCloseAtEachLoginStep()
{
    QFETCH(Stage, stage);
    QFETCH(bool, reset);
    FakeBot bot;
    FaultsProgram program(bot);
    program.driveLogin(stage);
    if (QTest::currentTestFailed())
        return;
    if (reset)
        bot.resetClient();
    else
        bot.closeClient();
    program.expectDisconnected();
    if (QTest::currentTestFailed())
        return;
    program.driveLogin(Stage::LoggedIn);
    QCOMPARE(bot.connectionCount(), 2);
}

void TestFaults::hostileTextAfterLogin_data()
{
    QTest::addColumn<QByteArray>("text");
    // Characters the panes must show in all, the end line's included; -1 when not counted.
    QTest::addColumn<qsizetype>("shownCharacters");

    QTest::addRow("1 MB without a line feed")
        << QByteArray(1000 * 1000, 'x') + EndText << qsizetype(1000 * 1000 + EndLine.size());
    QTest::addRow("chat line of 200 kB") << "<alice> " + QByteArray(200 * 1000, 'y') + EndText
                                         << qsizetype(8 + 200 * 1000 + EndLine.size());

    qsizetype burstShown = EndLine.size();
    const QByteArray burst = numberedLines(
        10000,
        [](int i) {
            return i % 2 ? "<alice> line " + QByteArray::number(i) : "*** notice number " + QByteArray::number(i);
        },
        burstShown);
    QTest::addRow("10,000-line burst") << burst + EndText << burstShown;

    qsizetype floodShown = EndLine.size();
    QByteArray flood = numberedLines(
        10000, [](int i) { return "*** " + nick(i) + " joined the party line."; }, floodShown);
    flood += numberedLines(
        10000, [](int i) { return "*** " + nick(i) + " left the party line."; }, floodShown);
    QTest::addRow("joins of 10,000 users, then their departures") << flood + EndText << floodShown;

    qsizetype awayShown = EndLine.size();
    QByteArray aways = numberedLines(
        10000, [](int i) { return "*** " + nick(i) + " is now away: gone"; }, awayShown);
    aways += numberedLines(
        10000, [](int i) { return "*** " + nick(i) + " is away: gone"; }, awayShown);
    QTest::addRow("10,000 users going away") << aways + EndText << awayShown;

    QTest::addRow("NUL bytes") << QByteArray("\0\0<alice> hi\0 there\r\n", 21) + QByteArray(64 * 1024, '\0') +
                                      QByteArray("\0*** hello\0\r\n", 13) + EndText
                               << qsizetype(16 + 9 + EndLine.size());
    QTest::addRow("lone carriage returns")
        << "one\rtwo\r\rthree\r\n" + QByteArray(100 * 1000, '\r') + "\n<alice> a\rb\r\n" + EndText
        << qsizetype(11 + 10 + EndLine.size());

    QByteArray everyByte;
    for (int round = 0; round < 16; ++round)
        for (int byte = 0; byte < 256; ++byte)
            everyByte += char(byte);
    QTest::addRow("every byte value") << everyByte + EndText << qsizetype(-1);
    QByteArray everyCommand;
    for (int byte = 0; byte < 256; ++byte)
        everyCommand += QByteArray(1, Iac) + char(byte) + "text ";
    QTest::addRow("every byte after IAC") << everyCommand + EndText << qsizetype(-1);

    QByteArray offers;
    offers.reserve(300 * 1000);
    for (int i = 0; i < 100 * 1000; ++i)
        offers += QByteArray(1, Iac) + (i % 2 ? Will : Do) + char(i / 2 % 256);
    QTest::addRow("100,000 WILL and DO offers") << offers + EndText << qsizetype(EndLine.size());
    // The subnegotiation never ends, so the end line is part of it and shows nothing.
    QTest::addRow("unterminated subnegotiation of 1 MB")
        << QByteArray(1, Iac) + Sb + char(24) + QByteArray(1000 * 1000, 'z') + EndText << qsizetype(0);
}

void TestFaults::hostileTextAfterLogin()
{
    QFETCH(QByteArray, text);
    QFETCH(qsizetype, shownCharacters);
    FakeBot bot;
    FaultsProgram program(bot);
    program.driveLogin(Stage::LoggedIn);
    if (QTest::currentTestFailed())
        return;
    bot.clearReceived();

    Shown notices;
    Shown chat;
    QObject watcher;
    connect(program.botSession().partyLineSession(), &PartyLineSession::noticeLine, &watcher,
            [&notices](const QByteArray& line) { notices.add(shownLength(line)); });
    connect(program.botSession().partyLineSession(), &PartyLineSession::displayLine, &watcher,
            [&chat](const QByteArray& line) { chat.add(shownLength(line)); });
    const PartyLineModel& partyLine = program.botSession().model();
    qsizetype mostUsers = partyLine.users().size();
    connect(&partyLine.users(), &QAbstractItemModel::rowsInserted, &watcher,
            [&mostUsers, &partyLine] { mostUsers = qMax(mostUsers, partyLine.users().size()); });
    qint64 arrived = 0;
    connect(program.botSession().connection(), &BotConnection::dataArrived, &watcher,
            [&arrived](qint64 bytes) { arrived += bytes; });
    const Growth paneGrowth(*program.pane());
    const Growth viewGrowth(*program.view());

    bot.send(text);
    QTRY_COMPARE_WITH_TIMEOUT(arrived, qint64(text.size()), 60000);

    QCOMPARE(paneGrowth.characters(), notices.characters + notices.lines);
    QCOMPARE(viewGrowth.characters(), chat.characters + chat.lines);
    if (shownCharacters >= 0)
        QCOMPARE(notices.characters + chat.characters, shownCharacters);
    QVERIFY2(qMax(notices.longest, chat.longest) <= MaxLineLength,
             qPrintable(QString::number(qMax(notices.longest, chat.longest))));
    QVERIFY2(mostUsers <= MaxUserEntries, qPrintable(QString::number(mostUsers)));
    QCOMPARE(partyLine.userCount(), int(partyLine.users().size()));
    QVERIFY(partyLine.awayList().size() <= MaxNameListMembers);
    QVERIFY(partyLine.awayNoticeList().size() <= MaxNameListMembers);
    // Each option is refused once, whatever the number of offers.
    QVERIFY2(bot.received().size() <= 2 * 256 * 3, qPrintable(QString::number(bot.received().size())));

    program.expectStillUsable("still here");
    program.resetAndLogInAgain();
}

void TestFaults::whomReplyOfTenThousandUsers()
{
    FakeBot bot;
    FaultsProgram program(bot);
    program.driveLogin(Stage::WhomReplyBegun);
    if (QTest::currentTestFailed())
        return;
    QByteArray reply;
    for (int i = 0; i < 10000; ++i)
        reply += ' ' + nick(i) + "    Hub    telnet@localhost\r\n      AWAY: gone\r\n      AWAY: again\r\n";
    bot.send(reply + "Total users: 10001\r\n");
    QTRY_VERIFY_WITH_TIMEOUT(program.botSession().partyLineSession()->loggedIn(), 30000);
    QCOMPARE(program.botSession().model().users().size(), MaxUserEntries);
    QCOMPARE(program.control<QLabel>("userCountValue")->text(), QString::number(MaxUserEntries));
    QCOMPARE(program.botSession().model().users().keys().last(), nick(int(MaxUserEntries) - 2) + "@Hub");
    QCOMPARE(program.botSession().model().awayList().size(), MaxNameListMembers);
    QCOMPARE(program.botSession().model().awayList().first(), nick(0) + "@Hub");
    program.resetAndLogInAgain();
}

// The rest of the line never comes: after a pause the piece is shown as a line of its own.
void TestFaults::botStopsInTheMiddleOfAChatLine()
{
    FakeBot bot;
    FaultsProgram program(bot);
    program.driveLogin(Stage::LoggedIn);
    if (QTest::currentTestFailed())
        return;
    bot.send("<alice> half a li");
    QTRY_COMPARE(program.view()->lineText(program.view()->lines().endNumber() - 1), QString("<alice> half a li"));
    program.expectStillUsable("still here");
    program.resetAndLogInAgain();
}

// The prompt is cut short: the login answers once the bot has been quiet for a while.
void TestFaults::botStopsInTheMiddleOfThePrompt()
{
    FakeBot bot;
    FaultsProgram program(bot);
    program.driveLogin(Stage::Opened);
    if (QTest::currentTestFailed())
        return;
    bot.send("Hub  (Eggdrop v1.8.4)\r\n\r\nPlease enter your nick");
    QVERIFY(bot.waitForReceived("bob\r"));
    // The piece is answered at once and shown once the line pause has run out.
    QTRY_COMPARE(program.pane()->lineText(program.pane()->lines().endNumber() - 1), QString("Please enter your nick"));
    program.resetAndLogInAgain();
}

// A bot that accepts and says nothing: no login step is taken, the window keeps running, and
// when the bot finally drops the connection the next one works.
void TestFaults::botThatNeverSpeaks()
{
    FakeBot bot;
    FaultsProgram program(bot);
    program.driveLogin(Stage::Opened);
    if (QTest::currentTestFailed())
        return;
    QSignalSpy ticks(program.control<QTimer>("lampTimer"), &QTimer::timeout);
    QTRY_VERIFY(ticks.count() >= 5);
    QCOMPARE(program.status(), QString("OnLine"));
    QCOMPARE(bot.received(), QByteArray());
    QVERIFY(!program.botSession().partyLineSession()->loggedIn());
    QVERIFY(program.control<QPushButton>("disconnectButton")->isEnabled());
    program.expectStillUsable("anyone there?");
    program.resetAndLogInAgain();
}

QTEST_MAIN(TestFaults)
#include "tst_faults.moc"
