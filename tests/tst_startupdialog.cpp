/*
 * Runs the startup window inside a whole test program and checks its look, the STARTUP values that
 * let it be created, what its OK button stores, and its second use as the about box of the options
 * dialog. Every test declares its settings and prompts ahead of TestProgram, so the program is
 * destroyed before them. A STARTUP value has to be written before TestProgram is constructed,
 * because the tests look for the window straight after construction. The helpers fetch controls by
 * name and click them, and each _data slot supplies the rows for the test it is named after.
 */
#include "app/Program.h"
#include "core/SettingsFile.h"
#include "support/DialogTesting.h"
#include "support/ScriptedPrompts.h"
#include "support/TestSettings.h"
#include "ui/MainWindow.h"
#include "ui/OptionsDialog.h"
#include "ui/StartupWindow.h"
#include "ui/WebAddresses.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace {
// Searches anew at each call, so about() also gets the box of a window that exists only since the
// About button was clicked.
QCheckBox* dontShowBox(const TestProgram& windows)
{
    return FindControl<QCheckBox>(windows.startupWindow(), "dontShowAgainBox");
}

// click() acts on the button itself and sends no mouse event through the window system, so a modal
// dialog does not stop it. aboutUsableWhileOptionsOpen() needs that blocking to matter and
// therefore sends a real mouse click instead.
void clickStartupOk(const TestProgram& windows)
{
    FindControl<QPushButton>(windows.startupWindow(), "okButton")->click();
}

void clickAbout(const TestProgram& windows)
{
    FindControl<QPushButton>(windows.optionsDialog(), "aboutButton")->click();
}

// STARTUP as the test case gives it; a null value leaves the settings file absent.
void writeStartup(TestSettings& settings, const QByteArray& value)
{
    // Only a default-constructed QByteArray is null; QByteArray("") is empty but not null and
    // would be written.
    if (!value.isNull())
        settings.file().writeString("CONFIG", "STARTUP", value);
}

QByteArray storedStartup(TestSettings& settings)
{
    // The fallback differs from every value the tests store, so a key that was never written can
    // be told from TRUE or FALSE.
    return settings.file().readString("CONFIG", "STARTUP", "<missing>");
}
} // namespace

class TestStartupDialog : public QObject
{
    Q_OBJECT

private slots:
    void window();
    void createdAtStart_data();
    void createdAtStart();
    void okAtStart_data();
    void okAtStart();
    void about_data();
    void about();
    void aboutUsableWhileOptionsOpen();
    void webAddresses_data();
    void webAddresses();
    void homePageLink();
    void escapeKeepsWindow();
    void picture();
};

// No STARTUP is written, so the window exists by default. Its properties can be read without
// waiting for it to be shown.
void TestStartupDialog::window()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    TestProgram windows;
    QVERIFY(windows.startupWindow());

    QCOMPARE(windows.startupWindow()->windowTitle(), QStringLiteral("Pellix Telnet - Startup"));
    // Each hint is tested by itself, so a single one left set is enough to fail.
    for (Qt::WindowType button : {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                  Qt::WindowSystemMenuHint})
        QVERIFY(!windows.startupWindow()->windowFlags().testFlag(button));

    auto* logo = FindControl<QLabel>(windows.startupWindow(), "logo");
    // Label and picture are compared separately, because a label of the right size could still
    // hold a picture of another size.
    QCOMPARE(logo->size(), QSize(49, 49));
    QCOMPARE(logo->pixmap().size(), QSize(49, 49));
    auto* title = FindControl<QLabel>(windows.startupWindow(), "titleLabel");
    QCOMPARE(title->text(), QStringLiteral("Pellix Telnet"));
    QVERIFY(title->font().bold());
    QVERIFY(title->font().italic());
    // Measured against the window's own font, so the check holds for any default size: a 9 point
    // window font requires an 18 point title. Both fonts must be set in points, as pointSizeF()
    // gives -1 for a font set in pixels.
    QCOMPARE(title->font().pointSizeF(), 2 * windows.startupWindow()->font().pointSizeF());
    QCOMPARE(title->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QVERIFY(FindControl<QLabel>(windows.startupWindow(), "authorsLabel")
                ->text()
                .contains(QStringLiteral("the Pellix Telnet developers")));
    QVERIFY(FindControl<QLabel>(windows.startupWindow(), "licenceLabel")
                ->text()
                .contains(QStringLiteral("Free software under the GNU GPL, version 3 or later")));
    QCOMPARE(FindControl<QLabel>(windows.startupWindow(), "homePageCaption")->text(), QStringLiteral("Home Page : "));
    auto* link = FindControl<QLabel>(windows.startupWindow(), "homePageLink");
    QVERIFY(link->font().underline());
    QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(dontShowBox(windows)->text(), QString());
    // The ampersand makes O the keyboard mnemonic; text() returns it although the button does not
    // draw it.
    QCOMPARE(FindControl<QPushButton>(windows.startupWindow(), "okButton")->text(), QStringLiteral("&Ok"));
}

