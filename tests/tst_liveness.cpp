/*
 * Runs the program's window against two kinds of peer on a local port: one on which a connection
 * attempt hangs, and a fake bot that accepts and records the bytes it gets. The cases follow a
 * connection through its stages: the attempt with its timeout, the wait for the first text, and
 * the silence after login, when probes go out. Time limits are shortened, and a test for something
 * that must not happen waits longer than the limit that would cause it. ProgramFixture collects
 * error messages and questions, so tests read them instead of answering dialogs.
 */
#include "core/SettingsFile.h"
#include "net/BotConnection.h"
#include "session/PartyLineSession.h"
#include "session/ReconnectSchedule.h"
#include "support/FakeBot.h"
#include "support/HangingPort.h"
#include "support/ProgramFixture.h"
#include "support/ScriptedLogin.h"
#include "ui/LineView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// The window never sits on a dead connection: an attempt that hangs times out or is cancelled
// by the user, and a silent bot is probed without anything of the probe showing.
namespace {
// The two bytes of the Telnet no-op command, 255 and 241.
const QByteArray Probe("\xff\xf1");

// Plays a well-behaved bot through the login, up to the on-connect command and the answered
// question for the linked bots.
bool logIn(MainWindow* window, FakeBot& bot)
{
    // The steps depend on each other: the bot can speak only once a client is there, and the
    // session counts as ready when the question for the linked bots is no longer pending. The
    // first step that fails ends the chain, and the caller learns it from the result.
    window->connectToBot();
    if (!bot.waitForClient())
        return false;
    const PartyLineSession& session = *window->currentTab()->botSession().partyLineSession();
    return ScriptedLogin::leadLogin(bot) && bot.waitForReceived(".echo on\r") &&
           ScriptedLogin::answerBotnetQuestion(bot) &&
           QTest::qWaitFor([&session] { return !session.botnetPending(); }) && session.loggedIn();
}

enum class Cancel { DisconnectButton, EscapeInInputLine, EscapeOnWindow };

// Adds shortcuts to the fixture that look a control up by its object name on each call, so they
// give what the window shows at that moment.
class LivenessProgram : public ProgramFixture
{
public:
    explicit LivenessProgram(quint16 port) : ProgramFixture(port) {}

    QString status() const { return control<QLabel>("statusValue")->text(); }
    QString viewText() const { return control<LineView>("partyLineView")->toPlainText(); }
    QString paneText() const { return control<LineView>("noticePane")->toPlainText(); }
    bool buttonEnabled(const char* name) const { return control<QPushButton>(name)->isEnabled(); }
    // Writes raw text into the settings file, so that values which are not numbers can be tried
    // too. The tests do this before they connect.
    void setConnectTimeout(const QByteArray& text) const
    {
        settings.file().writeString("CONFIG", "CONNECTTIMEOUT", text);
    }
    // A failed check marks the test as failed but returns from this helper only; the calling test
    // goes on.
    void expectClosedButtons() const
    {
        QVERIFY(buttonEnabled("connectButton"));
        QVERIFY(!buttonEnabled("disconnectButton"));
        QVERIFY(!buttonEnabled("awayButton"));
    }
};
} // namespace

// Stands outside the unnamed namespace because the macro specialises a Qt template. It makes the
// enum usable as a test data column.
Q_DECLARE_METATYPE(Cancel)

class TestLiveness : public QObject
{
    Q_OBJECT

private slots:
    void attemptThatHangsTimesOutWithAMessage();
    void connectTimeoutSetting_data();
    void connectTimeoutSetting();
    void attemptIsCancelled_data();
    void attemptIsCancelled();
    void silentBotIsProbedUnseenAndTheNextLineLeavesClean();
    void noProbeWhileTheBotSpeaks();
    void botThatNeverGreetsIsGivenUp();
    void greetingInTimeKeepsTheConnection();
};

