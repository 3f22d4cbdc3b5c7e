/*
 * Drives the whole program against a live bot and compares three views of the same events: the
 * client's model, its widgets and what a second user on the party line receives. One hub serves
 * all cases, while init() gives each case a fresh owner connection and a fresh client that is not
 * yet connected. A case sets its options first, then logs in, usually through connectClient(), and
 * then acts from either side. Notices arrive through the event loop, so the first check after an
 * action polls or waits, and the checks after it can read the state directly.
 */
#include "net/BotConnection.h"
#include "session/PartyLineSession.h"
#include "session/ReconnectSchedule.h"
#include "support/EggdropBot.h"
#include "support/PartyLineUser.h"
#include "support/ProgramFixture.h"
#include "ui/LineView.h"
#include "ui/OptionsDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <memory>

// The real client against a real Eggdrop (1.8.4 or 1.10) on loopback: it logs in by itself, keeps the
// user list, the count and the away states from the bot's notices, and sends what the bot
// must receive.
class TestE2eClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void loginFillsTheUserListLikeTheBotsWhom();
    void onConnectCommandsReachTheBot();
    void othersComeGoAwayAndChangeHandle();
    void ownAwayLightsTheIndicator();
    void bootedUserReconnectsOnce();
    void reconnectsWhenTheBotComesBack();
    void wrongPasswordShowsTheBotsWords();
    void linkedBotsRelayTheirUsers();
    void textInEveryScriptBothWays();

private:
    // These accessors go through m_program at each call, so they follow a case that replaces the
    // fixture. A pointer or reference kept from before the replacement would dangle.
    MainWindow* mainWindow() const { return m_program->mainWindow(); }
    BotSession& botSession() const { return m_program->botSession(); }
    const PartyLineModel& partyLine() const { return botSession().model(); }
    void connectClient();
    QStringList users() const;
    QStringList sortedUsers() const;
    int shownCount() const;
    QString notices() const;

    // Members are destroyed in reverse order, so the hub, declared first, outlives the users
    // connected to it.
    std::unique_ptr<EggdropBot> m_hub;
    std::unique_ptr<PartyLineUser> m_owner;
    std::unique_ptr<ProgramFixture> m_program;
};

void TestE2eClient::initTestCase()
{
    m_hub = std::make_unique<EggdropBot>(QStringLiteral("Hub"));
    // A failure here makes Qt Test skip every case, with the bot's own error text as the reason.
    QVERIFY2(m_hub->isRunning(), qPrintable(m_hub->errorText()));
}

void TestE2eClient::cleanupTestCase()
{
    m_hub.reset();
}

void TestE2eClient::init()
{
    // The owner stays on the party line while the client comes and goes.
    m_owner = std::make_unique<PartyLineUser>(m_hub->port());
    // Because the owner is on before the client logs in, the client's first list has two entries,
    // and the owner can witness what the client sends.
    QVERIFY(m_owner->login("tester", "secret123"));
    m_program = std::make_unique<ProgramFixture>(m_hub->port(), "MyUserName", QByteArray(), "ChangeMe");
}

void TestE2eClient::cleanup()
{
    // Qt Test calls this even when a check has ended the case early, so no connection is left over
    // for the next one.
    m_program.reset();
    m_owner.reset();
    // Let the bot notice the departures before the next case logs in.
    QTest::qWait(300);
}

void TestE2eClient::connectClient()
{
    // The spy must exist before the connection starts. wait() counts only signals emitted after it
    // is called, so the login has to finish in the event loop and not inside connectToBot().
    QSignalSpy finished(botSession().partyLineSession(), &PartyLineSession::loginFinished);
    mainWindow()->connectToBot();
    // On a timeout QVERIFY returns from this helper alone: the case is marked as failed, but its
    // remaining lines still run.
    QVERIFY(finished.wait(20000));
}