void TestStartupDialog::createdAtStart_data()
{
    QTest::addColumn<QByteArray>("startup");
    QTest::addColumn<bool>("created");
    // The null array makes writeStartup() write nothing.
    QTest::addRow("no settings file") << QByteArray() << true;
    QTest::addRow("TRUE") << QByteArray("TRUE") << true;
    QTest::addRow("FALSE") << QByteArray("FALSE") << false;
    // The value is matched case sensitively: anything stored other than the exact TRUE keeps the
    // window from being created.
    QTest::addRow("true in lower case") << QByteArray("true") << false;
    QTest::addRow("other word") << QByteArray("YES") << false;
}

void TestStartupDialog::createdAtStart()
{
    QFETCH(QByteArray, startup);
    QFETCH(bool, created);
    TestSettings settings;
    ScriptedPrompts prompts;
    writeStartup(settings, startup);
    TestProgram windows;

    QCOMPARE(windows.startupWindow() != nullptr, created);
    // The remaining checks dereference the window, which is null in these rows.
    if (!created)
        return;
    // Shown once the event loop runs, in front of the main window.
    QTRY_VERIFY(windows.startupWindow()->isVisible());
    QVERIFY(windows.mainWindow()->isVisible());
    QVERIFY(!dontShowBox(windows)->isChecked());
    QVERIFY(!windows.startupWindow()->shownAsAbout());
}

void TestStartupDialog::okAtStart_data()
{
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QByteArray>("stored");
    // Neither row stores STARTUP beforehand, so the value read back can come only from OK. An
    // unticked box writes TRUE and does not leave the key out.
    QTest::addRow("unticked") << false << QByteArray("TRUE");
    QTest::addRow("ticked") << true << QByteArray("FALSE");
}

void TestStartupDialog::okAtStart()
{
    QFETCH(bool, ticked);
    QFETCH(QByteArray, stored);
    TestSettings settings;
    ScriptedPrompts prompts;
    TestProgram windows;
    QTRY_VERIFY(windows.startupWindow()->isVisible());

    if (ticked)
        dontShowBox(windows)->click();
    clickStartupOk(windows);
    QCOMPARE(storedStartup(settings), stored);
    // OK hides the window without destroying it: the pointer is still used here, and about()
    // expects the same object to be shown again.
    QVERIFY(!windows.startupWindow()->isVisible());
    QVERIFY(windows.mainWindow()->isVisible());
    // Activation arrives as an event from the window system, so it is waited for. The cast gives
    // both sides the type QWidget*, which the comparison needs.
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(windows.mainWindow()));
    // Hiding the startup window does not end the program.
    QVERIFY(windows.mainWindow()->isVisible());
}

void TestStartupDialog::about_data()
{
    QTest::addColumn<QByteArray>("startup");
    QTest::addColumn<bool>("ticked");
    QTest::addRow("shown at start") << QByteArray("TRUE") << false;
    QTest::addRow("switched off") << QByteArray("FALSE") << true;
    // The box follows a stored FALSE, not whether the window appeared at start. With "true" no
    // window is created, yet the box comes up unticked, and OK then replaces "true" with TRUE.
    QTest::addRow("true in lower case") << QByteArray("true") << false;
}

void TestStartupDialog::about()
{
    QFETCH(QByteArray, startup);
    QFETCH(bool, ticked);
    TestSettings settings;
    ScriptedPrompts prompts;
    writeStartup(settings, startup);
    TestProgram windows;
    // Null if STARTUP kept the window from being created; otherwise kept to check that About shows
    // this same object again.
    const StartupWindow* atStart = windows.startupWindow();
    if (atStart) {
        QTRY_VERIFY(windows.startupWindow()->isVisible());
        clickStartupOk(windows);
    }
    // show() returns at once, unlike a modal exec(), so the steps below run with the dialog open.
    windows.optionsDialog()->show();

    clickAbout(windows);
    QVERIFY(windows.startupWindow());
    if (atStart)
        QCOMPARE(windows.startupWindow(), atStart);
    QVERIFY(windows.startupWindow()->shownAsAbout());
    QVERIFY(windows.startupWindow()->isVisible());
    QCOMPARE(dontShowBox(windows)->isChecked(), ticked);

    clickStartupOk(windows);
    QVERIFY(!windows.startupWindow()->isVisible());
    QVERIFY(!windows.startupWindow()->shownAsAbout());
    QCOMPARE(storedStartup(settings), ticked ? QByteArray("FALSE") : QByteArray("TRUE"));
    // The options dialog stays open.
    QVERIFY(windows.optionsDialog()->isVisible());
}