void TestLiveness::attemptThatHangsTimesOutWithAMessage()
{
    HangingPort hanging;
    QVERIFY(hanging.isHanging());
    LivenessProgram program(hanging.port());
    program.setConnectTimeout("1");
    program.mainWindow()->connectToBot();
    // QCOMPARE wants the same type on both sides, hence the cast of the enum value to that of
    // state().
    QCOMPARE(program.botSession().connection()->state(), qint16(BotConnection::Connecting));
    QVERIFY(!program.buttonEnabled("connectButton"));
    QVERIFY(program.buttonEnabled("disconnectButton"));
    // Allows ten seconds for a limit of one, so a slow machine does not fail the test. The message
    // has to use the singular for 1.
    QTRY_COMPARE_WITH_TIMEOUT(
        program.prompts.errors(),
        QStringList("The bot at 127.0.0.1:" + QString::number(hanging.port()) + " did not answer within 1 second."),
        10000);
    QCOMPARE(program.botSession().connection()->state(), qint16(BotConnection::Closed));
    QCOMPARE(program.status(), QString("Disconnected"));
    program.expectClosedButtons();
}

// The setting is in seconds, the result in milliseconds: 45 becomes 45000. Text that is missing,
// no number, zero, negative or more than the 86400 seconds of a day gives 20000.
void TestLiveness::connectTimeoutSetting_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("timeoutMs");
    QTest::addRow("missing") << QByteArray() << 20000;
    QTest::addRow("seconds") << QByteArray("45") << 45000;
    QTest::addRow("not a number") << QByteArray("soon") << 20000;
    QTest::addRow("zero") << QByteArray("0") << 20000;
    QTest::addRow("negative") << QByteArray("-5") << 20000;
    QTest::addRow("beyond a day") << QByteArray("999999") << 20000;
}

void TestLiveness::connectTimeoutSetting()
{
    QFETCH(QByteArray, text);
    QFETCH(int, timeoutMs);
    HangingPort hanging;
    QVERIFY(hanging.isHanging());
    LivenessProgram program(hanging.port());
    // For the row "missing" the key is not written at all, which differs from writing an empty
    // value.
    if (!text.isEmpty())
        program.setConnectTimeout(text);
    program.mainWindow()->connectToBot();
    QCOMPARE(program.botSession().connection()->connectTimeoutMs(), timeoutMs);
    program.mainWindow()->disconnectFromBot();
}

void TestLiveness::attemptIsCancelled_data()
{
    QTest::addColumn<Cancel>("cancel");
    QTest::addRow("Disconnect button") << Cancel::DisconnectButton;
    QTest::addRow("Escape in the input line") << Cancel::EscapeInInputLine;
    QTest::addRow("Escape on the window") << Cancel::EscapeOnWindow;
}

void TestLiveness::attemptIsCancelled()
{
    QFETCH(Cancel, cancel);
    HangingPort hanging;
    QVERIFY(hanging.isHanging());
    LivenessProgram program(hanging.port());
    program.setConnectTimeout("2");
    MainWindow* window = program.mainWindow();
    // Watches from before the attempt starts, so that an early failure is not lost.
    QSignalSpy failures(window->currentTab()->botSession().connection(), &BotConnection::failed);
    window->connectToBot();
    QCOMPARE(window->currentTab()->botSession().connection()->state(), qint16(BotConnection::Connecting));

    switch (cancel) {
    case Cancel::DisconnectButton:
        QTest::mouseClick(program.control<QPushButton>("disconnectButton"), Qt::LeftButton);
        break;
    case Cancel::EscapeInInputLine:
        QTest::keyClick(program.control<QLineEdit>("inputLine"), Qt::Key_Escape);
        break;
    case Cancel::EscapeOnWindow:
        QTest::keyClick(window, Qt::Key_Escape);
        break;
    }
    QCOMPARE(window->currentTab()->botSession().connection()->state(), qint16(BotConnection::Closed));
    QCOMPARE(program.status(), QString("Disconnected"));
    program.expectClosedButtons();
    // No ".quit" question, and past the connect timeout no failure either.
    QVERIFY(!failures.wait(3000));
    QCOMPARE(program.prompts.requests.size(), 0);

    // The port now answers, and the same window must connect: cancelling leaves nothing behind
    // that blocks the next attempt.
    hanging.release();
    window->connectToBot();
    QTRY_COMPARE(window->currentTab()->botSession().connection()->state(), qint16(BotConnection::Connected));
    QCOMPARE(program.status(), QString("OnLine"));
    QVERIFY(program.buttonEnabled("disconnectButton"));
}

