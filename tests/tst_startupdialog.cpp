#include "app/ProgramWindows.h"
#include "core/SettingsFile.h"
#include "core/SharedState.h"
#include "support/DialogTesting.h"
#include "support/ScriptedPrompts.h"
#include "support/TestSettings.h"
#include "ui/MainWindow.h"
#include "ui/OptionsDialog.h"
#include "ui/StartupWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace {
QCheckBox* dontShowBox()
{
    return FindControl<QCheckBox>(startupWindow, "CheckBox1");
}

void clickStartupOk()
{
    FindControl<QPushButton>(startupWindow, "Button1")->click();
}

void clickAbout()
{
    FindControl<QPushButton>(optionsDialog, "Button4")->click();
}

// STARTUP as the test case gives it; a null value leaves the settings file absent.
void writeStartup(const QByteArray& value)
{
    if (!value.isNull())
        settingsFile->writeString("CONFIG", "STARTUP", value);
}

QByteArray storedStartup()
{
    return settingsFile->readString("CONFIG", "STARTUP", "<missing>");
}
} // namespace

class TestStartupDialog : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void window();
    void createdAtStart_data();
    void createdAtStart();
    void okAtStart_data();
    void okAtStart();
    void about_data();
    void about();
    void aboutUsableWhileOptionsOpen();
    void homePageLink();
    void escapeKeepsWindow();
    void picture();
};

void TestStartupDialog::cleanup()
{
    StartupWindow::setUrlOpener({});
}

void TestStartupDialog::window()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    ProgramWindows windows;
    QVERIFY(startupWindow);

    QCOMPARE(startupWindow->windowTitle(), QStringLiteral("Pellix Telnet - Startup"));
    QCOMPARE(startupWindow->size(), QSize(268, 199));
    QCOMPARE(startupWindow->minimumSize(), startupWindow->maximumSize());
    for (Qt::WindowType button : {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                  Qt::WindowSystemMenuHint})
        QVERIFY(!startupWindow->windowFlags().testFlag(button));

    auto* logo = FindControl<QLabel>(startupWindow, "Image1");
    QCOMPARE(logo->size(), QSize(49, 49));
    QCOMPARE(logo->pixmap().size(), QSize(49, 49));
    auto* title = FindControl<QLabel>(startupWindow, "Label1");
    QCOMPARE(title->text(), QStringLiteral("Pellix Telnet"));
    QVERIFY(title->font().bold());
    QVERIFY(title->font().italic());
    QCOMPARE(title->font().pointSizeF(), 2 * startupWindow->font().pointSizeF());
    QCOMPARE(title->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QVERIFY(
        FindControl<QLabel>(startupWindow, "Label5")->text().contains(QStringLiteral("the Pellix Telnet developers")));
    QVERIFY(FindControl<QLabel>(startupWindow, "Label6")
                ->text()
                .contains(QStringLiteral("Free software under the GNU GPL, version 3 or later")));
    // Two lines: the address alone is as wide as the window.
    QCOMPARE(FindControl<QLabel>(startupWindow, "Label7")->text().simplified(),
             QStringLiteral("Report problems at https://github.com/pellix-telnet/pellix-telnet/issues"));
    QCOMPARE(FindControl<QLabel>(startupWindow, "Label2")->text(), QStringLiteral("Home Page : "));
    auto* link = FindControl<QLabel>(startupWindow, "Label3");
    QCOMPARE(link->text(), QStringLiteral("https://pellix-telnet.github.io/"));
    QVERIFY(link->font().underline());
    QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(dontShowBox()->text(), QString());
    QCOMPARE(FindControl<QPushButton>(startupWindow, "Button1")->text(), QStringLiteral("&Ok"));
}

void TestStartupDialog::createdAtStart_data()
{
    QTest::addColumn<QByteArray>("startup");
    QTest::addColumn<bool>("created");
    QTest::addRow("no settings file") << QByteArray() << true;
    QTest::addRow("TRUE") << QByteArray("TRUE") << true;
    QTest::addRow("FALSE") << QByteArray("FALSE") << false;
    QTest::addRow("true in lower case") << QByteArray("true") << false;
    QTest::addRow("other word") << QByteArray("YES") << false;
}

void TestStartupDialog::createdAtStart()
{
    QFETCH(QByteArray, startup);
    QFETCH(bool, created);
    TestSettings settings;
    ScriptedPrompts prompts;
    writeStartup(startup);
    ProgramWindows windows;

    QCOMPARE(startupWindow != nullptr, created);
    QCOMPARE(programState.StartupCreated, created);
    if (!created)
        return;
    // Shown once the event loop runs, in front of the main window.
    QTRY_VERIFY(startupWindow->isVisible());
    QVERIFY(mainWindow->isVisible());
    QVERIFY(!dontShowBox()->isChecked());
    QVERIFY(!programState.StartupFromAbout);
}

