#include "session/PartyLineModel.h"
#include "session/PartyLineSession.h"
#include "support/RecordedSession.h"
#include "support/ScriptedLogin.h"

#include <QSignalSpy>
#include <QTest>

// The syntax of a command the input line holds: a quiet ".help COMMAND" whose reply, shown
// nowhere, gives the first syntax line; kept per connection, asked once per command.
namespace {
using ScriptedLogin::Greeting;
using ScriptedLogin::PasswordPrompt;
const QByteArray OwnJoin("*** alice joined the party line.\r\n");
const QByteArray Whom(" Nick        Bot        Host\r\n"
                      "----------   ---------  --------------------\r\n"
                      "*alice       Hub        telnet@localhost\r\n"
                      "Total users: 1\r\n");
const QByteArray ChattrHelp("###  chattr <handle> [flags] [channel]\r\n"
                            "   Changes the attributes for a user.\r\n"
                            " \r\n"
                            "   %{+n} lines are already gone.\r\n"
                            "See also: whois, botattr\r\n");
const QByteArray ChattrSyntax("chattr <handle> [flags] [channel]");

// A session of the master alice on the bot "Hub", asked nothing by the botnet poll.
class Harness : public RecordedSession
{
public:
    Harness() : RecordedSession("[Hub]\nIP=127.0.0.1\nPORT=3333\nUSERNAME=alice\nUSERPASS=alicepw\n", 50)
    {
        session.setBotnetPollMs(3600000);
        session.setHelpGapMs(100);
    }

    // A whole login, its .bottree answered; then the recorders start empty.
    void logIn()
    {
        session.connectionOpened();
        feed(Greeting + PasswordPrompt + OwnJoin + Whom + "No bots linked.\r\n");
        sent.clear();
        events.clear();
    }
};
} // namespace

class TestCommandSyntax : public QObject
{
    Q_OBJECT

private slots:
    void replyForms_data();
    void replyForms();
    void asksKnownCommandsOnce();
    void sentLineDropsWaitingRequests();
    void replyThatNeverComes();
    void waitsForOtherQuietReplies();
    void lineAfterTheGapIsShown();
    void closedConnectionForgets();
};

void TestCommandSyntax::replyForms_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QByteArray>("syntax");
    QTest::addColumn<QList<QByteArray>>("shown");

    const QList<QByteArray> nothing;
    QTest::addRow("plain") << QByteArray("chattr") << ChattrHelp << ChattrSyntax << nothing;
    QTest::addRow("bold for +h users")
        << QByteArray("chattr")
        << QByteArray("###  \x1b[1mchattr\x1b[0m <handle> [flags] [channel]\r\n   Changes them.\r\n") << ChattrSyntax
        << nothing;
    QTest::addRow("master's echo") << QByteArray("chattr") << "[10:19:32] #alice# help chattr\r\n" + ChattrHelp
                                   << ChattrSyntax << nothing;
    QTest::addRow("echo with a short stamp, typed in capitals")
        << QByteArray("CHATTR") << "[10:19] #alice# help chattr\r\n" + ChattrHelp << ChattrSyntax << nothing;
    QTest::addRow("two syntax lines")
        << QByteArray("-host")
        << QByteArray("###  -host <hostmask>\r\n###  -host <handle> <hostmask>\r\n   Removes a hostmask.\r\n")
        << QByteArray("-host <hostmask>") << nothing;
    QTest::addRow("no help") << QByteArray("chattr") << QByteArray("No help available on that.\r\n") << QByteArray()
                             << nothing;
    QTest::addRow("no help, in German") << QByteArray("chattr") << QByteArray("Keine Hilfe dazu verfuegbar.\r\n")
                                        << QByteArray() << nothing;
    QTest::addRow("chat right after") << QByteArray("chattr") << ChattrHelp + "<bob> hi\r\n"
                                      << ChattrSyntax << QList<QByteArray>{"D:<bob> hi\r"};
    QTest::addRow("notice right after") << QByteArray("chattr") << ChattrHelp + "Hub: a notice.\r\n  indented\r\n"
                                        << ChattrSyntax << QList<QByteArray>{"N:Hub: a notice.", "N:  indented"};
    QTest::addRow("syntax line after the body") << QByteArray("chattr") << ChattrHelp + "### someone's own text\r\n"
                                                << ChattrSyntax << QList<QByteArray>{"N:### someone's own text"};
    QTest::addRow("notice right after no help")
        << QByteArray("chattr") << QByteArray("No help available on that.\r\n   indented\r\n") << QByteArray()
        << QList<QByteArray>{"N:   indented"};
    QTest::addRow("lines before the reply") << QByteArray("chattr") << "Hub: a notice.\r\n" + ChattrHelp << ChattrSyntax
                                            << QList<QByteArray>{"N:Hub: a notice."};
}