// Eggdrop holds the no-op until the next line and drops it from there; FakeBot shows the bytes
// exactly as they arrive.
void TestLiveness::silentBotIsProbedUnseenAndTheNextLineLeavesClean()
{
    FakeBot bot;
    LivenessProgram program(bot.port());
    MainWindow* window = program.mainWindow();
    QVERIFY(logIn(window, bot));
    // Shortened only after the login, so that the exchange with the bot is not mixed with probes.
    window->currentTab()->botSession().partyLineSession()->setIdleProbeMs(100);
    bot.send("<alice> hi\r\n");
    QTRY_VERIFY(program.viewText().endsWith("<alice> hi"));
    // Taken once the bot's line is on screen; otherwise that line, arriving late, would look like
    // a trace of the probe.
    const QString view = program.viewText();
    const QString pane = program.paneText();
    bot.clearReceived();

    // Two probes in direct succession show that probing repeats during silence and that no other
    // byte goes out between them.
    QVERIFY(bot.waitForReceived(Probe + Probe));
    QCOMPARE(program.viewText(), view);
    QCOMPARE(program.paneText(), pane);
    QCOMPARE(program.status(), QString("OnLine"));

    auto* input = program.control<QLineEdit>("inputLine");
    QTest::keyClicks(input, "hello");
    QTest::keyClick(input, Qt::Key_Return);
    QVERIFY(bot.waitForReceived("hello\r"));
    // Whole, and nothing else but probes before or after it.
    QByteArray withoutProbes = bot.received();
    // The wait above has found "hello" and its return in one piece. With the probes taken out
    // nothing else may be left; replace() changes the array itself, which is why it is a copy.
    QCOMPARE(withoutProbes.replace(Probe, ""), QByteArray("hello\r"));
    QCOMPARE(program.viewText(), view + "\n> hello");
}

void TestLiveness::noProbeWhileTheBotSpeaks()
{
    FakeBot bot;
    LivenessProgram program(bot.port());
    MainWindow* window = program.mainWindow();
    QVERIFY(logIn(window, bot));
    window->currentTab()->botSession().partyLineSession()->setIdleProbeMs(1500);
    bot.clearReceived();
    // 30 lines at least 100 ms apart take 3 seconds or more, twice the idle time. A timer that
    // incoming text did not start again would have sent a probe by then.
    for (int i = 0; i < 30; ++i) {
        QVERIFY(bot.sendAsOneRead("<alice> hi\r\n", window->currentTab()->botSession().connection()));
        QTest::qWait(100);
    }
    QVERIFY(!bot.received().contains(Probe));
    // Once the bot falls silent the probe follows.
    QVERIFY(bot.waitForReceived(Probe, 10000));
}

// A TLS port used without TLS: the bot waits for a handshake and says nothing, ever.
void TestLiveness::botThatNeverGreetsIsGivenUp()
{
    FakeBot bot;
    LivenessProgram program(bot.port());
    program.setOption("RECONNECTDROP", "TRUE");
    program.restart();
    // Set after the restart, on the session that is going to connect. The connection itself
    // succeeds here, so this limit on the wait for the first text is what ends it, not the connect
    // timeout.
    program.botSession().setFirstTextTimeoutMs(300);
    program.mainWindow()->connectToBot();
    QVERIFY(bot.waitForClient());
    QTRY_COMPARE(program.prompts.errors().size(), 1);
    const QString message = program.prompts.errors().first();
    QVERIFY2(message.contains(QStringLiteral("write its port as +%1").arg(bot.port())), qPrintable(message));
    QCOMPARE(program.status(), QString("Disconnected"));
    program.expectClosedButtons();
    // Reconnecting after a drop is switched on above, yet giving up on a bot that never spoke must
    // not start it.
    QVERIFY(!program.botSession().reconnectSchedule()->active());
    // The program has sent nothing while it waited, not even a probe.
    QVERIFY(bot.received().isEmpty());

    // The next Connect works.
    QVERIFY(logIn(program.mainWindow(), bot));
}

void TestLiveness::greetingInTimeKeepsTheConnection()
{
    FakeBot bot;
    LivenessProgram program(bot.port());
    program.botSession().setFirstTextTimeoutMs(300);
    QVERIFY(logIn(program.mainWindow(), bot));
    // Twice the limit for the first text: if the greeting had not stopped that timer, it would
    // have closed the connection by now.
    QTest::qWait(600);
    QCOMPARE(program.status(), QString("OnLine"));
    QVERIFY(program.prompts.errors().isEmpty());
}

QTEST_MAIN(TestLiveness)
#include "tst_liveness.moc"
