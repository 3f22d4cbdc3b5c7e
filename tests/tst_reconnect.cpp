/*
 * Plays scripted bots against the program's own window and checks when a lost connection is opened
 * again and when it is left closed. The tests start a FakeBot first, because ProgramFixture needs
 * its port, then connect, log in through logIn or act out a refusal, and end the connection in one
 * way or another. They judge the outcome by the number of connections the bot has seen, the status
 * label and the state of the reconnect schedule. No state is shared between tests.
 */
#include "net/BotConnection.h"
#include "session/PartyLineSession.h"
#include "session/ReconnectSchedule.h"
#include "support/FakeBot.h"
#include "support/ProgramFixture.h"
#include "support/ScriptedLogin.h"
#include "ui/OptionsDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace ScriptedLogin;

// The whole program against a scripted bot on loopback: a connection the bot drops is opened
// again after a wait shown in the status, unless the user, the login or a boot ended it.
namespace {
// Tests append further settings to this text, so the newline at its end is needed to keep them on
// lines of their own.
const QByteArray ReconnectOn("RECONNECTDROP=TRUE\n");
// Long enough that no wait of a test ends by itself, short enough to see the next attempt soon.
constexpr int NeverMs = 60 * 1000;
// The checks that no further connection comes wait 10 * SoonMs = 500 ms, so a larger value slows
// those tests as well.
constexpr int SoonMs = 50;

// How a connection ends in a row of a table.
enum class Ending { BotCloses, WrongPassword, UnknownHandle, Booted, UserDisconnects, TimeReached };
// What the user does while the window waits to reconnect.
enum class Interruption { Connect, Disconnect, OptionsOk };
} // namespace
// Lets the enums be stored in table columns and read by QFETCH. The macro specializes a Qt
// template, so it has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Ending)
Q_DECLARE_METATYPE(Interruption)

class TestReconnect : public QObject
{
    Q_OBJECT

private slots:
    void reconnectsAfterADropWithACountdown();
    void closesThatDoNotReconnect_data();
    void closesThatDoNotReconnect();
    void userEndsTheWait_data();
    void userEndsTheWait();
    void failedAttemptsWaitLongerUntilALogin();
    void bootReconnectsOnce();

private:
    static QString status(const ProgramFixture& program) { return program.control<QLabel>("statusValue")->text(); }
    static bool logIn(ProgramFixture& program, FakeBot& bot);
};

// Answers the client's login steps, as the bot would, up to its finished .whom reply.
bool TestReconnect::logIn(ProgramFixture& program, FakeBot& bot)
{
    // wait() below succeeds on a signal that arrives while it runs, so the program must still have
    // the end of the login to process when leadLogin returns.
    QSignalSpy finished(program.botSession().partyLineSession(), &PartyLineSession::loginFinished);
    if (!bot.waitForClient())
        return false;
    // One bot can serve several logins in a test. What an earlier connection sent is dropped so
    // that it isn't taken for the answers of this one.
    bot.clearReceived();
    return leadLogin(bot) && finished.wait(5000);
}

void TestReconnect::reconnectsAfterADropWithACountdown()
{
    FakeBot bot;
    // The first wait keeps its default length here, since a wait of SoonMs would leave no whole
    // seconds to count down.
    ProgramFixture program(bot.port(), "bob", ReconnectOn);
    program.mainWindow()->connectToBot();
    QVERIFY(logIn(program, bot));
    bot.closeClient();
    // The first wait is about two seconds, counted down in whole seconds.
    QTRY_VERIFY(status(program).startsWith("Reconnecting in "));
    const QString first = status(program);
    // The wait is 2000 ms give or take a tenth. Rounded up to seconds, 1800 ms shows as 2 and 2200
    // ms as 3.
    QVERIFY2(first == "Reconnecting in 2 s" || first == "Reconnecting in 3 s", qPrintable(first));
    // 1500 ms leaves room for one tick of the countdown but not for two.
    QTRY_VERIFY_WITH_TIMEOUT(status(program) != first, 1500);
    QVERIFY2(status(program) == "Reconnecting in 1 s" || status(program) == "Reconnecting in 2 s",
             qPrintable(status(program)));
    // Both buttons have a use during the wait: Disconnect gives it up, Connect cuts it short.
    QVERIFY(program.control<QPushButton>("disconnectButton")->isEnabled());
    QVERIFY(program.control<QPushButton>("connectButton")->isEnabled());
    QCOMPARE(bot.connectionCount(), 1);
    // The longest first wait is 2200 ms, so 4000 ms leaves a margin for the connection itself.
    QTRY_COMPARE_WITH_TIMEOUT(bot.connectionCount(), 2, 4000);
    QVERIFY(logIn(program, bot));
    QCOMPARE(status(program), QString("OnLine"));
    QVERIFY(!program.botSession().reconnectSchedule()->active());
    QVERIFY(program.prompts.messages().isEmpty());
}

