#pragma once

#include "core/BotProfiles.h"
#include "core/SecretStore.h"
#include "core/SettingsFile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class MainWindow;
class NewBotDialog;
class OptionsDialog;
class QWidget;
class StartupWindow;
class UserFlagsDialog;
class UserInfoDialog;

// The program: the settings file, the secret store, the bot profiles and the windows, created
// once and handed to whoever needs them. The windows are created by createWindows(), in the
// order of program start, and wired to one another here.
class Program
{
    Q_DECLARE_TR_FUNCTIONS(Program)

public:
    // A bare file name is placed in the user's configuration folder.
    explicit Program(const QString& settingsFileName = QStringLiteral("pellixtel.ini"));
    ~Program();

    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The main window, the options dialog, the change-attributes, information and new-bot
    // dialogs, and the startup window when CONFIG/STARTUP asks for it, shown in front once the
    // event loop runs.
    void createWindows();

    SettingsFile& settings() { return m_settings; }
    SecretStore& secrets() { return m_secrets; }
    BotProfiles& profiles() { return m_profiles; }

    MainWindow* mainWindow() const { return m_mainWindow.get(); }
    OptionsDialog* optionsDialog() const { return m_optionsDialog; }
    UserFlagsDialog* userFlagsDialog() const { return m_userFlagsDialog; }
    UserInfoDialog* userInfoDialog() const { return m_userInfoDialog; }
    NewBotDialog* newBotDialog() const { return m_newBotDialog; }
    // nullptr until shown at start or by the first About.
    StartupWindow* startupWindow() const { return m_startupWindow.get(); }

    // Opens and connects the named profiles in tabs. Names that are no profile are told in the
    // window once it shows, and returned as messages.
    QStringList connectProfiles(const QList<QByteArray>& profileNames);
    // Opens telnet:// links: the tab of the profile with the link's host and port, connected;
    // for an address no profile has, the new-bot dialog filled from it, whose profile opens
    // once the user adds it. Links that are no telnet:// address are told in the window and
    // returned as messages.
    QStringList openLinks(const QStringList& links);
    // A later start of the program handed over its profiles to connect and its links, and
    // ended: they open, and the main window comes forward.
    void takeLaterStart(const QList<QByteArray>& profileNames, const QStringList& links);

    // The options dialog's About: the startup window, created when needed, over `owner`.
    void showAbout(QWidget* owner);

private:
    // Created once, after the main window, which it brings forward and which closes it.
    void createStartupWindow();
    void finishKeyringWrites();
    void openLink(const QString& link, QStringList& messages);
    void tellInWindow(const QStringList& messages);

    SettingsFile m_settings;
    SecretStore m_secrets;
    BotProfiles m_profiles;
    std::unique_ptr<StartupWindow> m_startupWindow;
    std::unique_ptr<MainWindow> m_mainWindow; // parent of the dialogs
    OptionsDialog* m_optionsDialog = nullptr;
    UserFlagsDialog* m_userFlagsDialog = nullptr;
    UserInfoDialog* m_userInfoDialog = nullptr;
    NewBotDialog* m_newBotDialog = nullptr;
    // The new-bot dialog was filled from a link: the profile it adds opens in a tab.
    bool m_newBotFromLink = false;
};
