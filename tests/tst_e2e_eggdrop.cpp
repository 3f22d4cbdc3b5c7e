#include "session/BotnetTree.h"
#include "session/FormatCodes.h"
#include "support/EggdropBot.h"
#include "support/PartyLineUser.h"
#include "support/SessionClient.h"

#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <memory>

// The end-to-end harness against real Eggdrop bots: every account logs in, the party line
// shows who is on, a leaf linked to the hub relays its users to the hub's party line, and the
// client's user list follows the leaf's users when the leaf is unlinked and linked again, for a
// master told of the link and the unlink and for a plain user who is not.
class TestE2eEggdrop : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void login_data();
    void login();
    void whomListsEveryoneOnTheParty();
    void leafRelaysItsPartyLineToTheHub();
    void userListFollowsUnlinkAndLink();
    void plainUserFollowsUnlinkAndLink();
    void syntaxLineIsTheBotsHelp();
    void cleanupTestCase();

private:
    std::unique_ptr<EggdropBot> m_hub;
};

void TestE2eEggdrop::initTestCase()
{
    m_hub = std::make_unique<EggdropBot>(QStringLiteral("Hub"));
    QVERIFY2(m_hub->isRunning(), qPrintable(m_hub->errorText()));
}

void TestE2eEggdrop::cleanupTestCase()
{
    m_hub.reset();
}

void TestE2eEggdrop::login_data()
{
    QTest::addColumn<QByteArray>("handle");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QByteArray>("expected");

    QTest::addRow("owner") << QByteArray("tester") << QByteArray("secret123")
                           << QByteArray("*** tester joined the party line.");
    QTest::addRow("first-run account") << QByteArray("MyUserName") << QByteArray("ChangeMe")
                                       << QByteArray("*** MyUserName joined the party line.");
    QTest::addRow("alice") << QByteArray("alice") << QByteArray("alicepw")
                           << QByteArray("*** alice joined the party line.");
    QTest::addRow("bob") << QByteArray("bob") << QByteArray("bobpw") << QByteArray("*** bob joined the party line.");
    QTest::addRow("master") << QByteArray("carol") << QByteArray("carolpw")
                            << QByteArray("*** carol joined the party line.");
    QTest::addRow("wrong password") << QByteArray("tester") << QByteArray("wrong")
                                    << QByteArray("Negative on that, Houston.");
    QTest::addRow("unknown handle") << QByteArray("nobody") << QByteArray("secret123")
                                    << QByteArray("You don't have access.");
}

void TestE2eEggdrop::login()
{
    QFETCH(QByteArray, handle);
    QFETCH(QByteArray, password);
    QFETCH(QByteArray, expected);

    const QByteArray received = m_hub->loginAndRun(handle, password);

    QVERIFY2(received.contains(expected), received.constData());
    QVERIFY(!received.contains('\xff')); // telnet commands are taken out
}

void TestE2eEggdrop::whomListsEveryoneOnTheParty()
{
    PartyLineUser firstRunUser(m_hub->port());
    QVERIFY(firstRunUser.login("MyUserName", "ChangeMe"));

    const QString reply = QString::fromUtf8(m_hub->loginAndRun("tester", "secret123", {".whom"}));

    // The first column marks the owner with "*" and a plain user with a space.
    const QString bot = QRegularExpression::escape(m_hub->botName());
    QVERIFY2(reply.contains(QRegularExpression("^\\*tester +" + bot + " ", QRegularExpression::MultilineOption)),
             qPrintable(reply));
    QVERIFY2(reply.contains(QRegularExpression("^ MyUserName +" + bot + " ", QRegularExpression::MultilineOption)),
             qPrintable(reply));
    QVERIFY2(reply.contains("Total users: "), qPrintable(reply));
}

void TestE2eEggdrop::leafRelaysItsPartyLineToTheHub()
{
    const EggdropBot leaf(QStringLiteral("Leaf"), *m_hub);
    QVERIFY2(leaf.isRunning(), qPrintable(leaf.errorText()));

    PartyLineUser watcher(m_hub->port());
    QVERIFY(watcher.login("tester", "secret123"));
    const QByteArray tree = watcher.run({".bottree"});
    QVERIFY2(tree.contains("`--" + leaf.botName().toUtf8()), tree.constData());

    PartyLineUser alice(leaf.port());
    QVERIFY(alice.login("alice", "alicepw"));
    QVERIFY2(watcher.waitFor("*** (Leaf) alice has joined the party line."), watcher.received().constData());

    alice.run({"hello from the leaf"});
    QVERIFY2(watcher.waitFor("<alice@Leaf> hello from the leaf"), watcher.received().constData());
}

