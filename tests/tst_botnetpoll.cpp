#include "core/BotProfiles.h"
#include "session/BotnetTree.h"
#include "session/PartyLineModel.h"
#include "session/PartyLineSession.h"
#include "support/RecordedSession.h"
#include "support/ScriptedLogin.h"

#include <QSignalSpy>
#include <QTest>

// The quiet ".bots" that tells a user without link notices that the botnet changed shape: it
// leaves once per interval after the login, its reply is shown nowhere, and only a changed set
// of bots brings a quiet ".whom" and ".bottree".
namespace {
using ScriptedLogin::Greeting;
using ScriptedLogin::PasswordPrompt;
const QByteArray OwnJoin("*** alice joined the party line.\r\n");
const QByteArray LinkedWhom(" Nick        Bot        Host\r\n"
                            "----------   ---------  --------------------\r\n"
                            " alice       Hub        telnet@localhost\r\n"
                            " bob         Leaf       telnet@localhost\r\n"
                            "Total users: 2\r\n");
const QByteArray SplitWhom(" Nick        Bot        Host\r\n"
                           "----------   ---------  --------------------\r\n"
                           " alice       Hub        telnet@localhost\r\n"
                           "Total users: 1\r\n");
const QByteArray Dashes(48, '-');
// A .bottree reply with the leaves below the hub.
QByteArray treeReply(const QList<QByteArray>& leaves)
{
    if (leaves.isEmpty())
        return "No bots linked.\r\n";
    QByteArray reply = "- Link    = Encrypted link    + Userfile Sharing\r\n" + Dashes + "\r\nHub\r\n";
    for (const QByteArray& leaf : leaves)
        reply += (leaf == leaves.last() ? "  `--" : "  |--") + leaf + "\r\n";
    return reply + Dashes + "\r\nAverage hops: 1.0, total bots: " + QByteArray::number(leaves.size() + 1) + "\r\n";
}
const QByteArray LinkedTree = treeReply({"Leaf"});
const QByteArray LinkedBots("Bots: Hub, Leaf\r\nTotal: 2\r\n");

// A session of the plain user alice on the bot "Hub", wired to recorders, polling every 100 ms.
class Harness : public RecordedSession
{
public:
    Harness() : RecordedSession("[Hub]\nIP=127.0.0.1\nPORT=3333\nUSERNAME=alice\nUSERPASS=alicepw\n", 50)
    {
        session.setBotnetPollMs(100);
    }

    // A whole login with the leaf linked, its .bottree answered; then the recorders start empty.
    void logIn()
    {
        session.connectionOpened();
        feed(Greeting + PasswordPrompt + OwnJoin + LinkedWhom + LinkedTree);
        sent.clear();
        events.clear();
    }
};
} // namespace

class TestBotnetPoll : public QObject
{
    Q_OBJECT

private slots:
    void changedBotsResync_data();
    void changedBotsResync();
    void waitsForLoginAndQuietReplies();
    void waitsForADeferredBottree();
    void replyThatNeverComes();
    void waitsWhileTheBotAsksASecret();
    void closedConnectionSendsNoMore();
};

void TestBotnetPoll::changedBotsResync_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QList<QByteArray>>("leaves");

    const QList<QByteArray> leaf{"Leaf"};
    QTest::addRow("same bots") << LinkedBots << false << leaf;
    QTest::addRow("other case") << QByteArray("Bots: hub, LEAF\r\nTotal: 2\r\n") << false << leaf;
    QTest::addRow("leaf gone") << QByteArray("No bots linked.\r\n") << true << QList<QByteArray>{};
    QTest::addRow("leaf gone, another linked")
        << QByteArray("Bots: Hub, Twig\r\nTotal: 2\r\n") << true << QList<QByteArray>{"Twig"};
    QTest::addRow("one more, over two lines")
        << QByteArray("Bots: Hub, Leaf\r\nBots: Twig\r\nTotal: 3\r\n") << true << QList<QByteArray>{"Leaf", "Twig"};
}

// The login's .bottree sets what the first reply is compared with; a change brings one quiet
// .whom and one .bottree, and the list follows the .whom reply.
void TestBotnetPoll::changedBotsResync()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, changed);
    QFETCH(QList<QByteArray>, leaves);

    Harness bot;
    bot.logIn();
    QTRY_COMPARE(bot.sent, QList<QByteArray>{".bots\r"});
    bot.feed(reply);
    QTest::qWait(50);
    QCOMPARE(bot.count(".whom"), changed ? 1 : 0);
    QCOMPARE(bot.count(".bottree"), changed ? 1 : 0);
    if (changed) {
        bot.feed(SplitWhom + treeReply(leaves));
        QCOMPARE(bot.session.botnet().bots().size(), leaves.size() + 1);
        QCOMPARE(bot.model.users().keys(), QList<QByteArray>{"alice@Hub"});
        QCOMPARE(bot.model.userCount(), 1);
    }
    // The next reply, the same again, is compared with the tree that followed.
    const int polls = bot.count(".bots");
    QTRY_COMPARE(bot.count(".bots"), polls + 1);
    bot.feed(reply);
    QTest::qWait(50);
    QCOMPARE(bot.count(".whom"), changed ? 1 : 0);
    QCOMPARE(bot.count(".bottree"), changed ? 1 : 0);
    QCOMPARE(bot.events, QList<QByteArray>{});
}

