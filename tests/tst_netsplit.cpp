#include "core/BotProfiles.h"
#include "session/BotnetTree.h"
#include "session/PartyLineModel.h"
#include "session/PartyLineSession.h"
#include "support/RecordedSession.h"
#include "support/ScriptedLogin.h"

#include <QSignalSpy>
#include <QTest>

// The user list across botnet splits and links: the bot reports the split or link but no
// departure or join of the users behind the other bot, so the client asks ".whom" without
// showing it and takes the list and the count from the reply.
namespace {
using ScriptedLogin::Greeting;
using ScriptedLogin::PasswordPrompt;
const QByteArray OwnJoin("*** carol joined the party line.\r\n");
// The login's reply, with the leaf linked.
const QByteArray LinkedWhom(" Nick        Bot        Host\r\n"
                            "----------   ---------  --------------------\r\n"
                            "*tester      Hub        telnet@localhost\r\n"
                            "+carol       Hub        telnet@localhost\r\n"
                            " alice       Hub        telnet@localhost\r\n"
                            " bob         Leaf       telnet@localhost\r\n"
                            " MyUserName  Leaf       telnet@localhost\r\n"
                            "Total users: 5\r\n");
const QByteArray Unlinked("[13:17:48] Unlinked from: Leaf (Leaf) (lost 1 bot and 2 users).\r\n");
const QByteArray OwnEcho("[13:17:51] #carol# whom \r\n");
// The reply after the split; alice is away.
const QByteArray SplitWhom(" Nick        Bot        Host\r\n"
                           "----------   ---------  --------------------\r\n"
                           " alice       Hub        telnet@localhost [idle 6m]\r\n"
                           "   AWAY: lunch\r\n"
                           "*tester      Hub        telnet@localhost\r\n"
                           "+carol       Hub        telnet@localhost\r\n"
                           "Total users: 3\r\n");
const QList<QByteArray> SplitKeys{"alice@Hub", "tester@Hub", "carol@Hub"};

// A session of the master carol on the bot "Hub", wired to recorders, with short time limits.
class Harness : public RecordedSession
{
public:
    explicit Harness(int resyncIntervalMs = 300)
        : RecordedSession("[Hub]\nIP=127.0.0.1\nPORT=3333\nUSERNAME=carol\nUSERPASS=carolpw\n", resyncIntervalMs)
    {
    }

    // A whole login with the leaf linked; then the recorders start empty.
    void logIn()
    {
        session.connectionOpened();
        feed(Greeting + PasswordPrompt + OwnJoin + LinkedWhom);
        sent.clear();
        events.clear();
    }

    int whomsSent() const { return count(".whom"); }
};
} // namespace

class TestNetsplit : public QObject
{
    Q_OBJECT

private slots:
    void linkNotices_data();
    void linkNotices();
    void burstGivesOneWhomAndOneMore();
    void replyReplacesListAndCount_data();
    void replyReplacesListAndCount();
    void linesBeforeAndAmidTheReply();
    void typedWhomStillShows();
    void replyThatNeverComes();
    void whomIsPaced();
    void closedConnectionSendsNoMore();
    void botnetFollowsLinkNotices();
};

void TestNetsplit::linkNotices_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("resyncs");

    // As recorded from Eggdrop 1.8.4 (tests/data/eggdrop-netsplit.lines.txt).
    QTest::addRow("unlinked, console") << QByteArray(Unlinked) << true;
    QTest::addRow("unlinked, to who unlinked")
        << QByteArray("Unlinked from: Leaf (Leaf) (lost 1 bot and 2 users).\r\n") << true;
    QTest::addRow("linked") << QByteArray("[13:17:54] Linked to Leaf.\r\n") << true;
    QTest::addRow("linked, time without seconds") << QByteArray("[13:17] Linked to Leaf.\r\n") << true;
    QTest::addRow("lost bot") << QByteArray("[13:19:34] Lost bot: Leaf (lost 1 bot and 2 users).\r\n") << true;
    QTest::addRow("disconnected") << QByteArray(
                                         "[13:23:27] Disconnected from: Leaf. No reason (lost 1 bot and 1 user).\r\n")
                                  << true;
    QTest::addRow("raw mode line feed") << QByteArray("[13:17:54] Linked to Leaf.\n") << true;
    QTest::addRow("many bots and users") << QByteArray("[13:19:34] Lost bot: Leaf (lost 3 bots and 12 users).\r\n")
                                         << true;

    // The same words elsewhere.
    QTest::addRow("chat") << QByteArray("<bob> Linked to Leaf.\r\n") << false;
    QTest::addRow("chat from a linked bot")
        << QByteArray("<bob@Leaf> Unlinked from: Leaf (Leaf) (lost 1 bot and 2 users).\r\n") << false;
    QTest::addRow("action") << QByteArray("* bob Lost bot: Leaf (lost 1 bot and 2 users).\r\n") << false;
    QTest::addRow("owners' chat") << QByteArray("-bob-> Linked to Leaf.\r\n") << false;
    QTest::addRow("words before") << QByteArray("Note: Linked to Leaf.\r\n") << false;
    QTest::addRow("words after") << QByteArray("[13:17:54] Linked to Leaf. Not really\r\n") << false;
    QTest::addRow("no full stop") << QByteArray("[13:17:54] Linked to Leaf\r\n") << false;
    QTest::addRow("no count") << QByteArray("[13:19:34] Lost bot: Leaf\r\n") << false;
    QTest::addRow("linking") << QByteArray("[13:17:54] Linking to Leaf at 127.0.0.1:42612 ...\r\n") << false;
    QTest::addRow("breaking link") << QByteArray("Breaking link with Leaf.\r\n") << false;
    QTest::addRow("command echo") << QByteArray("[13:17:54] #tester# link Leaf\r\n") << false;
    QTest::addRow("join") << QByteArray("*** (Leaf) bob has joined the party line.\r\n") << false;
    QTest::addRow("terminated") << QByteArray("[13:23:27] (Leaf) ACK, I've been terminated!\r\n") << false;
}