// The reply gives the syntax, or its absence, and is shown nowhere; the lines around it are the
// session's. The answer is kept: asking again sends nothing, and the next command waits for the
// reply to be over.
void TestCommandSyntax::replyForms()
{
    QFETCH(QByteArray, command);
    QFETCH(QByteArray, reply);
    QFETCH(QByteArray, syntax);
    QFETCH(QList<QByteArray>, shown);

    Harness bot;
    bot.logIn();
    QSignalSpy read(&bot.session, &PartyLineSession::commandSyntaxRead);
    bot.session.requestCommandSyntax(command);
    bot.session.requestCommandSyntax("whois");
    QTRY_COMPARE(bot.sent, QList<QByteArray>{".help " + command.toLower() + '\r'});
    bot.feed(reply);
    QCOMPARE(read.size(), 1);
    QCOMPARE(read.first().first().toByteArray(), command.toLower());
    QCOMPARE(bot.session.commandSyntax(command), syntax);
    QCOMPARE(bot.session.commandSyntax(command.toUpper()), syntax);
    QCOMPARE(bot.events, shown);
    QCOMPARE(bot.model.users().keys(), QList<QByteArray>{"alice@Hub"});

    QTRY_COMPARE(bot.count(".help whois"), 1);
    bot.session.requestCommandSyntax(command);
    QTest::qWait(200);
    QCOMPARE(bot.sent.size(), 2);
}

// Only commands of Eggdrop's help texts are asked, each once however often and in whatever case
// it is requested; one question at a time, in order.
void TestCommandSyntax::asksKnownCommandsOnce()
{
    Harness bot;
    bot.logIn();
    for (const QByteArray command : {"chattr", "CHATTR", "nosuchcommand", "", "chattr bob", "whois", "Chattr"})
        bot.session.requestCommandSyntax(command);
    QTRY_COMPARE(bot.sent, QList<QByteArray>{".help chattr\r"});
    bot.feed("No help available on that.\r\n");
    QTRY_COMPARE(bot.sent, (QList<QByteArray>{".help chattr\r", ".help whois\r"}));
    QTest::qWait(200);
    QCOMPARE(bot.sent.size(), 2);
}

// A request still waiting when the user sends a line never leaves: behind ".su" the bot would
// take it for the password.
void TestCommandSyntax::sentLineDropsWaitingRequests()
{
    Harness bot;
    bot.logIn();
    bot.session.requestCommandSyntax("chattr");
    bot.session.requestCommandSyntax("whois");
    QTRY_COMPARE(bot.sent, QList<QByteArray>{".help chattr\r"});
    bot.session.sendLine(".su tester2");
    bot.feed(ChattrHelp);
    QTest::qWait(300);
    QCOMPARE(bot.sent, (QList<QByteArray>{".help chattr\r", ".su tester2\r"}));
    bot.session.requestCommandSyntax("whois");
    QTRY_COMPARE(bot.count(".help whois"), 1);
}

