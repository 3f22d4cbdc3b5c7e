#include "ui/StartupWindow.h"

#include "app/ProgramWindows.h"
#include "core/Prompts.h"
#include "core/SettingsFile.h"
#include "core/SharedState.h"
#include "ui/DialogWindow.h"
#include "ui/MainWindow.h"
#include "ui_StartupWindow.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QUrl>
#include <QWindow>

namespace {
StartupWindow::UrlOpener& urlOpener()
{
    static StartupWindow::UrlOpener opener;
    return opener;
}
} // namespace

StartupWindow::StartupWindow(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::StartupWindow>())
{
    ui->setupUi(this);
    // The title in the desktop's font at twice its size.
    QFont titleFont = ui->titleLabel->font();
    titleFont.setPointSizeF(2 * font().pointSizeF());
    ui->titleLabel->setFont(titleFont);
    setUpDialogWindow(*this, {});
    QIcon icon(QStringLiteral(":/icons/pellix.png"));
    icon.addFile(QStringLiteral(":/icons/pellix-32.png"));
    setWindowIcon(icon);
    ui->homePageLink->installEventFilter(this);
    connect(ui->okButton, &QPushButton::clicked, this, &StartupWindow::onOkClicked);
}

StartupWindow::~StartupWindow() = default;

void StartupWindow::setUrlOpener(UrlOpener opener)
{
    urlOpener() = std::move(opener);
}

bool StartupWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->homePageLink && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        onHomePageClicked();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void StartupWindow::keyPressEvent(QKeyEvent* event)
{
    // Only OK ends the window: Escape would hide it without storing the check box.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void StartupWindow::onOkClicked()
{
    Prompts::reportPlatformErrors([this] {
        settingsFile->writeString("CONFIG", "STARTUP", ui->dontShowAgainBox->isChecked() ? "FALSE" : "TRUE");
        hide();
        if (programState.StartupFromAbout) {
            programState.StartupFromAbout = false;
            return;
        }
        if (mainWindow) {
            mainWindow->show();
            mainWindow->raise();
            mainWindow->activateWindow();
        }
    });
}

void StartupWindow::onHomePageClicked()
{
    const QUrl address(ui->homePageLink->text());
    if (urlOpener())
        urlOpener()(address);
    else
        QDesktopServices::openUrl(address);
}

void StartupWindow::showAsAbout(QWidget* owner)
{
    if (settingsFile->readString("CONFIG", "STARTUP", "TRUE") == "FALSE")
        ui->dontShowAgainBox->setChecked(true);
    // A modal dialog blocks every window but its own children: hang this one under it.
    if (owner) {
        winId();
        windowHandle()->setTransientParent(owner->window()->windowHandle());
    }
    show();
    raise();
    activateWindow();
}

void showAboutWindow(QWidget* owner)
{
    if (!programState.StartupCreated)
        createStartupWindow();
    programState.StartupCreated = true;
    programState.StartupFromAbout = true;
    startupWindow->showAsAbout(owner);
}
