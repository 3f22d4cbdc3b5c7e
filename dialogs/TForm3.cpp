/*
 * Runs a small window that serves both at startup and as the about box, with a check box that is
 * stored as a setting and a label that opens its text as an address. ShowAboutWindow creates the
 * window when needed and sets StartupFromAbout before showing it; Button1Click reads that flag to
 * decide whether the main window has to appear after this one hides.
 */
#include "dialogs/TForm3.h"

#include "app/IniFile.h"
#include "app/Prompts.h"
#include "app/SharedState.h"
#include "app/Windows.h"
#include "client/TForm1.h"
#include "dialogs/FixedWindow.h"
#include "ui_TForm3.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QUrl>
#include <QWindow>

namespace {
TForm3::UrlOpener& urlOpener()
{
    static TForm3::UrlOpener opener;
    return opener;
}
} // namespace

TForm3::TForm3(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TForm3>())
{
    ui->setupUi(this);
    SetUpFixedWindow(*this, QSize(268, 199), {});
    QIcon icon(QStringLiteral(":/icons/pellix.png"));
    icon.addFile(QStringLiteral(":/icons/pellix-32.png"));
    setWindowIcon(icon);
    // The label's clicks are caught in eventFilter, which acts when the left button is released.
    ui->Label3->installEventFilter(this);
    connect(ui->Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
}

TForm3::~TForm3() = default;

void TForm3::setUrlOpener(UrlOpener opener)
{
    urlOpener() = std::move(opener);
}

bool TForm3::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->Label3 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Label3Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TForm3::keyPressEvent(QKeyEvent* event)
{
    // Only OK ends the window: Escape would hide it without storing the check box.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TForm3::Button1Click()
{
    Prompts::ReportPlatformErrors([this] {
        // The stored value is the reverse of the box: checked writes "FALSE". The write comes
        // first, so if it throws, the window is not hidden and the flag stays set.
        IniFile->WriteString("CONFIG", "STARTUP", ui->CheckBox1->isChecked() ? "FALSE" : "TRUE");
        hide();
        if (Vars.StartupFromAbout) {
            // Cleared once used, so that a later OK is not taken for the about box again.
            Vars.StartupFromAbout = false;
            return;
        }
        if (Form1) {
            Form1->show();
            Form1->raise();
            Form1->activateWindow();
        }
    });
}

void TForm3::Label3Click()
{
    const QUrl address(ui->Label3->text());
    if (urlOpener())
        urlOpener()(address);
    else
        QDesktopServices::openUrl(address);
}

void TForm3::showAsAbout(QWidget* owner)
{
    // Only ever sets the check mark; a stored "TRUE" or a missing key leaves the box as it is.
    if (IniFile->ReadString("CONFIG", "STARTUP", "TRUE") == "FALSE")
        ui->CheckBox1->setChecked(true);
    // A modal dialog blocks every window but its own children: hang this one under it.
    if (owner) {
        // winId() forces the native window into being; before that windowHandle() may be null.
        winId();
        windowHandle()->setTransientParent(owner->window()->windowHandle());
    }
    show();
    raise();
    activateWindow();
}

void ShowAboutWindow(QWidget* owner)
{
    if (!Vars.StartupCreated)
        CreateStartupWindow();
    Vars.StartupCreated = true;
    Vars.StartupFromAbout = true;
    Form3->showAsAbout(owner);
}
