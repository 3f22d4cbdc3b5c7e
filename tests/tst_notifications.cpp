/*
 * Checks mentions from outside the program, by the Notify calls that dbus-monitor sees on the
 * session bus and by the number of notifications dunstctl reports on display. A monitor is started
 * before any notification is sent, and its printed output is parsed into calls. Bus, server and
 * test are separate processes, so the tests poll with QTRY until the others have caught up. One
 * test goes through a bot tab of the whole program, two drive DesktopNotifier directly, and the
 * last only asks NotificationService whether a server is there.
 */
#include "core/BotProfiles.h"
#include "support/ProgramFixture.h"
#include "ui/BotTab.h"
#include "ui/DesktopNotifier.h"
#include "ui/NotificationService.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

namespace {
// The Notify calls on the session bus as dbus-monitor prints them: each call's arguments, one
// top-level argument a line ("string \"...\"", "uint32 0", "array [", ...), and its whole text.
class NotifyCalls
{
public:
    NotifyCalls()
    {
        // Has to be listening before the first notification goes out, as a monitor does not print
        // what passed earlier.
        m_monitor.start(QStringLiteral("dbus-monitor"),
                        {QStringLiteral("--session"), QStringLiteral("type='method_call',interface='org.freedesktop."
                                                                     "Notifications',member='Notify'")});
        // It prints the bus daemon's greeting once it listens.
        m_ready = m_monitor.waitForStarted() && m_monitor.waitForReadyRead(10000);
    }
    ~NotifyCalls()
    {
        // dbus-monitor runs until it is stopped, and a QProcess should not be destroyed while its
        // process still runs, so it is killed and then waited for.
        m_monitor.kill();
        m_monitor.waitForFinished();
    }
    bool ready() const { return m_ready; }

    struct Call
    {
        QStringList arguments;
        QString text;
    };
    QList<Call> calls()
    {
        // Output arrives in pieces, so it is kept whole and parsed again at each poll: a call cut
        // off at one poll is complete at a later one.
        m_output += QString::fromUtf8(m_monitor.readAllStandardOutput());
        QList<Call> calls;
        // A message starts in the first column and its arguments are indented, so a line break
        // followed by a non-space begins the next message.
        const QStringList blocks = m_output.split(QRegularExpression(QStringLiteral("\n(?=\\S)")));
        for (const QString& block : blocks) {
            if (!block.startsWith(QLatin1String("method call")) || !block.contains(QLatin1String("member=Notify")))
                continue;
            Call call{{}, block};
            for (const QString& line : block.split(QLatin1Char('\n')).mid(1)) {
                // Exactly three spaces mark a top-level argument. Deeper lines belong to an array,
                // and the array's closing bracket is dropped, so an array counts once, by its
                // "array [" line.
                if (line.startsWith(QLatin1String("   ")) && !line.startsWith(QLatin1String("    ")) &&
                    line.trimmed() != QLatin1String("]"))
                    call.arguments.append(line.trimmed());
            }
            calls.append(call);
        }
        return calls;
    }
    int count() { return int(calls().size()); }

private:
    QProcess m_monitor;
    QString m_output;
    bool m_ready = false;
};

QString dunstctl(const QStringList& arguments)
{
    // Blocks until dunstctl ends. Trimming takes off the line break, so a count compares as "1"; a
    // dunstctl that cannot start gives an empty string, which matches no count.
    QProcess process;
    process.start(QStringLiteral("dunstctl"), arguments);
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QString quoted(const QString& text)
{
    return QStringLiteral("string \"%1\"").arg(text);
}
} // namespace

// Mentions reach a real notification server (dunst, on the private bus and display of
// scripts/notification-session): what it was sent, read from the bus, and what it shows.
class TestNotifications : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void mentionsReplaceEachOther();
    void eachSourceHasItsOwn();
    void choosingOneBringsTheWindowForward();
    void noServer();
};

void TestNotifications::initTestCase()
{
    // A skip here skips the whole class, not just this function.
    if (qEnvironmentVariableIsEmpty("PELLIX_NOTIFICATION_SERVER"))
        QSKIP("needs a notification server: run under scripts/notification-session");
}

void TestNotifications::init()
{
    dunstctl({QStringLiteral("close-all")});
    QTRY_COMPARE(dunstctl({QStringLiteral("count"), QStringLiteral("displayed")}), QStringLiteral("0"));
}