void TestStartupDialog::aboutUsableWhileOptionsOpen()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    writeStartup(settings, "FALSE");
    TestProgram windows;
    bool answered = false;

    // Queued before the dialog opens, because the click on optionsButton below returns only after
    // the modal dialog has closed. The timer fires in the dialog's own event loop, and the
    // captured locals are still alive then.
    QTimer::singleShot(0, windows.optionsDialog(), [&answered, &windows] {
        clickAbout(windows);
        QVERIFY(QTest::qWaitForWindowExposed(windows.startupWindow()));
        // A click through the window system, which drops clicks on windows that the modal
        // options dialog blocks.
        const QPushButton* ok = FindControl<QPushButton>(windows.startupWindow(), "okButton");
        // The click goes to the whole window, so the button's centre is converted to window
        // coordinates. For a 60 by 20 button at (100, 80), the centre (29, 9) becomes (129, 89).
        QTest::mouseClick(windows.startupWindow()->windowHandle(), Qt::LeftButton, {},
                          ok->mapTo(windows.startupWindow(), ok->rect().center()));
        answered = !windows.startupWindow()->isVisible();
        // Ends the modal loop, which lets the click on optionsButton return.
        windows.optionsDialog()->reject();
    });
    FindControl<QPushButton>(windows.mainWindow(), "optionsButton")->click();
    QVERIFY(answered);
    // The box comes up ticked for a stored FALSE, so an untouched OK writes FALSE back.
    QCOMPARE(storedStartup(settings), QByteArray("FALSE"));
}

void TestStartupDialog::webAddresses_data()
{
    QTest::addColumn<QString>("homePage");
    QTest::addColumn<QString>("issueTracker");
    QTest::addRow("none") << QString() << QString();
    QTest::addRow("both") << "https://pellix.example/"
                          << "https://pellix.example/issues";
    QTest::addRow("home page only") << "https://pellix.example/" << QString();
    QTest::addRow("issue tracker only") << QString() << "https://pellix.example/issues";
}

// Each address shows only when the build names one; a default build names none.
void TestStartupDialog::webAddresses()
{
    QFETCH(QString, homePage);
    QFETCH(QString, issueTracker);
    TestSettings settings;
    ScriptedPrompts prompts;
    TestProgram windows;
    StartupWindow* window = windows.startupWindow();
    // A child widget reports isVisible() as false while its window is hidden, so the label checks
    // mean something only from here on.
    QTRY_VERIFY(window->isVisible());
    // Compared before setWebAddresses() replaces the addresses, and against the build's own
    // values, so the check suits a build with or without them.
    const WebAddresses built = WebAddresses::fromBuild();
    QCOMPARE(FindControl<QLabel>(window, "homePageLink")->isVisible(), !built.homePage.isEmpty());
    QCOMPARE(FindControl<QLabel>(window, "reportProblemsLabel")->isVisible(), !built.issueTracker.isEmpty());

    window->setWebAddresses({homePage, issueTracker});
    auto* report = FindControl<QLabel>(window, "reportProblemsLabel");
    QCOMPARE(report->isVisible(), !issueTracker.isEmpty());
    // Two lines: the address gets a line of its own.
    if (!issueTracker.isEmpty())
        QCOMPARE(report->text(), "Report problems at\n" + issueTracker);
    QCOMPARE(FindControl<QLabel>(window, "homePageCaption")->isVisible(), !homePage.isEmpty());
    auto* link = FindControl<QLabel>(window, "homePageLink");
    QCOMPARE(link->isVisible(), !homePage.isEmpty());
    // A missing address leaves the text empty as well as the label hidden.
    QCOMPARE(link->text(), homePage);
}

void TestStartupDialog::homePageLink()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    TestProgram windows;
    QTRY_VERIFY(windows.startupWindow()->isVisible());
    windows.startupWindow()->setWebAddresses({QStringLiteral("https://pellix.example/"), QString()});
    QList<QUrl> opened;
    // Records the address in place of opening it, so no browser is needed. The list comparison
    // below also proves that one click opens the address exactly once.
    windows.startupWindow()->setUrlOpener([&opened](const QUrl& url) { opened.append(url); });

    QTest::mouseClick(FindControl<QLabel>(windows.startupWindow(), "homePageLink"), Qt::LeftButton);
    QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("https://pellix.example/"))});
    QVERIFY(windows.startupWindow()->isVisible());
}

void TestStartupDialog::escapeKeepsWindow()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    TestProgram windows;
    QTRY_VERIFY(windows.startupWindow()->isVisible());

    // Escape closes a plain QDialog. Here it must neither hide the window nor count as an answer,
    // so STARTUP stays unwritten.
    QTest::keyClick(windows.startupWindow(), Qt::Key_Escape);
    QVERIFY(windows.startupWindow()->isVisible());
    QCOMPARE(storedStartup(settings), QByteArray("<missing>"));
}

void TestStartupDialog::picture()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    TestProgram windows;
    QTRY_VERIFY(windows.startupWindow()->isVisible());
    // Being visible is not enough for a picture: the window system must have exposed the window
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(windows.startupWindow()));
    SaveScreenshot(*windows.startupWindow(), QStringLiteral("startup"));
    QVERIFY(!windows.startupWindow()->grab().isNull());
}

// Creates the QApplication that widgets need. The moc output is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestStartupDialog)
#include "tst_startupdialog.moc"
