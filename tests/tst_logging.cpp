/*
 * Compares the log file, byte for byte where it matters, with what was said over a connection to a
 * fake bot. LoggingProgram is a whole program whose log path is set and whose clock is stopped, so
 * the expected content can be written out in full. Each test switches logging on or off through
 * the settings, connects, lets the bot speak, waits for the text to appear in a pane, and has the
 * bot close the connection before it reads the final file. The moment of connecting matters,
 * because that is when the logging options are read.
 */
#include "net/BotConnection.h"
#include "session/MessageLog.h"
#include "session/PartyLineSession.h"
#include "support/DiskFaults.h"
#include "support/FakeBot.h"
#include "support/ProgramFixture.h"
#include "support/ScriptedLogin.h"
#include "ui/LineView.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace ScriptedLogin;

// The whole program logs what its panes show to the file of the options while the profile asks
// for it: a login through a fake bot on loopback, chat both ways, never the password.
namespace {
// The bot's answer to the ".whom" that the client sends during the login. The session counts as
// logged in only after this table has arrived.
const QByteArray Whom(" Nick        Bot        Host\r\n"
                      "----------   ---------  --------------------\r\n"
                      "*bob         Hub        telnet@localhost\r\n"
                      " alice       Hub        telnet@localhost\r\n"
                      "Total users: 2\r\n");
// The fixed time makes each stamp in the expected files "[2026-12-15 10:00:00]".
const QDateTime Now(QDate(2026, 12, 15), QTime(10, 0, 0));

// The text for a file that cannot be opened keeps a missing file apart from an empty one in a
// failed comparison.
QByteArray fileContent(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

class LoggingProgram : public ProgramFixture
{
public:
    // Keeps a reference to the bot, so the bot must outlive the program; the tests declare it
    // first. Only the path is set here, and LOGMSGS is left to each test.
    LoggingProgram(FakeBot& bot, const QString& logFile) : ProgramFixture(bot.port()), m_bot(bot)
    {
        botSession().messageLog().setClock([] { return Now; });
        settings.file().writeString("CONFIG", "LOGFILE", logFile.toUtf8());
    }

    LineView* view() const { return control<LineView>("partyLineView"); }
    LineView* pane() const { return control<LineView>("noticePane"); }

    void connect() const
    {
        mainWindow()->connectToBot();
        // Waits for both ends: the client may see itself connected before the bot has taken the
        // connection, and the bot could not send yet.
        QTRY_VERIFY(botSession().connection()->state() == BotConnection::Connected && m_bot.hasClient());
    }
    void type(const QByteArray& text) const
    {
        auto* input = control<QLineEdit>("inputLine");
        QTest::keyClicks(input, QString::fromUtf8(text));
        QTest::keyClick(input, Qt::Key_Return);
        // Waiting for the bot keeps the order of lines certain when one call follows another. It
        // also means that this works only while connected.
        QVERIFY(m_bot.waitForReceived(text + '\r'));
    }
    void botClosesTheConnection() const
    {
        m_bot.closeClient();
        // Once the window shows the end of the connection, the tests go on to read the log with
        // its closing line.
        QTRY_COMPARE(control<QLabel>("statusValue")->text(), QString("Disconnected"));
    }

private:
    FakeBot& m_bot;
};
} // namespace

class TestLogging : public QObject
{
    Q_OBJECT

private slots:
    void wholeLoginIsLoggedWithoutThePassword();
    void optionsAreReadWhenAConnectionOpens();
    void unwritableFileIsReportedInTheNoticePane();

private:
    // Shared by the tests of this class, so each one that uses it takes file names of its own.
    QTemporaryDir m_dir;
};

void TestLogging::wholeLoginIsLoggedWithoutThePassword()
{
    FakeBot bot;
    const QString path = m_dir.filePath(QStringLiteral("login.txt"));
    LoggingProgram program(bot, path);
    // Must come before connecting, as optionsAreReadWhenAConnectionOpens shows.
    program.setOption("LOGMSGS", "TRUE");
    program.connect();
    bot.send(Greeting);
    QVERIFY(bot.waitForReceived("bob\r"));
    bot.send(PasswordPrompt);
    QVERIFY(bot.waitForReceived("secret\r"));
    // A password typed by the user while the login runs is shown, as ever, but not logged.
    program.type("hunter2");
    QVERIFY(program.view()->toPlainText().contains("> hunter2"));
    bot.send(Welcome);
    QVERIFY(bot.waitForReceived(".whom\r"));
    bot.send(Whom);
    QTRY_VERIFY(program.botSession().partyLineSession()->loggedIn());
    QVERIFY(bot.waitForReceived(".echo on\r"));
    bot.send("<alice> hi bob, ça va ?\r\n");
    QTRY_VERIFY(program.view()->toPlainText().contains("<alice> hi bob"));
    // Each arrival reaches the file at once, not at the end of the connection.
    QVERIFY(fileContent(path).endsWith("<alice> hi bob, ça va ?\n"));
    program.type("hello alice");
    // A typed command reaches the bot but leaves no line in the log expected below, while the
    // typed chat before it does.
    program.type(".whom");
    program.botClosesTheConnection();

    const QByteArray logged = fileContent(path);
    // The whole file is compared, so an extra line fails as well as a missing one. The bytes C2 BB
    // are the UTF-8 form of the mark that opens the program's own lines.
    QCOMPARE(logged, QByteArray("[2026-12-15 10:00:00] \xC2\xBB connected to PELLIX\n"
                                "[2026-12-15 10:00:00] Hub  (Eggdrop v1.8.4)\n"
                                "[2026-12-15 10:00:00] Please enter your nickname.\n"
                                "[2026-12-15 10:00:00] Enter your password.\n"
                                "[2026-12-15 10:00:00] Connected to Hub, running eggdrop v1.8.4\n"
                                "[2026-12-15 10:00:00] *** bob joined the party line.\n"
                                "[2026-12-15 10:00:00]  Nick        Bot        Host\n"
                                "[2026-12-15 10:00:00] ----------   ---------  --------------------\n"
                                "[2026-12-15 10:00:00] *bob         Hub        telnet@localhost\n"
                                "[2026-12-15 10:00:00]  alice       Hub        telnet@localhost\n"
                                "[2026-12-15 10:00:00] Total users: 2\n"
                                "[2026-12-15 10:00:00] <alice> hi bob, ça va ?\n"
                                "[2026-12-15 10:00:00] > hello alice\n"
                                "[2026-12-15 10:00:00] \xC2\xBB disconnected from PELLIX\n"));
    QVERIFY(!logged.contains("secret"));
    QVERIFY(!logged.contains("hunter2"));
}

void TestLogging::optionsAreReadWhenAConnectionOpens()
{
    FakeBot bot;
    const QString first = m_dir.filePath(QStringLiteral("first.txt"));
    const QString second = m_dir.filePath(QStringLiteral("second.txt"));
    LoggingProgram program(bot, first);

    program.connect();
    // Switched on after the connection has opened, so this connection still logs nothing and does
    // not even create the file.
    program.setOption("LOGMSGS", "TRUE");
    bot.send("*** not logged\r\n");
    QTRY_VERIFY(program.pane()->toPlainText().contains("*** not logged"));
    program.botClosesTheConnection();
    QVERIFY(!QFile::exists(first));

    program.connect();
    // Now the reverse: the path is changed and logging switched off in the middle of a logged
    // connection. The rest must still go to the first file, and the second must not appear.
    program.settings.file().writeString("CONFIG", "LOGFILE", second.toUtf8());
    program.setOption("LOGMSGS", "FALSE");
    bot.send("*** logged\r\n");
    QTRY_VERIFY(program.pane()->toPlainText().contains("*** logged"));
    program.botClosesTheConnection();
    QCOMPARE(fileContent(first), QByteArray("[2026-12-15 10:00:00] \xC2\xBB connected to PELLIX\n"
                                            "[2026-12-15 10:00:00] *** logged\n"
                                            "[2026-12-15 10:00:00] \xC2\xBB disconnected from PELLIX\n"));
    QVERIFY(!QFile::exists(second));
}

void TestLogging::unwritableFileIsReportedInTheNoticePane()
{
    FakeBot bot;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("log.txt"));
    ReadOnlyFolder readOnly(folder.path());
    // Checks that the folder really refuses writing; otherwise the log would be written and the
    // test would prove nothing.
    QVERIFY(readOnly.active());
    LoggingProgram program(bot, path);
    program.setOption("LOGMSGS", "TRUE");
    // The second round shows that the report is made anew for a new connection: the count is 1
    // after the first and 2 after the second.
    for (int connection = 1; connection <= 2; ++connection) {
        program.connect();
        // Two lines in one sending and a third in a later one, so that neither several lines at
        // once nor a new arrival repeats the report.
        bot.send("*** one\r\n*** two\r\n");
        QTRY_VERIFY(program.pane()->toPlainText().endsWith("*** two"));
        bot.send("*** three\r\n");
        QTRY_VERIFY(program.pane()->toPlainText().endsWith("*** three"));
        program.botClosesTheConnection();
        // Once for each connection.
        QCOMPARE(program.pane()->toPlainText().count("the log file " + path + " cannot be written"), connection);
    }
    // The trouble is told in the pane only, without a message box that would interrupt the chat.
    QCOMPARE(program.prompts.messages(), QStringList());
}

QTEST_MAIN(TestLogging)
#include "tst_logging.moc"