void TestNotifications::mentionsReplaceEachOther()
{
    NotifyCalls bus;
    QVERIFY(bus.ready());
    ProgramFixture program;
    program.setOption("BEEPMSGNICK", "TRUE");
    QCOMPARE(program.botSession().profile().target.userName, QByteArray("bob"));
    QWidget otherWindow;
    // With another window active, the program's own window is not the active one when the lines
    // arrive.
    otherWindow.show();
    otherWindow.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&otherWindow));

    program.tab().displayLine("<alice> hi bob, <b>look</b> & see");
    QTRY_COMPARE(bus.count(), 1);
    QTRY_COMPARE(dunstctl({QStringLiteral("count"), QStringLiteral("displayed")}), QStringLiteral("1"));
    program.tab().displayLine("<carol> bob: again");
    QTRY_COMPARE(bus.count(), 2);

    const QList<NotifyCalls::Call> calls = bus.calls();
    const QStringList& first = calls[0].arguments;
    QCOMPARE(first.size(), 8);
    QCOMPARE(first[0], quoted("Pellix Telnet"));
    // The second argument of Notify is the id of the notification to replace; 0 asks for a new
    // one.
    QCOMPARE(first[1], QStringLiteral("uint32 0"));
    QCOMPARE(first[2], quoted("pellixtelnet")); // the icon
    QCOMPARE(first[3], quoted("alice"));
    // dunst renders markup, so the line is escaped.
    QCOMPARE(first[4], quoted("&lt;alice&gt; hi bob, &lt;b&gt;look&lt;/b&gt; &amp; see"));
    QVERIFY(calls[0].text.contains(QStringLiteral("string \"default\"")));
    QVERIFY(calls[0].text.contains(QRegularExpression(QStringLiteral("\"desktop-entry\"\\s+variant\\s+string "
                                                                     "\"pellixtelnet\""))));
    // The second replaces the first.
    const QStringList& second = calls[1].arguments;
    // The id is the server's own choice, so the test only checks that it is not 0.
    QVERIFY2(second[1] != QStringLiteral("uint32 0"), qPrintable(second[1]));
    QCOMPARE(second[3], quoted("carol"));
    QCOMPARE(second[4], quoted("&lt;carol&gt; bob: again"));
    QTRY_COMPARE(dunstctl({QStringLiteral("count"), QStringLiteral("displayed")}), QStringLiteral("1"));
}

void TestNotifications::eachSourceHasItsOwn()
{
    NotifyCalls bus;
    QVERIFY(bus.ready());
    QWidget window;
    auto* firstSource = new QWidget(&window);
    auto* secondSource = new QWidget(&window);
    DesktopNotifier notifier(window);

    notifier.showMention(*firstSource, QStringLiteral("alice on Hub"), QStringLiteral("one"));
    notifier.showMention(*secondSource, QStringLiteral("alice on Leaf"), QStringLiteral("two"));
    QTRY_COMPARE(bus.count(), 2);
    QTRY_COMPARE(dunstctl({QStringLiteral("count"), QStringLiteral("displayed")}), QStringLiteral("2"));
    notifier.showMention(*firstSource, QStringLiteral("carol on Hub"), QStringLiteral("three"));
    QTRY_COMPARE(bus.count(), 3);

    const QList<NotifyCalls::Call> calls = bus.calls();
    QCOMPARE(calls[0].arguments[1], QStringLiteral("uint32 0"));
    // Another source, so nothing is replaced although the first notification is still up.
    QCOMPARE(calls[1].arguments[1], QStringLiteral("uint32 0"));
    QCOMPARE(calls[2].arguments[3], quoted("carol on Hub"));
    QVERIFY(calls[2].arguments[1] != QStringLiteral("uint32 0"));
    QTRY_COMPARE(dunstctl({QStringLiteral("count"), QStringLiteral("displayed")}), QStringLiteral("2"));
}

// The window comes forward with the tab the line was shown in in front.
void TestNotifications::choosingOneBringsTheWindowForward()
{
    QTabWidget window;
    window.resize(100, 100);
    window.addTab(new QWidget, QStringLiteral("Hub"));
    // The second tab is not the current one, and the source lies inside its page, so the last
    // check holds only if the page around the source is found and brought to the front.
    auto* leafTab = new QWidget;
    window.addTab(leafTab, QStringLiteral("Leaf"));
    auto* source = new QWidget(leafTab);
    DesktopNotifier notifier(window);
    window.showMinimized();
    QWidget otherWindow;
    otherWindow.show();
    otherWindow.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&otherWindow));

    notifier.showMention(*source, QStringLiteral("alice"), QStringLiteral("<alice> bob?"));
    QTRY_COMPARE(dunstctl({QStringLiteral("count"), QStringLiteral("displayed")}), QStringLiteral("1"));
    dunstctl({QStringLiteral("action"), QStringLiteral("0")});
    QTRY_VERIFY(window.isActiveWindow());
    QVERIFY(!window.isMinimized());
    QCOMPARE(window.currentWidget(), leafTab);
}

void TestNotifications::noServer()
{
    QVERIFY(NotificationService().available());
    // No server is expected under this bus name, so the second service has to report that none is
    // available.
    QVERIFY(!NotificationService(nullptr, QStringLiteral("org.pellix.NoNotificationServer")).available());
}

QTEST_MAIN(TestNotifications)
#include "tst_notifications.moc"
