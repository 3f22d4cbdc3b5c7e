#pragma once

#include <QObject>
#include <QString>

class QAction;
class QSystemTrayIcon;
class QWidget;
class SettingsFile;

// What the tray icon tells of the open bots.
struct TrayState
{
    int connected = 0;
    int open = 0;
    int unread = 0;
    bool mentioned = false;
};

// The program's icon in the desktop's tray, where there is one. Its tooltip and its mark tell
// how many bots are connected, what is unread and whether the user was named; its menu shows
// or hides the window, connects or disconnects every bot, quits, and holds the option "Close
// to tray" (CONFIG/CLOSETOTRAY): closing the window then hides it and the bots stay connected.
class TrayIcon : public QObject
{
    Q_OBJECT

public:
    TrayIcon(QWidget& window, SettingsFile& settings);

    // Whether the desktop shows a tray.
    static bool available();

    void showState(const TrayState& state);
    bool closesToTray() const;
    QString toolTip() const;
    QSystemTrayIcon& icon() const { return *m_icon; }
    // Show/Hide, Connect all, Disconnect all, Close to tray, Quit.
    QList<QAction*> actions() const;

signals:
    void connectAllRequested();
    void disconnectAllRequested();
    void quitRequested();

private:
    void toggleWindow();

    QWidget& m_window;
    SettingsFile& m_settings;
    QSystemTrayIcon* m_icon;
    QAction* m_closeToTray;
    bool m_marked = false;
};
