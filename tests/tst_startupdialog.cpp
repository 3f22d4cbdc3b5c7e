#include "app/IniFile.h"
#include "app/SharedState.h"
#include "app/Windows.h"
#include "client/TForm1.h"
#include "dialogs/TForm2.h"
#include "dialogs/TForm3.h"
#include "support/DialogTesting.h"
#include "support/ScriptedPrompts.h"
#include "support/TestSettings.h"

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
    return FindControl<QCheckBox>(Form3, "CheckBox1");
}

void clickStartupOk()
{
    FindControl<QPushButton>(Form3, "Button1")->click();
}

void clickAbout()
{
    FindControl<QPushButton>(Form2, "Button4")->click();
}

// STARTUP as the test case gives it; a null value leaves the settings file absent.
void writeStartup(const QByteArray& value)
{
    if (!value.isNull())
        IniFile->WriteString("CONFIG", "STARTUP", value);
}

QByteArray storedStartup()
{
    return IniFile->ReadString("CONFIG", "STARTUP", "<missing>");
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
    TForm3::setUrlOpener({});
}

void TestStartupDialog::window()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    ProgramWindows windows;
    QVERIFY(Form3);

    QCOMPARE(Form3->windowTitle(), QStringLiteral("Pellix Telnet - Startup"));
    QCOMPARE(Form3->size(), QSize(268, 199));
    QCOMPARE(Form3->minimumSize(), Form3->maximumSize());
    for (Qt::WindowType button : {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                  Qt::WindowSystemMenuHint})
        QVERIFY(!Form3->windowFlags().testFlag(button));

    auto* logo = FindControl<QLabel>(Form3, "Image1");
    QCOMPARE(logo->size(), QSize(49, 49));
    QCOMPARE(logo->pixmap().size(), QSize(49, 49));
    auto* title = FindControl<QLabel>(Form3, "Label1");
    QCOMPARE(title->text(), QStringLiteral("Pellix Telnet"));
    QVERIFY(title->font().bold());
    QVERIFY(title->font().italic());
    QCOMPARE(title->font().pointSizeF(), 2 * Form3->font().pointSizeF());
    QCOMPARE(title->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QVERIFY(FindControl<QLabel>(Form3, "Label5")->text().contains(QStringLiteral("the Pellix Telnet developers")));
    QVERIFY(FindControl<QLabel>(Form3, "Label6")
                ->text()
                .contains(QStringLiteral("Free software under the GNU GPL, version 3 or later")));
    // Two lines: the address alone is as wide as the window.
    QCOMPARE(FindControl<QLabel>(Form3, "Label7")->text().simplified(),
             QStringLiteral("Report problems at https://github.com/pellix-telnet/pellix-telnet/issues"));
    QCOMPARE(FindControl<QLabel>(Form3, "Label2")->text(), QStringLiteral("Home Page : "));
    auto* link = FindControl<QLabel>(Form3, "Label3");
    QCOMPARE(link->text(), QStringLiteral("https://pellix-telnet.github.io/"));
    QVERIFY(link->font().underline());
    QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(dontShowBox()->text(), QString());
    QCOMPARE(FindControl<QPushButton>(Form3, "Button1")->text(), QStringLiteral("&Ok"));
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

    QCOMPARE(Form3 != nullptr, created);
    QCOMPARE(Vars.StartupCreated, created);
    if (!created)
        return;
    // Shown once the event loop runs, in front of the main window.
    QTRY_VERIFY(Form3->isVisible());
    QVERIFY(Form1->isVisible());
    QVERIFY(!dontShowBox()->isChecked());
    QVERIFY(!Vars.StartupFromAbout);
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
    QTRY_VERIFY(Form3->isVisible());

    if (ticked)
        dontShowBox()->click();
    clickStartupOk();
    QCOMPARE(storedStartup(), stored);
    QVERIFY(!Form3->isVisible());
    QVERIFY(Form1->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(Form1));
    // Hiding the startup window does not end the program.
    QVERIFY(Form1->isVisible());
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
    const TForm3* atStart = Form3;
    if (atStart) {
        QTRY_VERIFY(Form3->isVisible());
        clickStartupOk();
    }
    Form2->show();

    clickAbout();
    QVERIFY(Form3);
    if (atStart)
        QCOMPARE(Form3, atStart);
    QVERIFY(Vars.StartupCreated);
    QVERIFY(Vars.StartupFromAbout);
    QVERIFY(Form3->isVisible());
    QCOMPARE(dontShowBox()->isChecked(), ticked);

    clickStartupOk();
    QVERIFY(!Form3->isVisible());
    QVERIFY(!Vars.StartupFromAbout);
    QVERIFY(Vars.StartupCreated);
    QCOMPARE(storedStartup(), ticked ? QByteArray("FALSE") : QByteArray("TRUE"));
    // The options dialog stays open.
    QVERIFY(Form2->isVisible());
}

void TestStartupDialog::aboutUsableWhileOptionsOpen()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    writeStartup("FALSE");
    ProgramWindows windows;
    bool answered = false;

    QTimer::singleShot(0, Form2, [&answered] {
        clickAbout();
        QVERIFY(QTest::qWaitForWindowExposed(Form3));
        // A click through the window system, which drops clicks on windows that the modal
        // options dialog blocks.
        const QPushButton* ok = FindControl<QPushButton>(Form3, "Button1");
        QTest::mouseClick(Form3->windowHandle(), Qt::LeftButton, {}, ok->mapTo(Form3, ok->rect().center()));
        answered = !Form3->isVisible();
        Form2->reject();
    });
    FindControl<QPushButton>(Form1, "Button2")->click();
    QVERIFY(answered);
    QCOMPARE(storedStartup(), QByteArray("FALSE"));
}

void TestStartupDialog::homePageLink()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    ProgramWindows windows;
    QTRY_VERIFY(Form3->isVisible());
    QList<QUrl> opened;
    TForm3::setUrlOpener([&opened](const QUrl& url) { opened.append(url); });

    QTest::mouseClick(FindControl<QLabel>(Form3, "Label3"), Qt::LeftButton);
    QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("https://pellix-telnet.github.io/"))});
    QVERIFY(Form3->isVisible());
}

void TestStartupDialog::escapeKeepsWindow()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    ProgramWindows windows;
    QTRY_VERIFY(Form3->isVisible());

    QTest::keyClick(Form3, Qt::Key_Escape);
    QVERIFY(Form3->isVisible());
    QCOMPARE(storedStartup(), QByteArray("<missing>"));
}

void TestStartupDialog::picture()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    ProgramWindows windows;
    QTRY_VERIFY(Form3->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(Form3));
    SaveScreenshot(*Form3, QStringLiteral("startup"));
    QVERIFY(!Form3->grab().isNull());
}

QTEST_MAIN(TestStartupDialog)
#include "tst_startupdialog.moc"
