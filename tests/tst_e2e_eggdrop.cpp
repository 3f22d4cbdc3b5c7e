#include "session/BotnetTree.h"
#include "session/CompletionSources.h"
#include "session/FormatCodes.h"
#include "session/InputCompletion.h"
#include "session/UsersByBotModel.h"
#include "support/EggdropBot.h"
#include "support/PartyLineUser.h"
#include "support/SessionClient.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <memory>

// The end-to-end harness against real Eggdrop bots: every account logs in, the party line
// shows who is on, a leaf linked to the hub relays its users to the hub's party line, and the
// client's user list follows the leaf's users when the leaf is unlinked and linked again, for a
// master told of the link and the unlink and for a plain user who is not. Tab completes the
// bots, handles and channels the bot has shown; a burst of typed lines among the client's quiet
// questions stays below the bot's flood limit.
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
    void botArgumentCompletesTheLinkedLeaf();
    void usersGroupUnderTheirBots();
    void handleArgumentCompletesOnlineAndNamedHandles();
    void channelArgumentCompletesListedChannels();
    void typedBurstAmongQuietQuestionsIsNotBooted();
    void syntaxLineIsTheBotsHelp();
    void cleanupTestCase();

private:
    // The leaf "Leaf", linked to the hub at its first use and kept for the cases after.
    const EggdropBot& linkedLeaf();

    std::unique_ptr<EggdropBot> m_hub;
    std::unique_ptr<EggdropBot> m_leaf;
};

void TestE2eEggdrop::initTestCase()
{
    m_hub = std::make_unique<EggdropBot>(QStringLiteral("Hub"));
    QVERIFY2(m_hub->isRunning(), qPrintable(m_hub->errorText()));
}

void TestE2eEggdrop::cleanupTestCase()
{
    m_leaf.reset();
    m_hub.reset();
}

