// Several bots at once: one tab per bot, each with its own connection.

#include "support/DialogTesting.h"
#include "support/FakeBot.h"
#include "support/ProgramFixture.h"
#include "support/TestCertificates.h"
#include "support/TlsTestServer.h"
#include "ui/BotTab.h"
#include "ui/LineView.h"
#include "ui/NewBotDialog.h"
#include "ui/TrayIcon.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {
// The program with two profiles, PELLIX on `first` and SECOND on `second`.
class TwoBots
{
public:
    TwoBots()
        : program(first.port(), "bob",
                  "[SECOND]\nNAME=SECOND\nIP=127.0.0.1\nPORT=" + QByteArray::number(second.port()) +
                      "\nUSERNAME=carol\nUSERPASS=secret\n")
    {
    }

    // Both profiles opened and connected as `--connect PELLIX --connect SECOND` does.
    bool connectBoth()
    {
        messages = program.program().connectProfiles({"PELLIX", "SECOND"});
        return first.waitForClient() && second.waitForClient() && mainWindow()->tabCount() == 2;
    }

    MainWindow* mainWindow() const { return program.mainWindow(); }
    BotTab* tab(const QByteArray& profile) const { return mainWindow()->tabOf(profile); }
    static QString notices(BotTab* tab) { return tab->noticePane()->toPlainText(); }

    FakeBot first;
    FakeBot second;
    ProgramFixture program;
    QStringList messages;
};
} // namespace

class TestTabs : public QObject
{
    Q_OBJECT

private slots:
    void commandLineProfilesOpenTabs();
    void eachTabShowsItsOwnBot();
    void closingATabQuitsThatBotOnly();
    void closingATabWhileItsCertificateIsAsked();
    void telnetLinksOpenTheirBot();
    void trayIconActsOnEveryBot();
    void openTabsComeBackAtTheNextStart();
};

// Unknown names are reported, a repeated one opens one tab; the window's first tab, unconnected,
// takes the first profile.
void TestTabs::commandLineProfilesOpenTabs()
{
    TwoBots bots;
    QCOMPARE(bots.mainWindow()->tabCount(), 1);
    const QStringList messages =
        bots.program.program().connectProfiles({"GHOST", "SECOND", "GHOST", "PELLIX", "SECOND"});
    QCOMPARE(messages, QStringList{"There is no bot profile named \"GHOST\"."});
    QTRY_COMPARE(bots.program.prompts.errors(), QStringList{"There is no bot profile named \"GHOST\"."});
    QCOMPARE(bots.mainWindow()->tabCount(), 2);
    QCOMPARE(bots.mainWindow()->currentTab()->profileName(), QByteArray("SECOND"));
    QVERIFY(bots.second.waitForClient());
    QVERIFY(bots.first.waitForClient());
    QCOMPARE(bots.second.connectionCount(), 1);
}

// A line from a bot shows in its own tab only; the title names the tab in front and counts
// what the others have unread.
void TestTabs::eachTabShowsItsOwnBot()
{
    TwoBots bots;
    QVERIFY(bots.connectBoth());
    bots.first.send("From the first bot\r\n");
    bots.second.send("From the second bot\r\n");
    QTRY_VERIFY(TwoBots::notices(bots.tab("PELLIX")).contains("From the first bot"));
    QTRY_VERIFY(TwoBots::notices(bots.tab("SECOND")).contains("From the second bot"));
    QVERIFY(!TwoBots::notices(bots.tab("PELLIX")).contains("second"));
    QVERIFY(!TwoBots::notices(bots.tab("SECOND")).contains("first"));

    QVERIFY(bots.mainWindow()->windowTitle().startsWith("PELLIX - PellixTelnet"));
    bots.tab("SECOND")->displayLine("<dave> anyone?");
    QCOMPARE(bots.tab("SECOND")->unreadCount(), 1);
    QTRY_VERIFY(bots.mainWindow()->windowTitle().startsWith("(1) PELLIX - "));
    auto* tabBar = bots.mainWindow()->findChild<QTabWidget*>("botTabs")->tabBar();
    QTRY_COMPARE(tabBar->tabText(1), QString("SECOND (1)"));
    // A burst in the tab behind: its label is renamed at a pace, and ends on the last count.
    for (int i = 0; i < 300; ++i)
        bots.tab("SECOND")->displayLine("<dave> line " + QByteArray::number(i));
    QTRY_COMPARE(tabBar->tabText(1), QString("SECOND (301)"));
    QTRY_VERIFY(bots.mainWindow()->windowTitle().startsWith("(301) PELLIX - "));
}