void TestNetsplit::linkNotices()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, resyncs);

    Harness bot;
    bot.logIn();
    bot.feed(line);

    QCOMPARE(bot.whomsSent(), resyncs ? 1 : 0);
    // The notice itself shows as before.
    QCOMPARE(bot.events.size(), 1);
}

// However many notices come, one .whom leaves at once and, for those during the interval, one
// more at its end.
void TestNetsplit::burstGivesOneWhomAndOneMore()
{
    Harness bot;
    bot.logIn();
    bot.feed(Unlinked + "Unlinked from: Leaf (Leaf) (lost 1 bot and 2 users).\r\n" +
             "[13:17:49] Lost bot: Leaf (lost 1 bot and 2 users).\r\n");
    QCOMPARE(bot.sent, QList<QByteArray>{".whom\r"});

    bot.feed(OwnEcho + SplitWhom);
    bot.feed("[13:17:54] Linked to Leaf.\r\n[13:17:54] Linked to Leaf.\r\n");
    QCOMPARE(bot.whomsSent(), 1);

    QTRY_COMPARE(bot.whomsSent(), 2);
    bot.feed(OwnEcho + LinkedWhom);
    // The link notices ask for the tree of bots too; of .whom lines no third one leaves.
    QTest::qWait(600);
    QCOMPARE(bot.whomsSent(), 2);
    QCOMPARE(bot.model.userCount(), 5);
}

void TestNetsplit::replyReplacesListAndCount_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("readSize");

    QTest::addRow("master") << OwnEcho + SplitWhom << 0;
    QTest::addRow("plain user, no echo") << SplitWhom << 0;
    QTest::addRow("raw mode") << QByteArray(OwnEcho + SplitWhom).replace("\r\n", "\n") << 0;
    QTest::addRow("one byte a read") << OwnEcho + SplitWhom << 1;
}

void TestNetsplit::replyReplacesListAndCount()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, readSize);

    Harness bot;
    bot.logIn();
    QCOMPARE(bot.model.userCount(), 5);
    bot.feed(Unlinked);
    bot.events.clear();
    if (readSize == 0) {
        bot.feed(reply);
    } else {
        for (qsizetype at = 0; at < reply.size(); at += readSize)
            bot.feed(reply.mid(at, readSize));
    }

    QCOMPARE(bot.model.users().keys(), SplitKeys);
    QCOMPARE(bot.model.userCount(), 3);
    QCOMPARE(bot.model.awayList(), QList<QByteArray>{"alice@Hub"});
    // Nothing of the reply shows, not even after the line pause.
    QTest::qWait(150);
    QCOMPARE(bot.events, QList<QByteArray>{});
}

// Lines before the reply are handled as usual and the reply, newer, decides; a join amid the
// reply counts where it stands among the reply's users.
void TestNetsplit::linesBeforeAndAmidTheReply()
{
    Harness bot;
    bot.logIn();
    bot.feed(Unlinked);
    bot.events.clear();

    bot.feed("<alice> still here?\r\n*** dan joined the party line.\r\n");
    QCOMPARE(bot.model.userCount(), 6);
    bot.feed(OwnEcho + " Nick        Bot        Host\r\n"
                       "----------   ---------  --------------------\r\n"
                       " alice       Hub        telnet@localhost\r\n"
                       "*** erin joined the party line.\r\n"
                       "*tester      Hub        telnet@localhost\r\n"
                       "*** alice left the party line.\r\n"
                       "+carol       Hub        telnet@localhost\r\n"
                       "Total users: 3\r\n");

    QCOMPARE(bot.model.users().keys(), (QList<QByteArray>{"erin@Hub", "tester@Hub", "carol@Hub"}));
    QCOMPARE(bot.model.userCount(), 3);
    QCOMPARE(bot.events, (QList<QByteArray>{"D:<alice> still here?\r", "N:*** dan joined the party line.",
                                            "N:*** erin joined the party line.", "N:*** alice left the party line."}));
}