const EggdropBot& TestE2eEggdrop::linkedLeaf()
{
    if (!m_leaf)
        m_leaf = std::make_unique<EggdropBot>(QStringLiteral("Leaf"), *m_hub);
    return *m_leaf;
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
    const EggdropBot& leaf = linkedLeaf();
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

namespace {
// The input line after one Tab at its end, completed from what the client knows now.
QString tabbed(SessionClient& client, const QString& text)
{
    InputCompletion completion;
    InputCompletion::Line line{text, int(text.size())};
    completion.press(line, InputCompletion::Direction::Forward, completionSources(client.session(), client.model()));
    return line.text;
}

bool noticeArrived(const SessionClient& client, const QByteArray& text)
{
    return std::any_of(client.notices().cbegin(), client.notices().cend(),
                       [&text](const QByteArray& notice) { return notice.contains(text); });
}
} // namespace

void TestE2eEggdrop::botArgumentCompletesTheLinkedLeaf()
{
    const EggdropBot& leaf = linkedLeaf();
    QVERIFY2(leaf.isRunning(), qPrintable(leaf.errorText()));

    SessionClient client(m_hub->port(), "tester", "secret123");
    QVERIFY(client.logIn());
    QTRY_VERIFY_WITH_TIMEOUT(botnetHas(client, "Leaf"), 15000);
    QCOMPARE(tabbed(client, ".link L"), ".link Leaf ");
}

// The user list grouped by bot: the hub's group first, with the user logged in there, then the
// leaf's, named as the tree names them, with the user who came in on the leaf.
void TestE2eEggdrop::usersGroupUnderTheirBots()
{
    const EggdropBot& leaf = linkedLeaf();
    QVERIFY2(leaf.isRunning(), qPrintable(leaf.errorText()));
    PartyLineUser alice(leaf.port());
    QVERIFY(alice.login("alice", "alicepw"));

    SessionClient client(m_hub->port(), "carol", "carolpw");
    QVERIFY(client.logIn());
    QTRY_VERIFY_WITH_TIMEOUT(botnetHas(client, "Leaf"), 15000);
    UsersByBotModel grouped;
    QList<QByteArray> order;
    for (const BotnetTree::Bot& bot : client.session().botnet().bots())
        order.append(bot.name);
    grouped.setBotOrder(order);
    grouped.setSourceModel(&client.model().users());
    QCOMPARE(grouped.rowCount(), 2);
    const QModelIndex hub = grouped.index(0, 0);
    const QModelIndex leafGroup = grouped.index(1, 0);
    QCOMPARE(grouped.botAt(hub), m_hub->botName());
    QCOMPARE(grouped.botAt(leafGroup), QStringLiteral("Leaf"));
    QStringList onHub;
    for (int row = 0; row < grouped.rowCount(hub); ++row)
        onHub.append(grouped.index(row, 0, hub).data().toString());
    QVERIFY2(onHub.contains("carol@" + m_hub->botName()), qPrintable(onHub.join(' ')));
    QCOMPARE(grouped.rowCount(leafGroup), 1);
    QCOMPARE(grouped.index(0, 0, leafGroup).data().toString(), QStringLiteral("alice@Leaf"));
    QCOMPARE(leafGroup.data().toString(), QStringLiteral("Leaf (1)"));
}

// Handles on the party line complete at once; one that is not completes once the bot has shown
// its user record.
void TestE2eEggdrop::handleArgumentCompletesOnlineAndNamedHandles()
{
    SessionClient client(m_hub->port(), "tester", "secret123");
    QVERIFY(client.logIn());
    QCOMPARE(tabbed(client, ".whois te"), ".whois tester ");
    QCOMPARE(tabbed(client, ".whois ca"), ".whois ca");

    client.bot().sendTypedLine(".whois carol");
    QTRY_COMPARE_WITH_TIMEOUT(tabbed(client, ".whois ca"), ".whois carol ", 10000);
}

// The bot joins no IRC server here; the owner adds channels. Only what the bot lists counts, not
// the console's echo of the command that named the channel.
void TestE2eEggdrop::channelArgumentCompletesListedChannels()
{
    SessionClient client(m_hub->port(), "tester", "secret123");
    QVERIFY(client.logIn());

    client.bot().sendTypedLine(".+chan #pellix");
    client.bot().sendTypedLine(".+chan #second");
    QTRY_VERIFY_WITH_TIMEOUT(noticeArrived(client, "#tester# +chan #second"), 10000);
    QCOMPARE(tabbed(client, ".chaninfo #"), ".chaninfo #");

    client.bot().sendTypedLine(".status");
    QTRY_COMPARE_WITH_TIMEOUT(tabbed(client, ".chaninfo #p"), ".chaninfo #pellix ", 10000);
    QCOMPARE(tabbed(client, ".console #s"), ".console #second ");
    QCOMPARE(client.session().namedChannels(), (QList<QByteArray>{"#pellix", "#second"}));

    client.bot().sendTypedLine(".-chan #pellix");
    client.bot().sendTypedLine(".-chan #second");
    client.bot().sendTypedLine(".+chan &third");
    client.bot().sendTypedLine(".console &third");
    QTRY_COMPARE_WITH_TIMEOUT(tabbed(client, ".chattr bob +o &"), ".chattr bob +o &third ", 10000);
    client.bot().sendTypedLine(".console *");
    client.bot().sendTypedLine(".-chan &third");
    QTRY_VERIFY_WITH_TIMEOUT(noticeArrived(client, "Channel &third removed from the bot."), 10000);
}

// The bot boots a user who sends more than three lines within a second (dcc-flood-thr, at its
// default in the test bots). Typed lines wait their turn with the client's quiet questions.
void TestE2eEggdrop::typedBurstAmongQuietQuestionsIsNotBooted()
{
    const EggdropBot& leaf = linkedLeaf();
    QVERIFY2(leaf.isRunning(), qPrintable(leaf.errorText()));

    PartyLineUser careless(m_hub->port());
    QVERIFY(careless.login("bob", "bobpw"));
    careless.sendAtOnce(QList<QByteArray>(8, "too fast"));
    QVERIFY2(careless.waitFor("*** FLOOD: Goodbye."), careless.received().constData());

    PartyLineUser owner(m_hub->port());
    QVERIFY(owner.login("tester", "secret123"));
    PartyLineUser listener(m_hub->port());
    QVERIFY(listener.login("alice", "alicepw"));
    SessionClient client(m_hub->port(), "tester", "secret123");
    client.session().setResyncIntervalMs(500);
    QVERIFY(client.logIn());

    QElapsedTimer clock;
    clock.start();
    QList<QByteArray> sent;
    QObject::connect(&client.session(), &PartyLineSession::sendBytes, &client.session(),
                     [&sent](const QByteArray& bytes) { sent.append(bytes); });
    constexpr int BurstLines = 20;
    int typed = 0;
    const auto type = [&client, &typed](int lines) {
        for (const int last = typed + lines; typed < last;)
            client.bot().sendTypedLine("burst line " + QByteArray::number(++typed));
    };
    // Each link notice brings a quiet .whom and .bottree, which queue among the typed lines.
    type(6);
    owner.sendAtOnce({".unlink Leaf"});
    QTRY_VERIFY_WITH_TIMEOUT(noticeArrived(client, "Unlinked from: Leaf"), 10000);
    type(7);
    owner.sendAtOnce({".link Leaf"});
    QTRY_VERIFY_WITH_TIMEOUT(noticeArrived(client, "Linked to Leaf."), 10000);
    type(BurstLines - typed);

    QVERIFY2(listener.waitFor("<tester> burst line " + QByteArray::number(BurstLines), 25000),
             listener.received().constData());
    QVERIFY2(clock.elapsed() < 30000, qPrintable(QString::number(clock.elapsed())));
    QList<QByteArray> heard;
    QList<QByteArray> burst;
    for (const QByteArray& line : listener.received().split('\n'))
        if (line.startsWith("<tester> "))
            heard.append(line.trimmed());
    for (int line = 1; line <= BurstLines; ++line)
        burst.append("<tester> burst line " + QByteArray::number(line));
    QCOMPARE(heard, burst);
    QVERIFY(!listener.received().contains("forcibly removed"));
    QVERIFY(client.bot().isOpen());
    for (const QByteArray& notice : client.notices())
        QVERIFY2(!notice.contains("FLOOD"), notice.constData());

    // Quiet questions left between the burst's first and last line.
    const auto first = std::find(sent.cbegin(), sent.cend(), QByteArray("burst line 1\r"));
    const auto last = std::find(sent.cbegin(), sent.cend(), "burst line " + QByteArray::number(BurstLines) + '\r');
    QVERIFY(first != sent.cend() && last != sent.cend());
    QVERIFY2(std::any_of(first, last, [](const QByteArray& line) { return line.startsWith('.'); }),
             sent.join('|').constData());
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
