/*
 * Sends mentions to the notification server while it is available and to the tray notifier
 * otherwise. The choice is made anew for each mention; if the server fails later, its signal
 * repeats the same title and text through the tray. Choosing a server notification comes back as a
 * signal that brings the source widget forward.
 */
#include "ui/DesktopNotifier.h"

#include "ui/NotificationService.h"
#include "ui/TrayNotifier.h"

#include <QWidget>

DesktopNotifier::DesktopNotifier(QWidget& window, const QString& serviceName)
    : QObject(&window), m_service(new NotificationService(this, serviceName)), m_tray(new TrayNotifier(window))
{
    connect(m_service, &NotificationService::activated, this, &DesktopNotifier::bringForward);
    // A server that refuses a notification: the tray or the taskbar shows it instead.
    connect(m_service, &NotificationService::failed, this,
            [this](QObject* source, const QString& title, const QString& body) {
                // A null source, or one that is no widget, gives null here, and nothing more is
                // shown.
                if (auto* widget = qobject_cast<QWidget*>(source))
                    m_tray->showMention(*widget, title, body);
            });
}

void DesktopNotifier::showMention(QWidget& source, const QString& title, const QString& line)
{
    if (m_service->available())
        m_service->show(&source, title, line);
    else
        m_tray->showMention(source, title, line);
}

void DesktopNotifier::requestAttention()
{
    m_tray->requestAttention();
}

void DesktopNotifier::useTrayIcon(QSystemTrayIcon& icon)
{
    m_tray->useTrayIcon(icon);
}

void DesktopNotifier::bringForward(QObject* source)
{
    if (auto* widget = qobject_cast<QWidget*>(source))
        TrayNotifier::bringForward(*widget);
}
