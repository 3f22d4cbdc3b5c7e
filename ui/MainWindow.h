#pragma once

#include "session/BotSession.h"
#include "session/FormatCodes.h"
#include "session/HistoryFile.h"
#include "session/InputHistory.h"
#include "session/PartyLineModel.h"

#include <QByteArray>
#include <QList>
#include <QWidget>
#include <memory>

namespace Ui {
class MainWindow;
}

class BotConnection;
class BotProfiles;
class BotTab;
class DesktopAlerts;
class LogFileSharing;
class OptionsDialog;
class TrayIcon;
class PartyLineSession;
class ReconnectSchedule;
class StartupWindow;
class UnreadLines;
class UserFlagsDialog;
class ViewLook;

// The main window: one tab per open bot (the tab bar shows only with two or more), and the
// buttons, which act on the tab in front.
class MainWindow : public QWidget
{
    Q_OBJECT

public:
    // Opens the tabs of the last run, or the current profile's.
    explicit MainWindow(BotProfiles& profiles, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The tab of `profileName`, opened when it is not open yet, and brought to the front.
    BotTab* openTab(const QByteArray& profileName);
    // Disconnects the tab's bot as Disconnect does (the quit message asked), then closes it;
    // the last tab stays.
    void closeTab(int index);
    BotTab* currentTab() const;
    BotTab* tabAt(int index) const;
    BotTab* tabOf(const QByteArray& profileName) const;
    int tabCount() const;
    // Opens and connects the profiles of the command line; the names that are no profile are
    // returned.
    QList<QByteArray> connectProfiles(const QList<QByteArray>& profileNames);

    void setBotNameLabel(const QByteArray& name);

    // How the views of every tab look; the options dialog changes it.
    ViewLook& viewLook() const { return *m_viewLook; }

    void setOptionsDialog(OptionsDialog* dialog);
    void setUserFlagsDialog(UserFlagsDialog* dialog);
    // The startup window, closed with the main window once it exists.
    void setStartupWindow(StartupWindow* window);
    // Where lines said while the window is not active ask for the user's attention.
    void setDesktopAlerts(DesktopAlerts* alerts);
    // The tray icon, which shows the bots' state and may keep the program when the window closes.
    void setTrayIcon(TrayIcon* tray);

    // The buttons.
    void connectToBot();
    void disconnectFromBot();
    void goAway();
    void openOptions();
    void exitProgram();
    // Ctrl+T: asks for a profile (or a new bot) and opens and connects it.
    void newTab();
    // Connects every open tab's bot that is not connected.
    void connectAll();
    // Disconnects every connected tab's bot with one quit message, asked once.
    void disconnectAll();
    // Ends the program, also when closing would only hide the window in the tray.
    void quit();

protected:
    bool event(QEvent* event) override;
    // Escape cancels a connection attempt in progress.
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void wireControls();
    void wireShortcuts();
    BotTab* addTab(const QByteArray& profileName);
    void onCurrentTabChanged(int index);
    void showButtonsFor(BotTab* tab);
    void updateTabLabel(BotTab* tab);
    void updateTitle();
    void updateTray();
    void onOptionsAccepted();
    void adjustOptionsOf(BotSession& session);
    void restoreTabs();
    void rememberTabs();
    void restorePlacement();
    void savePlacement();

    std::unique_ptr<Ui::MainWindow> ui;
    BotProfiles& m_profiles;
    OptionsDialog* m_optionsDialog = nullptr;
    UserFlagsDialog* m_userFlagsDialog = nullptr;
    StartupWindow* m_startupWindow = nullptr;
    UnreadLines* m_unreadLines = nullptr;
    ViewLook* m_viewLook = nullptr;
    DesktopAlerts* m_alerts = nullptr;
    TrayIcon* m_tray = nullptr;
    bool m_quitting = false;
    QString m_plainTitle;
    // The tabs' message logs: a file written by several names the bot on each line.
    std::shared_ptr<LogFileSharing> m_logFiles;
};