// A reply that does not start in time is given up and not kept: the next request asks again.
// The gap alone does not end the wait for its first line.
void TestCommandSyntax::replyThatNeverComes()
{
    Harness bot;
    bot.session.setWhomTimeoutMs(400);
    bot.logIn();
    QSignalSpy read(&bot.session, &PartyLineSession::commandSyntaxRead);
    bot.session.requestCommandSyntax("chattr");
    QTRY_COMPARE(bot.count(".help chattr"), 1);
    QTest::qWait(200);
    bot.session.requestCommandSyntax("chattr");
    bot.feed("*** bob joined the party line.\r\n");
    QTest::qWait(400);
    QCOMPARE(bot.count(".help chattr"), 1);
    QCOMPARE(read.size(), 0);

    bot.session.requestCommandSyntax("chattr");
    QTRY_COMPARE(bot.count(".help chattr"), 2);
    bot.feed(ChattrHelp);
    QCOMPARE(bot.session.commandSyntax("chattr"), ChattrSyntax);
    QCOMPARE(bot.events, QList<QByteArray>{"N:*** bob joined the party line."});
}

// No question during the login, nor while a quiet .whom or .bottree is awaited; the quiet .bots
// waits for a help reply being read.
void TestCommandSyntax::waitsForOtherQuietReplies()
{
    Harness bot;
    bot.session.setHelpGapMs(300);
    bot.session.connectionOpened();
    bot.session.requestCommandSyntax("chattr");
    bot.feed(Greeting + PasswordPrompt + OwnJoin + Whom);
    QTest::qWait(300);
    QCOMPARE(bot.count(".help chattr"), 0); // the login's .bottree is awaited
    bot.feed("No bots linked.\r\n");
    QTRY_COMPARE(bot.count(".help chattr"), 1);

    bot.sent.clear();
    bot.events.clear();
    bot.feed("[13:17:48] Unlinked from: Leaf (Leaf) (lost 1 bot and 1 user).\r\n");
    QTRY_COMPARE(bot.count(".whom"), 1);
    QTRY_COMPARE(bot.count(".bottree"), 1);
    bot.session.requestCommandSyntax("whois");
    // The replies come in the order asked: the .whom's right behind the help's.
    bot.feed(ChattrHelp + Whom);
    QCOMPARE(bot.session.commandSyntax("chattr"), ChattrSyntax);
    QTest::qWait(500);
    QCOMPARE(bot.count(".help whois"), 0);
    bot.feed("No bots linked.\r\n");
    QTRY_COMPARE(bot.count(".help whois"), 1);

    bot.session.setBotnetPollMs(50);
    bot.feed("###  whois <handle>\r\n");
    QTest::qWait(200);
    QCOMPARE(bot.count(".bots"), 0);
    QTRY_COMPARE(bot.count(".bots"), 1);
    QCOMPARE(bot.events, QList<QByteArray>{"N:[13:17:48] Unlinked from: Leaf (Leaf) (lost 1 bot and 1 user)."});
}

// The reply is over once no line came for the gap: a line of its body's form after that is shown.
void TestCommandSyntax::lineAfterTheGapIsShown()
{
    Harness bot;
    bot.logIn();
    bot.session.requestCommandSyntax("chattr");
    QTRY_COMPARE(bot.count(".help chattr"), 1);
    bot.feed(ChattrHelp);
    QTest::qWait(300);
    bot.feed("   an indented notice\r\nSee also: the notice\r\n");
    QCOMPARE(bot.events, (QList<QByteArray>{"N:   an indented notice", "N:See also: the notice"}));
}

// What was read is kept for the connection only: after a reconnection the bot is asked again.
void TestCommandSyntax::closedConnectionForgets()
{
    Harness bot;
    bot.logIn();
    bot.session.requestCommandSyntax("chattr");
    QTRY_COMPARE(bot.count(".help chattr"), 1);
    bot.feed(ChattrHelp);
    bot.session.requestCommandSyntax("whois");
    bot.session.connectionClosed();
    QCOMPARE(bot.session.commandSyntax("chattr"), QByteArray());
    QTest::qWait(200);
    QCOMPARE(bot.count(".help whois"), 0);

    bot.logIn();
    bot.session.requestCommandSyntax("chattr");
    QTRY_COMPARE(bot.count(".help chattr"), 1);
    QCOMPARE(bot.sent, QList<QByteArray>{".help chattr\r"});
}

QTEST_GUILESS_MAIN(TestCommandSyntax)
#include "tst_commandsyntax.moc"