void TestTabs::closingATabQuitsThatBotOnly()
{
    TwoBots bots;
    QVERIFY(bots.connectBoth());
    bots.program.prompts.answer(true, "bye");
    bots.mainWindow()->closeTab(1);
    QVERIFY(bots.second.waitForReceived(".quit bye\r"));
    QCOMPARE(bots.mainWindow()->tabCount(), 1);
    QCOMPARE(bots.mainWindow()->currentTab()->profileName(), QByteArray("PELLIX"));
    QTest::qWait(100);
    QVERIFY(!bots.first.received().contains(".quit"));
    // The last tab stays.
    bots.mainWindow()->closeTab(0);
    QCOMPARE(bots.mainWindow()->tabCount(), 1);
}

// The other bot's lines keep showing while one tab's certificate question is open (the
// question's own event loop is played by the scripted answer); a tab closed under its
// question sends nothing, and the late answer trusts nothing.
void TestTabs::closingATabWhileItsCertificateIsAsked()
{
    TestCertificates certificates;
    const TestCertificates::Files files = certificates.selfSigned("tab");
    QVERIFY2(files.isValid(), qPrintable(certificates.lastError()));
    TlsTestServer tlsBot(files.certificate, files.key);
    QVERIFY(tlsBot.isReady());
    FakeBot first;
    ProgramFixture program(first.port(), "bob",
                           "[SECOND]\nNAME=SECOND\nIP=127.0.0.1\nPORT=" + QByteArray::number(tlsBot.port()) +
                               "\nUSETLS=TRUE\nUSERNAME=carol\nUSERPASS=secret\n");
    MainWindow* window = program.mainWindow();
    QCOMPARE(program.program().connectProfiles({"PELLIX"}), QStringList());
    QVERIFY(first.waitForClient());

    bool shownDuringQuestion = false;
    bool closedDuringQuestion = false;
    program.prompts.answerWith([&](const Prompts::Request& request) {
        if (request.kind != Prompts::Kind::TrustCertificate)
            return Prompts::Reply{false, {}};
        first.send("While the question is open\r\n");
        shownDuringQuestion = QTest::qWaitFor(
            [&] { return TwoBots::notices(window->tabOf("PELLIX")).contains("While the question is open"); });
        for (int i = 0; i < window->tabCount(); ++i)
            if (window->tabAt(i) == window->tabOf("SECOND"))
                window->closeTab(i);
        closedDuringQuestion = window->tabCount() == 1;
        return Prompts::Reply{true, {}, Prompts::TrustAnswer::Always};
    });
    QCOMPARE(program.program().connectProfiles({"SECOND"}), QStringList());
    QTRY_VERIFY(closedDuringQuestion);
    QVERIFY(shownDuringQuestion);
    QCOMPARE(program.prompts.certificateQuestions().size(), 1);
    QTest::qWait(300);
    QCOMPARE(tlsBot.received(), QByteArray());
    QVERIFY(!program.settings.fileContent().contains("TLSPIN"));
    QCOMPARE(window->tabCount(), 1);
    first.send("After the question\r\n");
    QTRY_VERIFY(TwoBots::notices(window->tabOf("PELLIX")).contains("After the question"));
}

// A link to a profile's address connects that profile's tab; a link to an unknown address
// shows the new-bot dialog filled from it and connects nothing until the bot is added.
void TestTabs::telnetLinksOpenTheirBot()
{
    TwoBots bots;
    Program& program = bots.program.program();
    const QString unknown = QStringLiteral("telnet://dave@127.0.0.1:%1").arg(bots.first.port() + 1);
    const QStringList messages = program.openLinks({QStringLiteral("telnet://127.0.0.1:%1").arg(bots.second.port()),
                                                    QStringLiteral("http://127.0.0.1:1"), unknown});
    QCOMPARE(messages, QStringList{"\"http://127.0.0.1:1\" cannot be opened: it is not a telnet:// address."});
    QVERIFY(bots.second.waitForClient());
    QCOMPARE(bots.mainWindow()->currentTab()->profileName(), QByteArray("SECOND"));

    NewBotDialog* dialog = program.newBotDialog();
    QTRY_VERIFY(dialog->isVisible());
    const auto edit = [dialog](const char* name) { return FindControl<QLineEdit>(dialog, name); };
    QCOMPARE(edit("nameEdit")->text(), QString("127.0.0.1"));
    QCOMPARE(edit("hostEdit")->text(), QString("127.0.0.1"));
    QCOMPARE(edit("portEdit")->text(), QString::number(bots.first.port() + 1));
    QCOMPARE(edit("userNameEdit")->text(), QString("dave"));
    QCOMPARE(edit("passwordEdit")->text(), QString());
    // The window's unconnected tab took SECOND; the unknown address opened nothing.
    QCOMPARE(bots.mainWindow()->tabCount(), 1);

    edit("nameEdit")->setText("LINKED");
    edit("passwordEdit")->setText("pw");
    dialog->onOkClicked();
    QTRY_VERIFY(bots.tab("LINKED"));
    QCOMPARE(bots.mainWindow()->tabCount(), 2);
    QCOMPARE(bots.mainWindow()->currentTab()->profileName(), QByteArray("LINKED"));
    QCOMPARE(bots.program.profiles().find("LINKED")->userName, QByteArray("dave"));
}