// The entries in the order the client added them: first the .whom reply, whose order is the
// bot's own, then one per join.
QStringList TestE2eClient::users() const
{
    QStringList keys;
    for (const QByteArray& key : partyLine().users().keys())
        keys << QString::fromUtf8(key);
    return keys;
}

QStringList TestE2eClient::sortedUsers() const
{
    // For checks that cannot know the order of the bot's .whom reply.
    QStringList keys = users();
    keys.sort();
    return keys;
}

int TestE2eClient::shownCount() const
{
    // Reads the label rather than the model, so it also proves that the window was updated. Text
    // that is not a number gives 0.
    return m_program->control<QLabel>("userCountValue")->text().toInt();
}

QString TestE2eClient::notices() const
{
    return m_program->control<LineView>("noticePane")->toPlainText();
}

void TestE2eClient::loginFillsTheUserListLikeTheBotsWhom()
{
    connectClient();
    QCOMPARE(partyLine().botName(), QByteArray("Hub"));
    QCOMPARE(sortedUsers(), (QStringList{"MyUserName@Hub", "tester@Hub"}));
    QCOMPARE(shownCount(), 2);
    QCOMPARE(m_program->control<QLabel>("statusValue")->text(), QString("OnLine"));
    // The bot words its login prompt differently from one version to the other.
    const QString prompt =
        EggdropBot::version() == "1.8.4" ? "Please enter your nickname." : "Please enter your handle.";
    QVERIFY2(notices().contains(prompt), qPrintable(notices()));
    // Neither telnet's command byte 0xff, nor the escape character 0x1b, nor the control character
    // 0x02 may reach the pane as text.
    QVERIFY(!notices().contains(QChar(0xff)));
    QVERIFY(!notices().contains(QChar(0x1b)));
    QVERIFY(!notices().contains(QChar(0x02)));
}

void TestE2eClient::onConnectCommandsReachTheBot()
{
    // The options are set before connecting, because the commands they describe are sent at login.
    OptionsDialog* options = m_program->optionsDialog();
    options->findChild<QPlainTextEdit*>("sentencesEdit")
        ->setPlainText("hello from pellix\nsecond sentence\nthird one\nfourth");
    options->findChild<QCheckBox*>("awayOnConnectBox")->setChecked(true);
    options->findChild<QLineEdit*>("awayReasonEdit")->setText("testing");
    connectClient();
    // Four sentences, the echo command and the away command: more than the bot lets one send
    // in a burst, so they leave paced and the client stays on.
    QVERIFY(m_owner->waitFor("<MyUserName> fourth"));
    QVERIFY(m_owner->waitFor("*** MyUserName is now away: testing"));
    QVERIFY(m_owner->received().contains("<MyUserName> hello from pellix"));
    // The owner and the client have separate connections: that the owner has read the away notice
    // does not mean that the client has.
    QTRY_VERIFY(partyLine().awayIndicator());
    QVERIFY(!m_owner->received().contains("FLOOD"));
    QCOMPARE(botSession().connection()->state(), qint16(BotConnection::Connected));
}

void TestE2eClient::othersComeGoAwayAndChangeHandle()
{
    connectClient();
    // Later checks compare the whole list with this snapshot plus one entry, so an old entry left
    // behind or a changed order fails them too.
    const QStringList before = users();
    QCOMPARE(before.size(), 2);
    {
        PartyLineUser alice(m_hub->port());
        QVERIFY(alice.login("alice", "alicepw"));
        QTRY_COMPARE(users(), before + QStringList{"alice@Hub"});
        QCOMPARE(shownCount(), 3);

        alice.run({".away lunch"});
        QTRY_VERIFY(partyLine().awayList().contains("alice@Hub"));
        alice.run({".back"});
        QTRY_VERIFY(!partyLine().awayList().contains("alice@Hub"));

        // A change of handle replaces the entry: "alice@Hub" goes, "alice2@Hub" comes last, and
        // the count stays 3.
        alice.run({".handle alice2"});
        QTRY_COMPARE(users(), before + QStringList{"alice2@Hub"});
        QCOMPARE(shownCount(), 3);
        alice.run({".handle alice"});
        QTRY_COMPARE(users().last(), QString("alice@Hub"));

        // An away user who changes handle stays away, as the bot's .whom says.
        alice.run({".away tea", ".handle alice2"});
        QTRY_COMPARE(users(), before + QStringList{"alice2@Hub"});
        QVERIFY(partyLine().awayList().contains("alice2@Hub"));
        // The bot's own list confirms that the user is still away, independently of what the
        // client worked out from the notices.
        QVERIFY(m_owner->run({".whom"}).contains("AWAY: tea"));
        // The hub outlives this case, so the account gets its first handle back.
        alice.run({".handle alice", ".back"});
        QTRY_VERIFY(!partyLine().awayList().contains("alice@Hub"));
        alice.run({".quit"});
    }
    QTRY_COMPARE(users(), before);
    QCOMPARE(shownCount(), 2);
}