namespace {
// What the bot's .whom says: the users as sorted nick@bot keys, and its total.
struct BotWhom
{
    QString reply;
    QStringList users;
    int total = -1;
};

BotWhom askWhom(PartyLineUser& asker)
{
    const QString reply = QString::fromUtf8(asker.run({".whom"}));
    static const QRegularExpression userLine(QStringLiteral(R"(^[ *+%@^](\S+) +(\S+) +\S+)"),
                                             QRegularExpression::MultilineOption);
    static const QRegularExpression totalLine(QStringLiteral(R"(^Total users: (\d+))"),
                                              QRegularExpression::MultilineOption);
    BotWhom whom;
    whom.reply = reply;
    const qsizetype rule = reply.indexOf(QStringLiteral("\n---"));
    for (auto match = userLine.globalMatch(reply, rule < 0 ? 0 : rule); match.hasNext();) {
        const QRegularExpressionMatch user = match.next();
        whom.users.append(user.captured(1) + '@' + user.captured(2));
    }
    whom.users.sort();
    const QRegularExpressionMatch total = totalLine.match(reply);
    if (total.hasMatch())
        whom.total = total.captured(1).toInt();
    return whom;
}
// Asks the bot for its .whom and tells whether the client's list and count are the same.
bool listsAgree(SessionClient& client, PartyLineUser& asker, BotWhom& whom)
{
    whom = askWhom(asker);
    return whom.total >= 0 && client.sortedUsers() == whom.users && client.model().userCount() == whom.total;
}
} // namespace

namespace {
bool botnetHas(SessionClient& client, const QByteArray& bot)
{
    const BotnetTree& tree = client.session().botnet();
    const int index = tree.indexOf(bot);
    return index > 0 && tree.bots().at(index).parent == 0;
}
} // namespace

