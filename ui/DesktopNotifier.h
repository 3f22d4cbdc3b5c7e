#pragma once

#include "ui/DesktopAlerts.h"

#include <QObject>

class NotificationService;
class QSystemTrayIcon;
class TrayNotifier;

// Desktop alerts for one window: notifications go to the desktop's notification server where
// the session bus has one, otherwise to the tray icon or the taskbar entry (TrayNotifier).
class DesktopNotifier : public QObject, public DesktopAlerts
{
    Q_OBJECT

public:
    // Lives as long as `window`, whose child it becomes. `serviceName` is the notification
    // server's bus name.
    explicit DesktopNotifier(QWidget& window,
                             const QString& serviceName = QStringLiteral("org.freedesktop.Notifications"));

    void showMention(QWidget& source, const QString& title, const QString& line) override;
    void requestAttention() override;
    // Without a notification server, balloons come from the program's tray icon `icon`.
    void useTrayIcon(QSystemTrayIcon& icon);

private:
    // `source` shown: its window restored, raised and active, its tab in front.
    void bringForward(QObject* source);

    NotificationService* m_service;
    TrayNotifier* m_tray;
};