void TestE2eClient::ownAwayLightsTheIndicator()
{
    connectClient();
    // The answer is queued first because goAway() asks for the reason through a prompt.
    m_program->prompts.answer(true, "coffee");
    mainWindow()->goAway();
    QTRY_VERIFY(partyLine().awayIndicator());
    QVERIFY(partyLine().awayList().contains("MyUserName@Hub"));
    QCOMPARE(m_program->control<QLabel>("statusValue")->text(), QString("Away"));
    botSession().partyLineSession()->sendLine(".back");
    QTRY_VERIFY(!partyLine().awayIndicator());
    QCOMPARE(m_program->control<QLabel>("statusValue")->text(), QString("OnLine"));
    QVERIFY(!partyLine().awayList().contains("MyUserName@Hub"));
}

void TestE2eClient::bootedUserReconnectsOnce()
{
    m_program->setOption("OBRECONNECT", "TRUE");
    connectClient();
    // Created after the first login, so the next signal it sees can only come from the
    // reconnection.
    QSignalSpy logins(botSession().partyLineSession(), &PartyLineSession::loginFinished);
    m_owner->run({".boot MyUserName enough"});
    QVERIFY(logins.wait(20000));
    QCOMPARE(botSession().connection()->state(), qint16(BotConnection::Connected));
    // With the client connected and no attempt pending, nothing is left that would log in a second
    // time.
    QVERIFY(!partyLine().reconnectPending());
    QTRY_COMPARE(sortedUsers(), (QStringList{"MyUserName@Hub", "tester@Hub"}));
    QVERIFY(notices().contains("booted"));
}

// A bot of its own, stopped under the connected client and started again on the same port:
// the client waits, tries again until the bot listens, and logs in by itself.
void TestE2eClient::reconnectsWhenTheBotComesBack()
{
    // Stopping the shared hub would cut off the owner and the cases that follow. The client below
    // is declared after the bot and is therefore destroyed before it.
    EggdropBot bot(QStringLiteral("Phoenix"));
    QVERIFY2(bot.isRunning(), qPrintable(bot.errorText()));
    ProgramFixture program(bot.port(), "MyUserName", "RECONNECTDROP=TRUE\n", "ChangeMe");
    MainWindow* window = program.mainWindow();
    // A first wait of half a second keeps the case short. It must be set before the connection
    // drops, when the schedule starts.
    window->currentTab()->botSession().reconnectSchedule()->setFirstWaitMs(500);
    QSignalSpy logins(window->currentTab()->botSession().partyLineSession(), &PartyLineSession::loginFinished);
    window->connectToBot();
    QVERIFY(logins.wait(20000));
    // The owner is on the hub and not on this bot, so the client finds itself alone in the list.
    QCOMPARE(window->currentTab()->botSession().model().users().keys(), QList<QByteArray>{"MyUserName@Phoenix"});

    bot.stop();
    // Only the start of the text is compared, since what follows it changes with the wait.
    QTRY_VERIFY_WITH_TIMEOUT(program.control<QLabel>("statusValue")->text().startsWith("Reconnecting in "), 10000);
    QCOMPARE(window->currentTab()->botSession().model().users().size(), 0);
    QVERIFY2(bot.startAgain(), qPrintable(bot.errorText()));
    // The spy has counted since before the first login, so 2 means that one and a single login
    // after the restart.
    QTRY_COMPARE_WITH_TIMEOUT(logins.count(), 2, 60000);
    QCOMPARE(window->currentTab()->botSession().model().users().keys(), QList<QByteArray>{"MyUserName@Phoenix"});
    QCOMPARE(program.control<QLabel>("statusValue")->text(), QString("OnLine"));
    QVERIFY(!window->currentTab()->botSession().reconnectSchedule()->active());
    // Neither the drop nor the failed attempts may interrupt the user with a message.
    QVERIFY(program.prompts.messages().isEmpty());
}

