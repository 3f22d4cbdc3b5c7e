#include "app/Program.h"

#include "session/PartyLineSession.h"
#include "ui/DesktopNotifier.h"
#include "ui/MainWindow.h"
#include "ui/NewBotDialog.h"
#include "ui/OptionsDialog.h"
#include "ui/StartupWindow.h"
#include "ui/TrayNotifier.h"
#include "ui/UserFlagsDialog.h"
#include "ui/UserInfoDialog.h"

#include <QTimer>

Program::Program(const QString& settingsFileName) : m_settings(settingsFileName), m_profiles(m_settings, m_secrets)
{
}

Program::~Program()
{
    m_mainWindow.reset(); // and the dialogs it owns
    m_startupWindow.reset();
}

void Program::createStartupWindow()
{
    if (m_startupWindow)
        return;
    m_startupWindow = std::make_unique<StartupWindow>(m_settings);
    m_startupWindow->setMainWindow(m_mainWindow.get());
    m_mainWindow->setStartupWindow(m_startupWindow.get());
}

void Program::createWindows()
{
    m_mainWindow = std::make_unique<MainWindow>(m_profiles, m_messageLog);
    m_mainWindow->show();
    m_optionsDialog = new OptionsDialog(m_profiles, m_mainWindow.get());
    m_userFlagsDialog = new UserFlagsDialog(m_mainWindow.get());
    m_userInfoDialog = new UserInfoDialog(m_mainWindow.get());
    m_newBotDialog = new NewBotDialog(m_profiles, *m_optionsDialog, m_optionsDialog);

    m_mainWindow->setOptionsDialog(m_optionsDialog);
    m_mainWindow->setUserFlagsDialog(m_userFlagsDialog);
    m_mainWindow->setDesktopAlerts(new DesktopNotifier(*m_mainWindow));
    m_mainWindow->session()->setOptionsSource([dialog = m_optionsDialog] { return dialog->connectOptions(); });
    // Closed once the read that led to the cancelled question has been handled.
    QObject::connect(m_mainWindow->session(), &PartyLineSession::loginCancelled, m_mainWindow.get(),
                     &MainWindow::onConnectionClosed, Qt::QueuedConnection);
    m_optionsDialog->setNewBotDialog(m_newBotDialog);
    QObject::connect(m_optionsDialog, &OptionsDialog::botLabelChanged, m_mainWindow.get(),
                     &MainWindow::setBotNameLabel);
    QObject::connect(m_optionsDialog, &OptionsDialog::aboutRequested, m_mainWindow.get(),
                     [this] { showAbout(m_optionsDialog); });
    if (m_settings.readString("CONFIG", "STARTUP", "TRUE") == "TRUE") {
        createStartupWindow();
        // Shown when the event loop starts, in front of the main window.
        QTimer::singleShot(0, m_startupWindow.get(), [window = m_startupWindow.get()] {
            window->show();
            window->raise();
            window->activateWindow();
        });
    }
}

void Program::handleArguments(const QStringList&)
{
    TrayNotifier::bringForward(*m_mainWindow);
}

void Program::showAbout(QWidget* owner)
{
    createStartupWindow();
    m_startupWindow->showAsAbout(owner);
}
