#include "app/Program.h"
#include "app/Translations.h"
#include "core/SettingsFile.h"
#include "support/DialogTesting.h"
#include "support/ScriptedPrompts.h"
#include "support/TestSettings.h"
#include "ui/NewBotDialog.h"
#include "ui/OptionsDialog.h"
#include "ui/StartupWindow.h"
#include "ui/TrustDialog.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <memory>
#include <optional>

// The dialogs lay their controls out for the desktop's fonts and scaling: they open at about
// their former fixed size, nothing in them is cut off, and the room a user gives them by
// enlarging them goes to their growing control.
namespace {
enum class Dialog { Options, NewBot, Startup, Trust };

// A certificate with long names and two problems, as a self-signed certificate of a bot
// reached by another name than its own gives.
CertificateFacts longCertificate()
{
    CertificateFacts certificate;
    certificate.address = QStringLiteral("partyline.bots.example.org:6697");
    certificate.subject = QStringLiteral("CN=partyline.bots.example.org, OU=Eggdrop bots, O=Example Network of "
                                         "Bots, L=Somewhere, ST=Some State, C=FR");
    certificate.issuer = certificate.subject;
    certificate.validFrom = QStringLiteral("2026-01-01 00:00:00 UTC");
    certificate.validUntil = QStringLiteral("2036-01-01 00:00:00 UTC");
    QStringList bytes;
    for (int i = 0; i < 32; ++i)
        bytes.append(QStringLiteral("%1").arg(i * 7 + 160, 2, 16).toUpper());
    certificate.sha256 = bytes.join(QLatin1Char(':'));
    certificate.problems = QStringList{QStringLiteral("The certificate is self-signed, and untrusted"),
                                       QStringLiteral("The host name did not match any of the valid hosts for "
                                                      "this certificate")};
    return certificate;
}

// The program's dialog, or one made for the test, which `made` then owns.
QDialog* dialog(const TestProgram& windows, Dialog which, std::unique_ptr<QDialog>& made)
{
    switch (which) {
    case Dialog::Options:
        return windows.optionsDialog();
    case Dialog::NewBot:
        return windows.newBotDialog();
    case Dialog::Startup:
        return windows.startupWindow();
    case Dialog::Trust:
        made = std::make_unique<TrustDialog>(longCertificate());
        return made.get();
    }
    return nullptr;
}

QString describe(const QWidget& control, const QString& fault)
{
    const QRect place = control.geometry();
    return QStringLiteral("%1 at %2,%3 %4x%5: %6")
        .arg(control.objectName())
        .arg(place.x())
        .arg(place.y())
        .arg(place.width())
        .arg(place.height())
        .arg(fault);
}

// The window's visible controls that are cut off: not inside their parent, smaller than they
// need, or with a tab caption beyond the end of its tab bar. Qt's own parts of compound
// widgets ("qt_" names) are judged through the widget they belong to.
QStringList cutOffControls(const QWidget& window)
{
    QStringList faults;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->isVisible())
            continue;
        if (const auto* bar = qobject_cast<const QTabBar*>(control)) {
            for (int i = 0; i < bar->count(); ++i)
                if (!bar->rect().contains(bar->tabRect(i)))
                    faults.append(describe(*bar, QStringLiteral("tab \"%1\" cut off").arg(bar->tabText(i))));
        }
        if (control->objectName().isEmpty() || control->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const QSize needed = control->minimumSizeHint().expandedTo(control->minimumSize());
        if (!control->parentWidget()->rect().contains(control->geometry()))
            faults.append(describe(*control, QStringLiteral("outside its parent")));
        if (control->width() < needed.width() || control->height() < needed.height())
            faults.append(describe(*control, QStringLiteral("needs %1x%2").arg(needed.width()).arg(needed.height())));
    }
    return faults;
}
} // namespace

class TestDialogLayouts : public QObject
{
    Q_OBJECT

private slots:
    void layouts_data();
    void layouts();
};

