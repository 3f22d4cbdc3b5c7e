#include "support/ProgramFixture.h"
#include "ui/BotTab.h"
#include "ui/MainWindow.h"
#include "ui/TrayIcon.h"

#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QSystemTrayIcon>
#include <QTest>

namespace {
// How many programs' icons sit in trayer's panel, read from the X server's window tree: the
// windows there that have a class (trayer's own holders have none).
int iconsInTheTray()
{
    QProcess tree;
    tree.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
    if (!tree.waitForFinished(10000))
        return -1;
    const QRegularExpression firstText(QStringLiteral("\\S"));
    const QRegularExpression withClass(QStringLiteral(": \\(\"[^\"]+\" \"[^\"]+\"\\)"));
    int panelIndent = -1;
    int icons = 0;
    for (const QString& line : QString::fromUtf8(tree.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const int indent = int(line.indexOf(firstText));
        if (indent < 0)
            continue;
        if (panelIndent < 0) {
            if (line.contains(QLatin1String("\"panel\": (\"panel\" \"trayer\")")))
                panelIndent = indent;
        } else if (indent <= panelIndent) {
            break;
        } else if (line.contains(withClass)) {
            ++icons;
        }
    }
    return icons;
}

// The tray's balloon on screen, if one shows.
QWidget* shownBalloon()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QBalloonTip") && widget->isVisible())
            return widget;
    }
    return nullptr;
}

QString textsOf(const QWidget* widget)
{
    QStringList texts;
    for (const QLabel* label : widget->findChildren<QLabel*>())
        texts.append(label->text());
    return texts.join(QLatin1Char('|'));
}
} // namespace

// The program in a real system tray (trayer on the private display of scripts/tray-session),
// with no notification server on the bus.
class TestTray : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void iconSitsInTheTray();
    void mentionBalloonComesFromTheSameIcon();
};

void TestTray::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("PELLIX_SYSTEM_TRAY"))
        QSKIP("needs a system tray: run under scripts/tray-session");
}

void TestTray::iconSitsInTheTray()
{
    ProgramFixture program;
    QVERIFY(TrayIcon::available());
    auto* tray = program.mainWindow()->findChild<TrayIcon*>();
    QVERIFY(tray);
    QTRY_COMPARE(iconsInTheTray(), 1);
    QTRY_VERIFY(tray->icon().geometry().isValid());
    QCOMPARE(tray->toolTip(), QStringLiteral("Pellix Telnet: 0 of 1 bots connected"));
}

// Without a notification server a mention shows as a balloon of the program's one icon;
// choosing the balloon brings the window forward.
void TestTray::mentionBalloonComesFromTheSameIcon()
{
    ProgramFixture program;
    program.setOption("BEEPMSGNICK", "TRUE");
    auto* tray = program.mainWindow()->findChild<TrayIcon*>();
    QVERIFY(tray);
    QTRY_COMPARE(iconsInTheTray(), 1);
    QWidget otherWindow;
    otherWindow.show();
    otherWindow.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&otherWindow));

    program.tab().displayLine("<alice> hi bob, <b>look</b>");
    QTRY_VERIFY(shownBalloon());
    QWidget* balloon = shownBalloon();
    QVERIFY2(textsOf(balloon).contains(QStringLiteral("alice")), qPrintable(textsOf(balloon)));
    QTRY_VERIFY(tray->toolTip().contains(QStringLiteral("you were named")));
    QCOMPARE(iconsInTheTray(), 1);
    QCOMPARE(program.mainWindow()->findChildren<QSystemTrayIcon*>().size(), 1);

    QTest::mouseClick(balloon, Qt::LeftButton);
    QTRY_VERIFY(program.mainWindow()->isActiveWindow());
    QTRY_COMPARE(iconsInTheTray(), 1);
}

QTEST_MAIN(TestTray)
#include "tst_tray.moc"