// A .whom the user types shows whole and leaves the list to the notices; another master's
// echo is not taken for this user's.
void TestNetsplit::typedWhomStillShows()
{
    Harness bot;
    bot.logIn();
    bot.session.sendLine(".whom");
    bot.feed("[13:17:50] #tester# whom \r\n" + OwnEcho + SplitWhom);

    QCOMPARE(bot.model.userCount(), 5);
    QCOMPARE(bot.events.size(), 9);
    QCOMPARE(bot.events.first(), QByteArray("N:[13:17:50] #tester# whom "));
    QCOMPARE(bot.events.last(), QByteArray("N:Total users: 3"));
}

// Without a reply the list stays, nothing waits for ever, a late reply shows, and the next
// notice asks again.
void TestNetsplit::replyThatNeverComes()
{
    Harness bot;
    bot.session.setWhomTimeoutMs(100);
    bot.logIn();
    bot.feed(Unlinked);
    bot.feed(OwnEcho + " Nick        Bot        Host\r\n");
    QTest::qWait(400);

    bot.feed(" bob         Leaf       telnet@localhost\r\nTotal users: 1\r\n");
    QCOMPARE(bot.model.userCount(), 5);
    QCOMPARE(bot.events.last(), QByteArray("N:Total users: 1"));

    bot.feed(Unlinked);
    QCOMPARE(bot.whomsSent(), 2);
    bot.feed(SplitWhom);
    QCOMPARE(bot.model.users().keys(), SplitKeys);
}

void TestNetsplit::whomIsPaced()
{
    Harness bot;
    bot.logIn();
    bot.session.setSendLimit(1, 300);
    QTest::qWait(350); // the login's lines are out of the window
    bot.session.sendLine("hello");
    bot.feed(Unlinked);
    QCOMPARE(bot.sent, QList<QByteArray>{"hello\r"});
    QTRY_COMPARE(bot.sent, (QList<QByteArray>{"hello\r", ".whom\r"}));
}

void TestNetsplit::closedConnectionSendsNoMore()
{
    Harness bot;
    bot.logIn();
    bot.feed(Unlinked + Unlinked);
    bot.session.connectionClosed();
    QSignalSpy sends(&bot.session, &PartyLineSession::sendBytes);
    QVERIFY(!sends.wait(600));
    QCOMPARE(bot.whomsSent(), 1);
}

namespace {
QList<QByteArray> botNames(const BotnetTree& tree)
{
    QList<QByteArray> names;
    for (const BotnetTree::Bot& bot : tree.bots())
        names.append(bot.name);
    return names;
}
} // namespace

// The tree of linked bots: a quiet .bottree ends the login, its reply (Eggdrop 1.10's, with a
// master's echo) is read and shown nowhere, a link notice asks again, and a closed connection
// leaves no tree.
void TestNetsplit::botnetFollowsLinkNotices()
{
    const QByteArray dashes(48, '-');
    Harness bot;
    bot.session.connectionOpened();
    bot.feed(Greeting + PasswordPrompt + OwnJoin + LinkedWhom);
    QCOMPARE(bot.sent.last(), QByteArray(".bottree\r"));
    QSignalSpy changed(&bot.session, &PartyLineSession::botnetChanged);
    bot.events.clear();

    bot.feed("[13:17:46] #carol# bottree\r\n- Link    = Encrypted link    + Userfile Sharing\r\n" + dashes +
             "\r\nHub\r\n  `--Leaf\r\n" + dashes + "\r\nAverage hops: 1.0, total bots: 2\r\n<bob@Leaf> hi\r\n");
    QCOMPARE(bot.events, QList<QByteArray>{"D:<bob@Leaf> hi\r"});
    QCOMPARE(botNames(bot.session.botnet()), (QList<QByteArray>{"Hub", "Leaf"}));
    QCOMPARE(changed.size(), 1);

    bot.sent.clear();
    bot.feed(Unlinked);
    QTRY_COMPARE(bot.sent.count(".bottree\r"), 1);
    bot.feed("No bots linked.\r\n");
    QCOMPARE(botNames(bot.session.botnet()), QList<QByteArray>{"Hub"});
    QCOMPARE(bot.events.size(), 2); // the chat line and the unlink notice
    QVERIFY(!bot.session.botnetPending());

    bot.session.connectionClosed();
    QVERIFY(bot.session.botnet().isEmpty());
    QCOMPARE(changed.size(), 3);
}

QTEST_GUILESS_MAIN(TestNetsplit)
#include "tst_netsplit.moc"
