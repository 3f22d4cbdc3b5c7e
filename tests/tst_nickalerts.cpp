/*
 * Runs the program's main window, displays lines in its tab and checks what reaches the user:
 * beeps, the window title, the tab's label, attention requests and notifications. Nearly every
 * outcome depends on two things set up before a line is displayed: chooseConnection() confirms the
 * name that counts as a mention, and activate() gives the focus to the main window or takes it
 * away. A recorder replaces the desktop's alerts, so the tests that bring the window forward call
 * the TrayNotifier directly. Data rows and tests each build their own AlertProgram, so counts
 * start from zero.
 */
#include "core/BotProfiles.h"
#include "support/KeyringWaits.h"
#include "support/PaintCounter.h"
#include "support/ProgramFixture.h"
#include "ui/DesktopAlerts.h"
#include "ui/TrayNotifier.h"

#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {
const QString PlainTitle = QStringLiteral("PellixTelnet - Version 0.6B3 May 1998");

// Keeps what the main window asks of the desktop.
class RecordedAlerts : public DesktopAlerts
{
public:
    void showMention(QWidget&, const QString& title, const QString& line) override
    {
        // Joined into one string so that a single list comparison checks title, text and number of
        // notifications; linesAlert_data() builds its expectations in the same form, such as
        // "alice|<alice> hi bob".
        mentions.append(title + '|' + line);
    }
    void requestAttention() override { ++attentionRequests; }

    QStringList mentions;
    int attentionRequests = 0;
};

// The whole program connected as "bob" in its profile, the desktop's alerts recorded, and a
// second window to take the activation from the main window.
class AlertProgram : public ProgramFixture
{
public:
    AlertProgram()
    {
        mainWindow()->setDesktopAlerts(&alerts);
        otherWindow.resize(100, 100);
    }
    // Members are destroyed before the base class, so the recorder is already gone when
    // ProgramFixture's destructor runs; the window has to let go of it here.
    ~AlertProgram() { mainWindow()->setDesktopAlerts(nullptr); }

    // Succeeds when the current profile yields a connection target whose user is "bob". The
    // expected mentions and own lines rest on that name, so tests verify this before they display
    // lines.
    bool chooseConnection() const
    {
        const std::optional<ConnectionTarget> target =
            KeyringWaits::connectionTargetNow(profiles(), profiles().currentName());
        return target && target->userName == "bob";
    }
    bool activate(bool main)
    {
        QWidget* window = main ? static_cast<QWidget*>(mainWindow()) : &otherWindow;
        window->show();
        window->activateWindow();
        // The wait covers the window that was asked for; the second check makes sure the main
        // window really gained or lost the activation, since the expectations depend on that.
        return QTest::qWaitForWindowActive(window) && mainWindow()->isActiveWindow() == main;
    }

    RecordedAlerts alerts;
    QWidget otherWindow;
};
} // namespace

// Lines said by others while the main window is not active: beeps, the count before the title,
// the desktop's attention and notifications.
class TestNickAlerts : public QObject
{
    Q_OBJECT

private slots:
    void linesAlert_data();
    void linesAlert();
    void activationClearsTheCount();
    void floodRenamesTheWindowRarely();
    void unreadCountRepaintsNothingElse();
    void notificationBringsTheWindowForward();
    void balloonComesFromTheProgramsTrayIcon();
};