void TestReconnect::closesThatDoNotReconnect_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<Ending>("ending");

    QTest::addRow("option off") << QByteArray() << Ending::BotCloses;
    QTest::addRow("option FALSE") << QByteArray("RECONNECTDROP=FALSE\n") << Ending::BotCloses;
    QTest::addRow("wrong password") << ReconnectOn << Ending::WrongPassword;
    QTest::addRow("unknown handle") << ReconnectOn << Ending::UnknownHandle;
    QTest::addRow("booted, no reconnection after boots") << ReconnectOn << Ending::Booted;
    QTest::addRow("Disconnect") << ReconnectOn << Ending::UserDisconnects;
    // The + binds tighter than <<, so the settings are joined before they go into the column.
    QTest::addRow("auto-disconnect") << ReconnectOn + "AUTODISCONNECT=TRUE\nADTIME=1\n" << Ending::TimeReached;
}

void TestReconnect::closesThatDoNotReconnect()
{
    QFETCH(QByteArray, settings);
    QFETCH(Ending, ending);

    FakeBot bot;
    ProgramFixture program(bot.port(), "bob", settings);
    MainWindow* window = program.mainWindow();
    // Set before connecting, so that an unwanted reconnection would fall well within the pause at
    // the end of the test.
    window->currentTab()->botSession().reconnectSchedule()->setFirstWaitMs(SoonMs);
    window->connectToBot();
    // logIn waits for a finished login, which a refused one never reaches, so these two endings
    // are acted out by hand up to the bot's refusal.
    switch (ending) {
    case Ending::WrongPassword:
    case Ending::UnknownHandle:
        QVERIFY(bot.waitForClient());
        bot.send(Greeting);
        QVERIFY(bot.waitForReceived("bob\r"));
        bot.send(ending == Ending::WrongPassword ? PasswordPrompt + "Negative on that, Houston.\r\n"
                                                 : QByteArray("You don't have access.\r\n"));
        break;
    default:
        QVERIFY(logIn(program, bot));
        break;
    }
    // Endings that need a completed login. A plain close by the bot and the refused logins need
    // nothing more here and go straight to closeClient().
    switch (ending) {
    case Ending::Booted:
        bot.send("-=- poof -=-\r\nYou've been booted from the bot by alice.\r\n");
        break;
    case Ending::UserDisconnects:
        // The answer is queued first because disconnectFromBot() asks for the quit message, and
        // the text "bye" comes back in the .quit line.
        program.prompts.answer(true, "bye");
        window->disconnectFromBot();
        QVERIFY(bot.waitForReceived(".quit bye\r"));
        break;
    case Ending::TimeReached:
        // Calls the tick directly sixty times, so the limit set by ADTIME=1 is reached without
        // waiting for a real timer.
        for (int second = 0; second < 60; ++second)
            window->currentTab()->botSession().onAutoDisconnectTick();
        QVERIFY(bot.waitForReceived(".quit Time reached\r"));
        break;
    default:
        break;
    }
    // Runs the event loop so that the program can read the refusal or the boot line before the
    // connection drops.
    QTest::qWait(100);
    bot.closeClient();
    QTRY_COMPARE(window->currentTab()->botSession().connection()->state(), qint16(BotConnection::Closed));
    // Many times the first wait: a reconnection would have come by now.
    QTest::qWait(10 * SoonMs);
    QCOMPARE(bot.connectionCount(), 1);
    QCOMPARE(status(program), QString("Disconnected"));
    QVERIFY(!window->currentTab()->botSession().reconnectSchedule()->active());
    QVERIFY(!program.control<QPushButton>("disconnectButton")->isEnabled());
}

void TestReconnect::userEndsTheWait_data()
{
    QTest::addColumn<Interruption>("interruption");
    QTest::addColumn<int>("connections"); // that the bot saw in all
    QTest::addColumn<QString>("status");

    // No second login is played in this row, so OnLine is expected as soon as the connection is
    // up.
    QTest::addRow("Connect") << Interruption::Connect << 2 << "OnLine";
    QTest::addRow("Disconnect") << Interruption::Disconnect << 1 << "Disconnected";
    QTest::addRow("options OK") << Interruption::OptionsOk << 1 << "Disconnected";
}