// No .bots during the login, nor while a quiet .bottree or .whom is awaited.
void TestBotnetPoll::waitsForLoginAndQuietReplies()
{
    Harness bot;
    bot.session.connectionOpened();
    bot.feed(Greeting + PasswordPrompt + OwnJoin);
    QTest::qWait(300);
    QCOMPARE(bot.count(".bots"), 0);

    bot.feed(LinkedWhom);
    QTest::qWait(300);
    QCOMPARE(bot.count(".bots"), 0); // the login's .bottree is awaited
    bot.feed(LinkedTree);
    QTRY_COMPARE(bot.count(".bots"), 1);
    bot.feed(LinkedBots);

    bot.sent.clear();
    bot.feed("[13:17:48] Unlinked from: Leaf (Leaf) (lost 1 bot and 1 user).\r\n");
    QTRY_COMPARE(bot.count(".whom"), 1);
    bot.feed("No bots linked.\r\n"); // the .bottree's reply; the .whom's is still awaited
    QTest::qWait(300);
    QCOMPARE(bot.count(".bots"), 0);
    bot.feed(SplitWhom);
    QTRY_COMPARE(bot.count(".bots"), 1);
}

// A .bottree held back by its interval leaves before the next .bots, not amid its reply.
void TestBotnetPoll::waitsForADeferredBottree()
{
    Harness bot;
    bot.session.setResyncIntervalMs(1500);
    bot.logIn();
    QTRY_COMPARE(bot.count(".bots"), 1);
    bot.feed(LinkedBots);
    QTRY_COMPARE(bot.count(".bots"), 2);
    bot.feed("No bots linked.\r\n");
    QCOMPARE(bot.count(".whom"), 1);
    QCOMPARE(bot.count(".bottree"), 0);
    bot.feed(SplitWhom);
    QTRY_COMPARE_WITH_TIMEOUT(bot.count(".bottree"), 1, 3000);
    QCOMPARE(bot.count(".bots"), 2);
    bot.feed("No bots linked.\r\n");
    QCOMPARE(bot.session.botnet().bots().size(), 1);
    QTRY_COMPARE(bot.count(".bots"), 3);
}

// A reply given up does not stop the poll, and keeps the set compared with.
void TestBotnetPoll::replyThatNeverComes()
{
    Harness bot;
    bot.session.setWhomTimeoutMs(200);
    bot.logIn();
    QTRY_COMPARE(bot.count(".bots"), 1);
    bot.feed(LinkedBots);
    QTRY_COMPARE(bot.count(".bots"), 2);
    QTRY_COMPARE(bot.count(".bots"), 3);
    bot.feed(LinkedBots);
    QTest::qWait(50);
    QCOMPARE(bot.count(".whom"), 0);
    QCOMPARE(bot.events, QList<QByteArray>{});
}

// The bot takes the next line it reads for the secret it asked (".su", ".chpass"): no .bots
// leaves until it has it.
void TestBotnetPoll::waitsWhileTheBotAsksASecret()
{
    Harness bot;
    bot.logIn();
    QTRY_COMPARE(bot.count(".bots"), 1);
    bot.feed(LinkedBots);
    QSignalSpy secret(&bot.session, &PartyLineSession::secretInputChanged);
    bot.feed("Enter password for tester2\xff\xfb\x01\r\n");
    QCOMPARE(secret.count(), 1);
    QTest::qWait(400);
    QCOMPARE(bot.count(".bots"), 1);
    bot.session.sendLine("secret");
    bot.feed("\xff\xfc\x01Password accepted.\r\n");
    QTRY_COMPARE(bot.count(".bots"), 2);
    QCOMPARE(bot.sent.indexOf("secret\r"), bot.sent.indexOf(".bots\r", 1) - 1);
}

void TestBotnetPoll::closedConnectionSendsNoMore()
{
    Harness bot;
    bot.logIn();
    QTRY_COMPARE(bot.count(".bots"), 1);
    bot.session.connectionClosed();
    QTest::qWait(400);
    QCOMPARE(bot.sent, QList<QByteArray>{".bots\r"});
}

QTEST_GUILESS_MAIN(TestBotnetPoll)
#include "tst_botnetpoll.moc"