void TestNickAlerts::linesAlert_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("option");
    QTest::addColumn<bool>("active");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<bool>("counted");
    QTest::addColumn<bool>("attention");
    QTest::addColumn<QStringList>("notifications");

    struct Case
    {
        const char* name;
        QByteArray line;
        QByteArray option; // BEEPMSGNICK; empty when not written
        // Expected in both the active and the inactive row, unlike the two flags below, which take
        // effect only while the window is inactive.
        int beeps;
        bool said;    // by someone else
        bool mention; // of the user, as a whole word
        QString sender = QStringLiteral("alice");
    };
    // With the option off or unset, three beeps are expected wherever lower-case "bob" occurs,
    // even inside "bobby", a typed line or a notice, but none for the user's own chat. With it on,
    // one beep is expected for a whole-word mention by someone else, in capitals or not. The
    // mention flag ignores the option: "BOB!" with the option off gives no beep, yet still asks
    // for attention.
    const Case cases[] = {
        {"named, option unset", "<alice> hi bob\r", "", 3, true, true},
        {"named, option off", "<alice> hi bob", "FALSE", 3, true, true},
        {"named, option on", "<alice> hi bob\r", "TRUE", 1, true, true},
        {"named, option on in small letters", "<alice> hi bob", "true", 1, true, true},
        {"named in capitals, option on", "<alice> BOB!", "TRUE", 1, true, true},
        {"named in capitals, option off", "<alice> BOB!", "FALSE", 0, true, true},
        {"inside a word, option off", "<alice> hi bobby", "FALSE", 3, true, false},
        {"inside a word, option on", "<alice> hi bobby", "TRUE", 0, true, false},
        {"not named, option on", "<alice> hi all", "TRUE", 0, true, false},
        {"action naming the user", "* alice pokes bob", "TRUE", 1, true, true},
        {"owners-only naming the user", "-carol-> bob: look", "TRUE", 1, true, true, "carol"},
        {"own chat naming self, option on", "<bob> I am bob\r", "TRUE", 0, false, false},
        {"own chat naming self, option off", "<bob> I am bob\r", "FALSE", 0, false, false},
        {"typed line, option on", "> bob?", "TRUE", 0, false, false},
        {"typed line, option off", "> bob?", "FALSE", 3, false, false},
        {"notice, option on", "*** bob joined the party line.", "TRUE", 0, false, false},
        {"notice, option off", "*** bob joined the party line.", "FALSE", 3, false, false},
    };
    for (const Case& c : cases) {
        for (const bool active : {true, false}) {
            const bool optionOn = c.option.toUpper() == "TRUE";
            // The line is displayed with its carriage return, but the notification is expected
            // without it.
            const QString shown = QString::fromUtf8(c.line).remove('\r');
            // The 17 cases become 34 rows. "named, option on" expects one beep in both; only its
            // inactive row adds the "(1) " title, one attention request and one notification.
            QTest::addRow("%s, %s", c.name, active ? "active" : "inactive")
                << c.line << c.option << active << c.beeps << (c.said && !active) << (c.mention && !active)
                << (c.mention && optionOn && !active ? QStringList{c.sender + '|' + shown} : QStringList());
        }
    }
}

void TestNickAlerts::linesAlert()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, option);
    QFETCH(bool, active);
    QFETCH(int, beeps);
    QFETCH(bool, counted);
    QFETCH(bool, attention);
    QFETCH(QStringList, notifications);
    AlertProgram program;
    if (!option.isEmpty())
        program.setOption("BEEPMSGNICK", option);
    QVERIFY(program.chooseConnection());
    QVERIFY(program.activate(active));

    program.tab().displayLine(line);

    QCOMPARE(program.tab().beepsSounded(), beeps);
    // Compared without waiting: the first unread line has to show in the title at once, while
    // later counts may lag.
    QCOMPARE(program.mainWindow()->windowTitle(), counted ? "(1) " + PlainTitle : PlainTitle);
    QCOMPARE(program.alerts.attentionRequests, attention ? 1 : 0);
    QCOMPARE(program.alerts.mentions, notifications);
}

void TestNickAlerts::activationClearsTheCount()
{
    AlertProgram program;
    QVERIFY(program.chooseConnection());
    QVERIFY(program.activate(false));
    // Three of the five count: alice's chat, her action and carol's owners-only line. The user's
    // own chat and the join notice do not.
    const QByteArray lines[] = {"<alice> one", "<bob> mine", "*** carol joined the party line.", "* alice two",
                                "-carol-> three"};
    for (const QByteArray& line : lines)
        program.tab().displayLine(line);
    QTRY_COMPARE(program.mainWindow()->windowTitle(), "(3) " + PlainTitle);

    QVERIFY(program.activate(true));
    QCOMPARE(program.mainWindow()->windowTitle(), PlainTitle);
    program.tab().displayLine("<alice> seen at once");
    QCOMPARE(program.mainWindow()->windowTitle(), PlainTitle);

    // Counting starts again from one the next time.
    QVERIFY(program.activate(false));
    program.tab().displayLine("<alice> later");
    QTRY_COMPARE(program.mainWindow()->windowTitle(), "(1) " + PlainTitle);
}