// The bot reports neither the departure of the leaf's users at the unlink nor their return at the
// link; the client, logged in as a master on the hub, asks by itself.
void TestE2eEggdrop::userListFollowsUnlinkAndLink()
{
    // The hub still knows the leaf of the case before: this one has a name of its own.
    const EggdropBot leaf(QStringLiteral("Twig"), *m_hub);
    QVERIFY2(leaf.isRunning(), qPrintable(leaf.errorText()));
    // Without the hub flag the leaf stays unlinked until told, rather than link again at the next
    // minute. ".botattr" refuses a linked bot; the test bot's owner may run Tcl.
    const QByteArray attributes = leaf.loginAndRun("tester", "secret123", {".tcl botattr Hub -h", ".quit"});
    QVERIFY2(attributes.contains("Tcl: -"), attributes.constData());

    PartyLineUser owner(m_hub->port());
    QVERIFY(owner.login("tester", "secret123"));
    PartyLineUser alice(leaf.port());
    QVERIFY(alice.login("alice", "alicepw"));
    PartyLineUser bob(leaf.port());
    QVERIFY(bob.login("bob", "bobpw"));
    QVERIFY(owner.waitFor("*** (Twig) bob has joined the party line."));

    SessionClient client(m_hub->port(), "carol", "carolpw");
    QVERIFY(client.logIn());
    BotWhom whom = askWhom(owner);
    QVERIFY2(whom.total == 4, qPrintable(whom.reply));
    QCOMPARE(client.sortedUsers(), whom.users);
    QCOMPARE(client.model().userCount(), whom.total);
    // The tree of the quiet .bottree: the hub at the root, the leaf below it.
    QTRY_VERIFY(botnetHas(client, "Twig"));
    QCOMPARE(client.session().botnet().bots().first().name, m_hub->botName().toUtf8());

    // Even so the leaf was seen linked again at once after some unlinks; whatever the bot lists
    // then, the client must list the same.
    owner.run({".unlink Twig"});
    QVERIFY(owner.waitFor("Unlinked from: Twig"));
    QTRY_VERIFY2_WITH_TIMEOUT(listsAgree(client, owner, whom), qPrintable(whom.reply), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(!botnetHas(client, "Twig"), 15000);

    owner.run({".link Twig"});
    QVERIFY(owner.waitFor("Linked to Twig."));
    QTRY_VERIFY2_WITH_TIMEOUT(listsAgree(client, owner, whom), qPrintable(whom.reply), 15000);
    QCOMPARE(whom.total, 4);
    QTRY_VERIFY_WITH_TIMEOUT(botnetHas(client, "Twig"), 15000);

    // Of the client's own .whom replies only the login's showed, and no .bottree reply at all.
    const auto shownReplies = std::count_if(client.notices().cbegin(), client.notices().cend(),
                                            [](const QByteArray& notice) { return notice.startsWith("Total users:"); });
    const auto shownEchoes = std::count_if(client.notices().cbegin(), client.notices().cend(),
                                           [](const QByteArray& notice) { return notice.endsWith("#carol# whom "); });
    QCOMPARE(shownReplies, 1);
    QCOMPARE(shownEchoes, 1);
    for (const QByteArray& notice : client.notices())
        QVERIFY2(!notice.contains("total bots:") && !notice.contains("bottree") && !notice.contains("`--"),
                 notice.constData());
}

// A plain user sees no notice of the unlink or the link; the client's quiet .bots tells it.
void TestE2eEggdrop::plainUserFollowsUnlinkAndLink()
{
    // The hub still knows the leaves of the cases before: this one has a name of its own.
    const EggdropBot leaf(QStringLiteral("Sprig"), *m_hub);
    QVERIFY2(leaf.isRunning(), qPrintable(leaf.errorText()));
    const QByteArray attributes = leaf.loginAndRun("tester", "secret123", {".tcl botattr Hub -h", ".quit"});
    QVERIFY2(attributes.contains("Tcl: -"), attributes.constData());

    PartyLineUser owner(m_hub->port());
    QVERIFY(owner.login("tester", "secret123"));
    PartyLineUser alice(leaf.port());
    QVERIFY(alice.login("alice", "alicepw"));
    QVERIFY(owner.waitFor("*** (Sprig) alice has joined the party line."));

    SessionClient client(m_hub->port(), "MyUserName", "ChangeMe");
    client.session().setBotnetPollMs(1000);
    QVERIFY(client.logIn());
    QTRY_VERIFY_WITH_TIMEOUT(botnetHas(client, "Sprig"), 15000);
    QVERIFY(client.sortedUsers().contains("alice@Sprig"));
    const qsizetype noticesOfLogin = client.notices().size();

    owner.run({".unlink Sprig"});
    QVERIFY(owner.waitFor("Unlinked from: Sprig"));
    QTRY_VERIFY_WITH_TIMEOUT(!botnetHas(client, "Sprig"), 15000);
    BotWhom whom;
    QTRY_VERIFY2_WITH_TIMEOUT(listsAgree(client, owner, whom), qPrintable(whom.reply), 15000);
    QVERIFY(!client.sortedUsers().contains("alice@Sprig"));

    owner.run({".link Sprig"});
    QVERIFY(owner.waitFor("Linked to Sprig."));
    QTRY_VERIFY_WITH_TIMEOUT(botnetHas(client, "Sprig"), 15000);
    QTRY_VERIFY2_WITH_TIMEOUT(listsAgree(client, owner, whom), qPrintable(whom.reply), 15000);
    QVERIFY(client.sortedUsers().contains("alice@Sprig"));

    // The plain user was told of neither, and none of the quiet replies showed.
    for (const QByteArray& notice : client.notices().mid(noticesOfLogin))
        QVERIFY2(!notice.contains("Linked to") && !notice.contains("Unlinked from") && !notice.startsWith("Bots: ") &&
                     !notice.startsWith("Total: ") && !notice.contains("bots linked") &&
                     !notice.contains("total bots:") && !notice.startsWith("Total users:"),
                 notice.constData());
}

// The syntax the client reads from its quiet ".help chattr" is the first line of the help the
// bot shows when the command is typed, without its "###"; nothing of the quiet reply shows.
void TestE2eEggdrop::syntaxLineIsTheBotsHelp()
{
    PartyLineUser owner(m_hub->port());
    QVERIFY(owner.login("tester", "secret123"));
    QByteArray typed;
    for (const QByteArray& line : owner.run({".help chattr"}).split('\n')) {
        const QByteArray text = stripFormatting(line.trimmed()).text;
        if (text.startsWith("###")) {
            typed = text.mid(3).trimmed();
            break;
        }
    }
    QVERIFY2(typed.startsWith("chattr <handle>"), owner.received().constData());

    SessionClient client(m_hub->port(), "tester", "secret123");
    QVERIFY(client.logIn());
    const qsizetype noticesOfLogin = client.notices().size();
    client.session().requestCommandSyntax("chattr");
    QTRY_VERIFY_WITH_TIMEOUT(!client.session().commandSyntax("chattr").isEmpty(), 15000);
    QCOMPARE(client.session().commandSyntax("chattr"), typed);

    QTest::qWait(1000);
    for (const QByteArray& notice : client.notices().mid(noticesOfLogin))
        QVERIFY2(!notice.contains("chattr") && !notice.startsWith(' ') && !notice.startsWith("See also"),
                 notice.constData());
}

QTEST_GUILESS_MAIN(TestE2eEggdrop)
#include "tst_e2e_eggdrop.moc"
