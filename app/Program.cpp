/*
 * Builds the windows around one set of settings, secrets and profiles, and connects their signals.
 * Start requests, from this start or handed over by a later one, arrive as profile names or links;
 * names go to the main window, and links go there or to the new-bot dialog. Problems are collected
 * as messages, shown together in one box and also returned. createWindows must run before the
 * other window operations, which use its pointers unchecked.
 */
#include "app/Program.h"

#include "core/Prompts.h"
#include "core/TelnetLink.h"
#include "ui/DesktopNotifier.h"
#include "ui/MainWindow.h"
#include "ui/NewBotDialog.h"
#include "ui/OptionsDialog.h"
#include "ui/StartupWindow.h"
#include "ui/TrayIcon.h"
#include "ui/TrayNotifier.h"
#include "ui/UserFlagsDialog.h"
#include "ui/UserInfoDialog.h"
#include "ui/ViewOptionsPage.h"

#include <QEventLoop>
#include <QTimer>

// Members are initialized in the order of their declaration, so the settings and secrets exist
// before the profiles that are built from them.
Program::Program(const QString& settingsFileName) : m_settings(settingsFileName), m_profiles(m_settings, m_secrets)
{
    // What the profiles and the keyring have to tell the user is shown by the windows.
    const auto showNotice = [](const QString& notice) { Prompts::showMessage(notice); };
    m_profiles.setNoticeHandler(showNotice);
    m_secrets.setNoticeHandler(showNotice);
}

Program::~Program()
{
    // Comes first, while the windows still exist. They are then destroyed before the settings,
    // secrets and profiles that they were given.
    finishKeyringWrites();
    m_mainWindow.reset(); // and the dialogs it owns
    m_startupWindow.reset();
}

// A password saved just before the end reaches the keyring: the store answers every write
// within its time limit, so this wait is bounded.
void Program::finishKeyringWrites()
{
    if (!m_secrets.writing())
        return;
    QEventLoop loop;
    m_secrets.whenWritten([&loop] { loop.quit(); });
    // User input is held back while waiting, so no click or key press starts new work during
    // shutdown.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void Program::createStartupWindow()
{
    // Called both at start and by each About, so a second call keeps the existing window. The main
    // window must exist by now, as it is dereferenced below.
    if (m_startupWindow)
        return;
    m_startupWindow = std::make_unique<StartupWindow>(m_settings);
    m_startupWindow->setMainWindow(m_mainWindow.get());
    m_mainWindow->setStartupWindow(m_startupWindow.get());
}

void Program::createWindows()
{
    m_mainWindow = std::make_unique<MainWindow>(m_profiles);
    m_mainWindow->show();
    // The dialogs are held as plain pointers because their Qt parent deletes them.
    m_optionsDialog = new OptionsDialog(m_profiles, m_mainWindow.get());
    m_userFlagsDialog = new UserFlagsDialog(m_mainWindow.get());
    m_userInfoDialog = new UserInfoDialog(m_mainWindow.get());
    m_newBotDialog = new NewBotDialog(m_profiles, *m_optionsDialog, m_optionsDialog);

    m_mainWindow->setOptionsDialog(m_optionsDialog);
    m_mainWindow->setUserFlagsDialog(m_userFlagsDialog);
    auto* alerts = new DesktopNotifier(*m_mainWindow);
    m_mainWindow->setDesktopAlerts(alerts);
    if (TrayIcon::available()) {
        auto* tray = new TrayIcon(*m_mainWindow, m_settings);
        m_mainWindow->setTrayIcon(tray);
        alerts->useTrayIcon(tray->icon());
    }
    m_optionsDialog->setNewBotDialog(m_newBotDialog);
    QObject::connect(m_newBotDialog, &NewBotDialog::profileAdded, m_mainWindow.get(), [this](const QByteArray& name) {
        // Reads the flag and clears it in one step. A profile added from a link opens in a tab;
        // one added by hand finds false and is just stored.
        if (std::exchange(m_newBotFromLink, false))
            m_mainWindow->connectProfiles({name});
    });
    // Closing the dialog without adding a profile must also clear the flag, or the next profile
    // added by hand would open in a tab.
    QObject::connect(m_newBotDialog, &QDialog::finished, m_mainWindow.get(), [this] { m_newBotFromLink = false; });
    m_optionsDialog->addPage(new ViewOptionsPage(m_mainWindow->viewLook(), *m_optionsDialog), tr("Views"));
    QObject::connect(m_optionsDialog, &OptionsDialog::botLabelChanged, m_mainWindow.get(),
                     &MainWindow::setBotNameLabel);
    QObject::connect(m_optionsDialog, &OptionsDialog::aboutRequested, m_mainWindow.get(),
                     [this] { showAbout(m_optionsDialog); });
    if (m_settings.readString("CONFIG", "STARTUP", "TRUE") == "TRUE") {
        // The window is also the timer's context object: if it is destroyed before the event loop
        // runs, Qt drops the call and the captured pointer is not used.
        createStartupWindow();
        // Shown when the event loop starts, in front of the main window.
        QTimer::singleShot(0, m_startupWindow.get(), [window = m_startupWindow.get()] {
            window->show();
            window->raise();
            window->activateWindow();
        });
    }
}

QStringList Program::connectProfiles(const QList<QByteArray>& profileNames)
{
    QStringList messages;
    // The main window returns the names it found no profile for, and each becomes one message.
    for (const QByteArray& name : m_mainWindow->connectProfiles(profileNames))
        messages.append(tr("There is no bot profile named \"%1\".").arg(QString::fromUtf8(name)));
    tellInWindow(messages);
    return messages;
}

void Program::takeLaterStart(const QList<QByteArray>& profileNames, const QStringList& links)
{
    connectProfiles(profileNames);
    openLinks(links);
    TrayNotifier::bringForward(*m_mainWindow);
}

// Shown once the window is up, so that the box has the window behind it.
void Program::tellInWindow(const QStringList& messages)
{
    // The messages are captured by copy because the box opens after this function has returned.
    if (!messages.isEmpty())
        QTimer::singleShot(0, m_mainWindow.get(), [messages] { Prompts::showError(messages.join(QLatin1Char('\n'))); });
}

QStringList Program::openLinks(const QStringList& links)
{
    QStringList messages;
    // A link that fails adds its message and the loop goes on, so one bad link does not hold up
    // the rest.
    for (const QString& link : links)
        openLink(link, messages);
    tellInWindow(messages);
    return messages;
}

void Program::openLink(const QString& link, QStringList& messages)
{
    QString problem;
    const std::optional<TelnetLink> address = readTelnetLink(link, problem);
    if (!address) {
        messages.append(tr("\"%1\" cannot be opened: %2.").arg(link, problem));
        return;
    }
    const QByteArray profile = profileOfLink(m_profiles, *address);
    if (!profile.isEmpty()) {
        m_mainWindow->connectProfiles({profile});
        return;
    }
    // Nothing connects to an address the user has not seen: the dialog shows it first.
    m_newBotDialog->showLink(*address);
    m_newBotFromLink = true;
    m_newBotDialog->open();
}

void Program::showAbout(QWidget* owner)
{
    // Needed when CONFIG/STARTUP kept the window from being created at start.
    createStartupWindow();
    m_startupWindow->showAsAbout(owner);
}