void TestDialogLayouts::layouts_data()
{
    QTest::addColumn<Dialog>("which");
    QTest::addColumn<int>("tab"); // the options dialog's tab to show; -1: no tabs
    QTest::addColumn<QSize>("formerSize");
    QTest::addColumn<QString>("growing");
    QTest::addColumn<Qt::Orientations>("growsIn");
    const QSize optionsSize(409, 449);
    QTest::addRow("options, Bot configuration")
        << Dialog::Options << 0 << optionsSize << "profileList" << (Qt::Horizontal | Qt::Vertical);
    QTest::addRow("options, Console configuration")
        << Dialog::Options << 1 << optionsSize << "consoleGroup" << Qt::Orientations(Qt::Horizontal);
    QTest::addRow("options, Action on the bot")
        << Dialog::Options << 2 << optionsSize << "sentencesEdit" << (Qt::Horizontal | Qt::Vertical);
    QTest::addRow("options, Others") << Dialog::Options << 3 << optionsSize << "ignoreList"
                                     << (Qt::Horizontal | Qt::Vertical);
    QTest::addRow("options, Views") << Dialog::Options << 4 << optionsSize << "fontNameLabel"
                                    << Qt::Orientations(Qt::Horizontal);
    QTest::addRow("new bot") << Dialog::NewBot << -1 << QSize(260, 217) << "hostEdit"
                             << Qt::Orientations(Qt::Horizontal);
    QTest::addRow("startup") << Dialog::Startup << -1 << QSize(268, 199) << "licenceLabel"
                             << Qt::Orientations(Qt::Horizontal);
    QTest::addRow("certificate") << Dialog::Trust << -1 << QSize(460, 300) << "subjectValue"
                                 << Qt::Orientations(Qt::Horizontal);
}

void TestDialogLayouts::layouts()
{
    QFETCH(Dialog, which);
    QFETCH(int, tab);
    QFETCH(QSize, formerSize);
    QFETCH(QString, growing);
    QFETCH(Qt::Orientations, growsIn);
    // The German and French runs choose their language as users do (LANGUAGE, LANG); the
    // others stay English whatever the machine's language.
    std::optional<Translations> translations;
    if (qEnvironmentVariableIsSet("PELLIX_EXPECTED_LANGUAGE")) {
        translations.emplace();
        QCOMPARE(translations->language(), qEnvironmentVariable("PELLIX_EXPECTED_LANGUAGE"));
    }
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.file().writeString("CONFIG", "STARTUP", which == Dialog::Startup ? "TRUE" : "FALSE");
    TestProgram windows;
    std::unique_ptr<QDialog> made;
    QDialog* window = dialog(windows, which, made);
    QVERIFY(window);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    if (tab >= 0)
        FindControl<QTabWidget>(window, "tabs")->setCurrentIndex(tab);
    QCoreApplication::processEvents();

    // The former size, larger where the desktop's font needs it, but still whole on a
    // 1400x1000 screen at twice the scale, below a title bar; and centred.
    const QSize opened = window->size();
    const QString openedText = QStringLiteral("%1x%2").arg(opened.width()).arg(opened.height());
    QVERIFY2(opened.width() >= formerSize.width() && opened.height() >= formerSize.height(), qPrintable(openedText));
    QVERIFY2(opened.width() <= 700 && opened.height() <= 480, qPrintable(openedText));
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // Within the window frame's few pixels.
    const QPoint offCentre = window->geometry().center() - screenCentre;
    QVERIFY2(qAbs(offCentre.x()) <= 4 && qAbs(offCentre.y()) <= 4,
             qPrintable(QStringLiteral("%1,%2 off centre").arg(offCentre.x()).arg(offCentre.y())));
    QVERIFY2(cutOffControls(*window).isEmpty(), qPrintable(cutOffControls(*window).join(QLatin1String("; "))));

    const QWidget* control = FindControl<QWidget>(window, growing.toUtf8().constData());
    const QSize before = control->size();
    const QSize enlarged = opened + QSize(200, 150);
    window->resize(enlarged);
    QTRY_COMPARE(window->size(), enlarged);
    QTRY_VERIFY(control->size() != before);
    QCOMPARE(control->width() > before.width(), growsIn.testFlag(Qt::Horizontal));
    QCOMPARE(control->height() > before.height(), growsIn.testFlag(Qt::Vertical));
    QVERIFY2(cutOffControls(*window).isEmpty(), qPrintable(cutOffControls(*window).join(QLatin1String("; "))));
}

QTEST_MAIN(TestDialogLayouts)
#include "tst_dialoglayouts.moc"