void TestStartupDialog::okAtStart_data()
{
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QByteArray>("stored");
    QTest::addRow("unticked") << false << QByteArray("TRUE");
    QTest::addRow("ticked") << true << QByteArray("FALSE");
}

void TestStartupDialog::okAtStart()
{
    QFETCH(bool, ticked);
    QFETCH(QByteArray, stored);
    TestSettings settings;
    ScriptedPrompts prompts;
    ProgramWindows windows;
    QTRY_VERIFY(startupWindow->isVisible());

    if (ticked)
        dontShowBox()->click();
    clickStartupOk();
    QCOMPARE(storedStartup(), stored);
    QVERIFY(!startupWindow->isVisible());
    QVERIFY(mainWindow->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(mainWindow));
    // Hiding the startup window does not end the program.
    QVERIFY(mainWindow->isVisible());
}

void TestStartupDialog::about_data()
{
    QTest::addColumn<QByteArray>("startup");
    QTest::addColumn<bool>("ticked");
    QTest::addRow("shown at start") << QByteArray("TRUE") << false;
    QTest::addRow("switched off") << QByteArray("FALSE") << true;
    QTest::addRow("true in lower case") << QByteArray("true") << false;
}

void TestStartupDialog::about()
{
    QFETCH(QByteArray, startup);
    QFETCH(bool, ticked);
    TestSettings settings;
    ScriptedPrompts prompts;
    writeStartup(startup);
    ProgramWindows windows;
    const StartupWindow* atStart = startupWindow;
    if (atStart) {
        QTRY_VERIFY(startupWindow->isVisible());
        clickStartupOk();
    }
    optionsDialog->show();

    clickAbout();
    QVERIFY(startupWindow);
    if (atStart)
        QCOMPARE(startupWindow, atStart);
    QVERIFY(programState.StartupCreated);
    QVERIFY(programState.StartupFromAbout);
    QVERIFY(startupWindow->isVisible());
    QCOMPARE(dontShowBox()->isChecked(), ticked);

    clickStartupOk();
    QVERIFY(!startupWindow->isVisible());
    QVERIFY(!programState.StartupFromAbout);
    QVERIFY(programState.StartupCreated);
    QCOMPARE(storedStartup(), ticked ? QByteArray("FALSE") : QByteArray("TRUE"));
    // The options dialog stays open.
    QVERIFY(optionsDialog->isVisible());
}

void TestStartupDialog::aboutUsableWhileOptionsOpen()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    writeStartup("FALSE");
    ProgramWindows windows;
    bool answered = false;

    QTimer::singleShot(0, optionsDialog, [&answered] {
        clickAbout();
        QVERIFY(QTest::qWaitForWindowExposed(startupWindow));
        // A click through the window system, which drops clicks on windows that the modal
        // options dialog blocks.
        const QPushButton* ok = FindControl<QPushButton>(startupWindow, "Button1");
        QTest::mouseClick(startupWindow->windowHandle(), Qt::LeftButton, {},
                          ok->mapTo(startupWindow, ok->rect().center()));
        answered = !startupWindow->isVisible();
        optionsDialog->reject();
    });
    FindControl<QPushButton>(mainWindow, "optionsButton")->click();
    QVERIFY(answered);
    QCOMPARE(storedStartup(), QByteArray("FALSE"));
}

void TestStartupDialog::homePageLink()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    ProgramWindows windows;
    QTRY_VERIFY(startupWindow->isVisible());
    QList<QUrl> opened;
    StartupWindow::setUrlOpener([&opened](const QUrl& url) { opened.append(url); });

    QTest::mouseClick(FindControl<QLabel>(startupWindow, "Label3"), Qt::LeftButton);
    QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("https://pellix-telnet.github.io/"))});
    QVERIFY(startupWindow->isVisible());
}

void TestStartupDialog::escapeKeepsWindow()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    ProgramWindows windows;
    QTRY_VERIFY(startupWindow->isVisible());

    QTest::keyClick(startupWindow, Qt::Key_Escape);
    QVERIFY(startupWindow->isVisible());
    QCOMPARE(storedStartup(), QByteArray("<missing>"));
}

void TestStartupDialog::picture()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    ProgramWindows windows;
    QTRY_VERIFY(startupWindow->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(startupWindow));
    SaveScreenshot(*startupWindow, QStringLiteral("startup"));
    QVERIFY(!startupWindow->grab().isNull());
}

QTEST_MAIN(TestStartupDialog)
#include "tst_startupdialog.moc"