void TestNickAlerts::floodRenamesTheWindowRarely()
{
    AlertProgram program;
    QVERIFY(program.chooseConnection());
    QVERIFY(program.activate(false));
    // Created after the activation changes, so it records only renames that the lines cause.
    QSignalSpy renamed(program.mainWindow(), &QWidget::windowTitleChanged);
    for (int i = 0; i < 2000; ++i)
        program.tab().displayLine("<alice> flood " + QByteArray::number(i));
    // At most one rename may happen while the 2000 lines arrive and one more for the total, so the
    // counts in between have to be merged.
    QVERIFY(renamed.count() <= 1);
    QTRY_COMPARE(program.mainWindow()->windowTitle(), "(2000) " + PlainTitle);
    QVERIFY(renamed.count() <= 2);
}

// The unread count renames the tab while the window is behind another: the tab's label alone
// changes, and the tab's page (its panes, lists and buttons) is not painted again for it.
void TestNickAlerts::unreadCountRepaintsNothingElse()
{
    AlertProgram program;
    QVERIFY(program.chooseConnection());
    program.mainWindow()->show();
    // A window that is not exposed gets no paint events, and a count of zero would then prove
    // nothing.
    QVERIFY(QTest::qWaitForWindowExposed(program.mainWindow()));
    QVERIFY(program.activate(false));
    // Lets painting caused by the loss of activation finish before the counter starts.
    QTest::qWait(300);
    PaintCounter pagePaints(program.tab());
    auto* tabBar = program.control<QTabWidget>("botTabs")->tabBar();

    program.tab().displayLine("<alice> one");
    QTRY_COMPARE(tabBar->tabText(0), QString("PELLIX (1)"));
    QTest::qWait(300);
    program.tab().displayLine("<alice> two");
    QTRY_COMPARE(tabBar->tabText(0), QString("PELLIX (2)"));
    // Painting follows from the event loop after the label changes, so a late repaint gets time to
    // be counted.
    QTest::qWait(100);
    QCOMPARE(pagePaints.paints, 0);
}

void TestNickAlerts::notificationBringsTheWindowForward()
{
    AlertProgram program;
    auto* notifier = program.mainWindow()->findChild<TrayNotifier*>();
    QVERIFY(notifier);
    QVERIFY(program.chooseConnection());
    // Minimized as well as inactive, so that both restoring and activating are tested.
    program.mainWindow()->showMinimized();
    QVERIFY(program.activate(false));
    program.tab().displayLine("<alice> bob?");
    QCOMPARE(program.mainWindow()->windowTitle(), "(1) " + PlainTitle);

    notifier->bringWindowForward();
    QTRY_VERIFY(program.mainWindow()->isActiveWindow());
    QVERIFY(!program.mainWindow()->isMinimized());
    QCOMPARE(program.mainWindow()->windowTitle(), PlainTitle);
}

// Where the program has a tray icon, a mention's balloon is that icon's: no second icon
// appears, and choosing the balloon brings the window forward.
void TestNickAlerts::balloonComesFromTheProgramsTrayIcon()
{
    AlertProgram program;
    auto* notifier = program.mainWindow()->findChild<TrayNotifier*>();
    QVERIFY(notifier);
    QSystemTrayIcon programsIcon;
    notifier->useTrayIcon(programsIcon);
    program.mainWindow()->showMinimized();
    QVERIFY(program.activate(false));

    notifier->showMention(program.tab(), QStringLiteral("alice"), QStringLiteral("bob: look"));
    QVERIFY(programsIcon.isVisible());
    // The test's icon has no parent and is not found here; an icon created beneath the main window
    // would be.
    QCOMPARE(program.mainWindow()->findChildren<QSystemTrayIcon*>().size(), 0);
    // Emitted by hand in place of a user's click on the balloon.
    emit programsIcon.messageClicked();
    QTRY_VERIFY(program.mainWindow()->isActiveWindow());
    QVERIFY(!program.mainWindow()->isMinimized());
    // Activation leaves the program's icon where it is.
    QVERIFY(programsIcon.isVisible());
}

// Widgets need a QApplication, which the guiless variant of this macro does not create.
QTEST_MAIN(TestNickAlerts)
#include "tst_nickalerts.moc"
