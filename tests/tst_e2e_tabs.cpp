// Three real Eggdrops at once, each in a tab of one window: a hub with its leaf, and a bot alone.

#include "session/BotSession.h"
#include "support/EggdropBot.h"
#include "support/PartyLineUser.h"
#include "support/ProgramFixture.h"
#include "ui/BotTab.h"
#include "ui/LineView.h"

#include <QTest>
#include <memory>

namespace {
QByteArray profile(const QByteArray& name, quint16 port, const QByteArray& user, const QByteArray& password)
{
    return "[" + name + "]\nNAME=" + name + "\nIP=127.0.0.1\nPORT=" + QByteArray::number(port) + "\nUSERNAME=" + user +
           "\nUSERPASS=" + password + "\nRECONNECTDROP=TRUE\n";
}
} // namespace

class TestE2eTabs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void threeBotsInThreeTabs();

private:
    MainWindow* mainWindow() const { return m_program->mainWindow(); }
    BotTab* tab(const QByteArray& profile) const { return mainWindow()->tabOf(profile); }
    BotSession::State state(const QByteArray& profile) const { return tab(profile)->botSession().state(); }
    QList<QByteArray> users(const QByteArray& profile) const
    {
        return tab(profile)->botSession().model().users().keys();
    }
    QString chat(const QByteArray& profile) const { return tab(profile)->partyLineView()->toPlainText(); }

    std::unique_ptr<EggdropBot> m_hub;
    std::unique_ptr<EggdropBot> m_leaf;
    std::unique_ptr<EggdropBot> m_lone;
    std::unique_ptr<ProgramFixture> m_program;
};

void TestE2eTabs::initTestCase()
{
    m_hub = std::make_unique<EggdropBot>(QStringLiteral("Hub"));
    QVERIFY2(m_hub->isRunning(), qPrintable(m_hub->errorText()));
    m_leaf = std::make_unique<EggdropBot>(QStringLiteral("Leaf"), *m_hub);
    QVERIFY2(m_leaf->isRunning(), qPrintable(m_leaf->errorText()));
    m_lone = std::make_unique<EggdropBot>(QStringLiteral("Lone"));
    QVERIFY2(m_lone->isRunning(), qPrintable(m_lone->errorText()));
}

void TestE2eTabs::cleanupTestCase()
{
    m_program.reset();
    m_lone.reset();
    m_leaf.reset();
    m_hub.reset();
}

// Each tab logs in to its own bot and shows that bot's party line only; the hub's tab lists the
// leaf's users, the lone bot's does not; unread counts and the title follow; a stopped bot's tab
// reconnects while the others stay on; closing a tab quits that bot only.
void TestE2eTabs::threeBotsInThreeTabs()
{
    m_program =
        std::make_unique<ProgramFixture>(m_hub->port(), "MyUserName",
                                         "RECONNECTDROP=TRUE\n" + profile("LEAF", m_leaf->port(), "alice", "alicepw") +
                                             profile("LONE", m_lone->port(), "bob", "bobpw"),
                                         "ChangeMe");
    QCOMPARE(m_program->program().connectProfiles({"PELLIX", "LEAF", "LONE"}), QStringList());
    QCOMPARE(mainWindow()->tabCount(), 3);
    for (const char* name : {"PELLIX", "LEAF", "LONE"})
        QTRY_COMPARE_WITH_TIMEOUT(int(state(name)), int(BotSession::State::Online), 20000);

    QTRY_VERIFY_WITH_TIMEOUT(users("PELLIX").contains("alice@Leaf"), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(users("LEAF").contains("MyUserName@Hub"), 15000);
    QCOMPARE(users("LONE"), QList<QByteArray>{"bob@Lone"});
    QVERIFY(!users("PELLIX").contains("bob@Lone"));

    // LONE in front: the hub's line reaches the two tabs behind, the lone bot's only its own.
    QCOMPARE(mainWindow()->openTab("LONE"), tab("LONE"));
    QCOMPARE(mainWindow()->currentTab(), tab("LONE"));
    const int unreadBefore = tab("PELLIX")->unreadCount() + tab("LEAF")->unreadCount();
    PartyLineUser hubOwner(m_hub->port());
    QVERIFY(hubOwner.login("tester", "secret123"));
    hubOwner.run({"said on the hub"});
    PartyLineUser loneOwner(m_lone->port());
    QVERIFY(loneOwner.login("tester", "secret123"));
    loneOwner.run({"said on the lone bot"});
    QTRY_VERIFY_WITH_TIMEOUT(chat("PELLIX").contains("<tester> said on the hub"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(chat("LEAF").contains("said on the hub"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(chat("LONE").contains("<tester> said on the lone bot"), 10000);
    QVERIFY(!chat("LONE").contains("said on the hub"));
    QVERIFY(!chat("PELLIX").contains("said on the lone bot"));
    QVERIFY(!chat("LEAF").contains("said on the lone bot"));
    QCOMPARE(tab("LONE")->unreadCount(), 0);
    const auto unreadBehind = [this] { return tab("PELLIX")->unreadCount() + tab("LEAF")->unreadCount(); };
    QVERIFY(unreadBehind() >= unreadBefore + 2);
    QTRY_VERIFY(mainWindow()->windowTitle().startsWith(QStringLiteral("(%1) LONE - ").arg(unreadBehind())));

    // The lone bot stops: its tab waits to reconnect and comes back; the others stay on.
    m_lone->stop();
    QTRY_COMPARE_WITH_TIMEOUT(int(state("LONE")), int(BotSession::State::WaitingToReconnect), 10000);
    QCOMPARE(int(state("PELLIX")), int(BotSession::State::Online));
    QCOMPARE(int(state("LEAF")), int(BotSession::State::Online));
    QVERIFY(m_lone->startAgain());
    QTRY_COMPARE_WITH_TIMEOUT(int(state("LONE")), int(BotSession::State::Online), 30000);

    // Closing the leaf's tab quits alice from the leaf; the hub sees her go, the rest stays.
    m_program->prompts.answer(true, QStringLiteral("leaving the leaf"));
    QCOMPARE(mainWindow()->tabAt(1), tab("LEAF"));
    mainWindow()->closeTab(1);
    QVERIFY(hubOwner.waitFor("leaving the leaf"));
    QTRY_VERIFY_WITH_TIMEOUT(!users("PELLIX").contains("alice@Leaf"), 15000);
    QCOMPARE(mainWindow()->tabCount(), 2);
    QCOMPARE(int(state("PELLIX")), int(BotSession::State::Online));
    QCOMPARE(int(state("LONE")), int(BotSession::State::Online));
    QVERIFY(users("PELLIX").contains("MyUserName@Hub"));
}

QTEST_MAIN(TestE2eTabs)
#include "tst_e2e_tabs.moc"