void TestE2eClient::wrongPasswordShowsTheBotsWords()
{
    // Reset first: a plain assignment would build the second program while the one from init()
    // still exists.
    m_program.reset();
    m_program = std::make_unique<ProgramFixture>(m_hub->port(), "MyUserName", QByteArray(), "wrong");
    // connectClient() would not do here, as it requires a login that finishes.
    mainWindow()->connectToBot();
    QTRY_VERIFY_WITH_TIMEOUT(notices().contains("Negative on that, Houston."), 20000);
    QTRY_COMPARE(m_program->control<QLabel>("statusValue")->text(), QString("Disconnected"));
    QCOMPARE(botSession().connection()->state(), qint16(BotConnection::Closed));
    QVERIFY(m_program->prompts.messages().isEmpty());
}

void TestE2eClient::linkedBotsRelayTheirUsers()
{
    // The second argument links this bot to the hub. It is local to the case, so the link ends
    // with it and later cases see the hub alone.
    EggdropBot leaf(QStringLiteral("Leaf"), *m_hub);
    QVERIFY2(leaf.isRunning(), qPrintable(leaf.errorText()));
    connectClient();
    const QStringList before = users();
    {
        PartyLineUser bob(leaf.port());
        QVERIFY(bob.login("bob", "bobpw"));
        // bob logs in on the leaf and the client on the hub, so his arrival has to cross the link
        // first, hence the longer timeout.
        QTRY_COMPARE_WITH_TIMEOUT(users(), before + QStringList{"bob@Leaf"}, 15000);
        QCOMPARE(shownCount(), int(before.size()) + 1);
        bob.run({".quit"});
    }
    QTRY_COMPARE_WITH_TIMEOUT(users(), before, 15000);
}

// What another user writes in UTF-8 shows as that text, and what this user types reaches the
// others as UTF-8, in every script.
void TestE2eClient::textInEveryScriptBothWays()
{
    connectClient();
    // The literal is split after \x9f because the "e" that follows is a hexadecimal digit and
    // would be read as part of the escape.
    const QByteArray text("Gr\xc3\xbc\xc3\x9f"
                          "e aus K\xc3\xb6ln \xe2\x80\x94 \xd0\xbf\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82 "
                          "\xe4\xbd\xa0\xe5\xa5\xbd \xf0\x9f\x98\x80");
    m_owner->run({text});
    // The view is split into lines and one must match in full, so text with something added or
    // missing does not pass.
    QTRY_VERIFY(m_program->control<LineView>("partyLineView")
                    ->toPlainText()
                    .split(QLatin1Char('\n'))
                    .contains(QString::fromUtf8("<tester> " + text)));

    auto* input = m_program->control<QLineEdit>("inputLine");
    input->setText(QString::fromUtf8(text));
    // Text and Return go through the input line itself, so the path from the widget to the bot is
    // covered too.
    QTest::keyClick(input, Qt::Key_Return);
    // The bytes are compared without decoding, and the line end shows that nothing follows the
    // text.
    QVERIFY(m_owner->waitFor("<MyUserName> " + text + "\r\n"));
}

QTEST_MAIN(TestE2eClient)
#include "tst_e2e_client.moc"