void TestReconnect::userEndsTheWait()
{
    QFETCH(Interruption, interruption);
    QFETCH(int, connections);
    QFETCH(QString, status);

    FakeBot bot;
    ProgramFixture program(bot.port(), "bob", ReconnectOn);
    MainWindow* window = program.mainWindow();
    // With a wait of a minute, only the user's action can end it during the test.
    window->currentTab()->botSession().reconnectSchedule()->setFirstWaitMs(NeverMs);
    window->connectToBot();
    QVERIFY(logIn(program, bot));
    bot.closeClient();
    QTRY_VERIFY(window->currentTab()->botSession().reconnectSchedule()->waiting());
    // The local variable status hides the method of that name, hence the qualified call.
    QVERIFY(TestReconnect::status(program).startsWith("Reconnecting in "));

    switch (interruption) {
    case Interruption::Connect:
        program.control<QPushButton>("connectButton")->click();
        QTRY_COMPARE(window->currentTab()->botSession().connection()->state(), qint16(BotConnection::Connected));
        break;
    case Interruption::Disconnect:
        program.control<QPushButton>("disconnectButton")->click();
        break;
    case Interruption::OptionsOk:
        // Pressing OK is enough to end the wait, even with no option changed.
        program.optionsDialog()->findChild<QPushButton*>("okButton")->click();
        break;
    }
    QTRY_COMPARE(bot.connectionCount(), connections);
    QCOMPARE(TestReconnect::status(program), status);
    QVERIFY(!window->currentTab()->botSession().reconnectSchedule()->waiting());
    QVERIFY(!window->currentTab()->botSession().reconnectSchedule()->active());
    // Neither the ".quit" question nor "You are already disconnected !".
    QVERIFY(program.prompts.requests.isEmpty());
}

// The bot goes away: each refused attempt waits longer, with no error box; once it is back the
// login resets the waits.
void TestReconnect::failedAttemptsWaitLongerUntilALogin()
{
    auto bot = std::make_unique<FakeBot>();
    // Kept because the bot is destroyed below, and its successor must listen on the port the
    // program already uses.
    const quint16 port = bot->port();
    ProgramFixture program(port, "bob", ReconnectOn);
    MainWindow* window = program.mainWindow();
    ReconnectSchedule* schedule = window->currentTab()->botSession().reconnectSchedule();
    schedule->setFirstWaitMs(SoonMs);
    window->connectToBot();
    QVERIFY(logIn(program, *bot));
    bot->closeClient();
    QTRY_VERIFY(schedule->active());
    // With the bot gone nothing listens on the port, so the attempts from here on are refused.
    bot.reset();
    // A count of 3 means that two attempts have failed since the drop.
    QTRY_VERIFY(schedule->attempt() >= 3);
    QVERIFY(status(program).startsWith("Reconnecting"));
    QVERIFY(program.prompts.messages().isEmpty());

    bot = std::make_unique<FakeBot>(QHostAddress::LocalHost, port);
    // On another port the program would never find the new bot, and the test would fail later with
    // a less clear message.
    QCOMPARE(bot->port(), port);
    // The waits have grown while the bot was away, so the next attempt may take a while to come.
    QVERIFY(bot->waitForClient(10000));
    QVERIFY(logIn(program, *bot));
    QVERIFY(!schedule->active());
    QCOMPARE(status(program), QString("OnLine"));
    // The next drop starts again from the first wait.
    bot->closeClient();
    QTRY_VERIFY(schedule->active());
    QCOMPARE(schedule->attempt(), 1);
}

// With OBRECONNECT the boot's own reconnection comes at once, and the drop adds none.
void TestReconnect::bootReconnectsOnce()
{
    FakeBot bot;
    ProgramFixture program(bot.port(), "bob", ReconnectOn + "OBRECONNECT=TRUE\nOBREVENGE=FALSE\n");
    MainWindow* window = program.mainWindow();
    window->currentTab()->botSession().reconnectSchedule()->setFirstWaitMs(SoonMs);
    window->connectToBot();
    QVERIFY(logIn(program, bot));
    bot.send("-=- poof -=-\r\nYou've been booted from the bot by alice.\r\n");
    // The boot has to be noted before the connection closes. Otherwise the close could pass for an
    // ordinary drop and start the schedule.
    QTRY_VERIFY(window->currentTab()->botSession().model().reconnectPending());
    bot.closeClient();
    QTRY_COMPARE(bot.connectionCount(), 2);
    QVERIFY(!window->currentTab()->botSession().reconnectSchedule()->active());
    QVERIFY(logIn(program, bot));
    // A reconnection added by the drop would show up in this pause as a third connection.
    QTest::qWait(10 * SoonMs);
    QCOMPARE(bot.connectionCount(), 2);
    QCOMPARE(status(program), QString("OnLine"));
}

// The tests use widgets, so they need the QApplication that this macro creates.
QTEST_MAIN(TestReconnect)
#include "tst_reconnect.moc"
