/*
 * Runs a window that serves two occasions, told apart by m_shownAsAbout. showAsAbout sets that
 * flag, and onOkClicked reads it to decide whether the main window is brought forward. Both also
 * deal with the CONFIG/STARTUP setting behind the check box. Clicks on the home page text come in
 * through an event filter and leave through the URL opener.
 */
#include "ui/StartupWindow.h"

#include "core/Prompts.h"
#include "core/SettingsFile.h"
#include "ui/DialogWindow.h"
#include "ui/WebAddresses.h"
#include "ui_StartupWindow.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QUrl>
#include <QWindow>

StartupWindow::StartupWindow(SettingsFile& settings, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::StartupWindow>()), m_settings(settings)
{
    ui->setupUi(this);
    // The title in the desktop's font at twice its size.
    QFont titleFont = ui->titleLabel->font();
    // Taken from the dialog's own font, not the label's: a 10 point desktop font gives a 20 point
    // title.
    titleFont.setPointSizeF(2 * font().pointSizeF());
    ui->titleLabel->setFont(titleFont);
    setUpDialogWindow(*this, {});
    QIcon icon(QStringLiteral(":/icons/pellix.png"));
    icon.addFile(QStringLiteral(":/icons/pellix-32.png"));
    setWindowIcon(icon);
    setWebAddresses(WebAddresses::fromBuild());
    ui->homePageLink->installEventFilter(this);
    connect(ui->okButton, &QPushButton::clicked, this, &StartupWindow::onOkClicked);
}

StartupWindow::~StartupWindow() = default;

void StartupWindow::setWebAddresses(const WebAddresses& addresses)
{
    // The address gets a line of its own.
    ui->reportProblemsLabel->setText(tr("Report problems at\n") + addresses.issueTracker);
    ui->reportProblemsLabel->setHidden(addresses.issueTracker.isEmpty());
    ui->homePageLink->setText(addresses.homePage);
    ui->homePageCaption->setHidden(addresses.homePage.isEmpty());
    ui->homePageLink->setHidden(addresses.homePage.isEmpty());
}

void StartupWindow::setUrlOpener(UrlOpener opener)
{
    m_urlOpener = std::move(opener);
}

void StartupWindow::setMainWindow(QWidget* window)
{
    m_mainWindow = window;
}

bool StartupWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Acts on the release of the left button only; other events go on to the base class.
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
        // The setting is the reverse of the box: a ticked "don't show again" stores FALSE. It is
        // written before the window hides, so an exception from the write leaves the window open
        // and the flag unchanged.
        m_settings.writeString("CONFIG", "STARTUP", ui->dontShowAgainBox->isChecked() ? "FALSE" : "TRUE");
        hide();
        if (m_shownAsAbout) {
            // Cleared so that a later showing that is not About brings up the main window again.
            m_shownAsAbout = false;
            return;
        }
        if (m_mainWindow) {
            m_mainWindow->show();
            m_mainWindow->raise();
            m_mainWindow->activateWindow();
        }
    });
}

void StartupWindow::onHomePageClicked()
{
    const QUrl address(ui->homePageLink->text());
    // An empty opener means none was set, and the desktop's handler takes the address.
    if (m_urlOpener)
        m_urlOpener(address);
    else
        QDesktopServices::openUrl(address);
}

void StartupWindow::showAsAbout(QWidget* owner)
{
    m_shownAsAbout = true;
    // A missing setting reads as TRUE, the default. The box is only ever ticked here, never
    // cleared.
    if (m_settings.readString("CONFIG", "STARTUP", "TRUE") == "FALSE")
        ui->dontShowAgainBox->setChecked(true);
    // A modal dialog blocks every window but its own children: hang this one under it.
    if (owner) {
        // Called for its side effect: it creates the native window, without which windowHandle()
        // would return null on the next line. The transient parent has to be set before show() for
        // the window to open above its owner.
        winId();
        windowHandle()->setTransientParent(owner->window()->windowHandle());
    }
    show();
    raise();
    activateWindow();
}