// The tray tells how many bots are connected; its menu connects and disconnects them all (one
// quit message for all), and with "Close to tray" closing the window keeps them connected.
void TestTabs::trayIconActsOnEveryBot()
{
    TwoBots bots;
    MainWindow* window = bots.mainWindow();
    auto* tray = new TrayIcon(*window, bots.program.settings.file());
    window->setTrayIcon(tray);
    const auto action = [tray](const QString& text) {
        for (QAction* each : tray->actions())
            if (each->text() == text)
                return each;
        qFatal("no tray action %s", qPrintable(text));
    };
    QCOMPARE(tray->toolTip(), QString("Pellix Telnet: 0 of 1 bots connected"));
    QCOMPARE(tray->closesToTray(), false);

    window->openTab("SECOND");
    action("Connect all")->trigger();
    QVERIFY(bots.first.waitForClient());
    QVERIFY(bots.second.waitForClient());
    QTRY_COMPARE(tray->toolTip(), QString("Pellix Telnet: 2 of 2 bots connected"));

    bots.program.prompts.answer(true, "night all");
    action("Disconnect all")->trigger();
    QVERIFY(bots.first.waitForReceived(".quit night all\r"));
    QVERIFY(bots.second.waitForReceived(".quit night all\r"));
    QCOMPARE(bots.program.prompts.requests.size(), 1);
    bots.first.closeClient();
    bots.second.closeClient();
    QTRY_COMPARE(tray->toolTip(), QString("Pellix Telnet: 0 of 2 bots connected"));

    action("Close to tray")->trigger();
    QCOMPARE(bots.program.settings.file().readString("CONFIG", "CLOSETOTRAY", {}), QByteArray("TRUE"));
    window->show();
    QTRY_COMPARE(window->tabAt(0)->botSession().state(), BotSession::State::Disconnected);
    action("Connect all")->trigger();
    QVERIFY(bots.first.waitForClient());
    window->close();
    QVERIFY(!window->isVisible());
    QTest::qWait(100);
    QCOMPARE(bots.first.received().count(".quit"), 1); // the one Disconnect all sent
    QCOMPARE(window->tabAt(0)->botSession().state(), BotSession::State::LoggingIn);
    action("Show/Hide")->trigger();
    QVERIFY(window->isVisible());
    // Quit ends the program as closing did before: the connections are dropped.
    action("Quit")->trigger();
    QVERIFY(!window->isVisible());
    QTRY_VERIFY(!bots.first.hasClient());
}

void TestTabs::openTabsComeBackAtTheNextStart()
{
    TwoBots bots;
    QVERIFY(bots.connectBoth());
    bots.mainWindow()->openTab("SECOND");
    QVERIFY(bots.mainWindow()->close());
    QCOMPARE(bots.program.settings.file().readString("CONFIG", "OPENTABS", {}), QByteArray("PELLIX,SECOND"));
    bots.program.restart();
    QCOMPARE(bots.mainWindow()->tabCount(), 2);
    QCOMPARE(bots.mainWindow()->tabAt(1)->profileName(), QByteArray("SECOND"));
    // The tab in front is not the current profile's: each names its own bot.
    QCOMPARE(bots.mainWindow()->currentTab(), bots.tab("SECOND"));
    QCOMPARE(bots.tab("SECOND")->findChild<QLabel*>("botNameValue")->text(), QString("SECOND"));
    QCOMPARE(bots.tab("PELLIX")->findChild<QLabel*>("botNameValue")->text(), QString("PELLIX"));
}

QTEST_MAIN(TestTabs)
#include "tst_tabs.moc"
