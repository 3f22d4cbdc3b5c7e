#include "support/EggdropBot.h"
#include "support/PartyLineUser.h"

#include <QRegularExpression>
#include <QTest>
#include <memory>

// The end-to-end harness against real Eggdrop bots: every account logs in, the party line
// shows who is on, and a leaf linked to the hub relays its users to the hub's party line.
class TestE2eEggdrop : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void login_data();
    void login();
    void whomListsEveryoneOnTheParty();
    void leafRelaysItsPartyLineToTheHub();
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

QTEST_GUILESS_MAIN(TestE2eEggdrop)
#include "tst_e2e_eggdrop.moc"
