#pragma once

#include "ui/DesktopAlerts.h"

#include <QObject>

class QSystemTrayIcon;
class QWidget;

// Desktop alerts for one window: a notification from a tray icon where the desktop has a
// tray, otherwise the taskbar entry's attention. The tray icon shows from the first
// notification until the window is next activated.
class TrayNotifier : public QObject, public DesktopAlerts
{
    Q_OBJECT

public:
    // Lives as long as `window`, whose child it becomes.
    explicit TrayNotifier(QWidget& window);

    // The tray has one balloon: the newest replaces any other, whatever its source.
    void showMention(QWidget& source, const QString& title, const QString& line) override;
    void requestAttention() override;
    // Shows the window, restored if minimized, raised and active.
    void bringWindowForward();
    static void bringForward(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_window;
    QSystemTrayIcon* m_trayIcon = nullptr;
};
