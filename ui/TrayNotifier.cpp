#include "ui/TrayNotifier.h"

#include "core/BidiText.h"

#include <QApplication>
#include <QEvent>
#include <QSystemTrayIcon>
#include <QWidget>

QString notificationTitle(const QString& sender)
{
    return BidiText::shownNick(sender);
}

QString notificationBody(const QString& line)
{
    return line.toHtmlEscaped();
}

TrayNotifier::TrayNotifier(QWidget& window) : QObject(&window), m_window(window)
{
    m_window.installEventFilter(this);
}

void TrayNotifier::showMention(const QString& sender, const QString& line)
{
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        requestAttention();
        return;
    }
    if (!m_trayIcon) {
        m_trayIcon = new QSystemTrayIcon(m_window.windowIcon(), this);
        m_trayIcon->setToolTip(m_window.windowTitle());
        connect(m_trayIcon, &QSystemTrayIcon::messageClicked, this, &TrayNotifier::bringWindowForward);
        connect(m_trayIcon, &QSystemTrayIcon::activated, this, &TrayNotifier::bringWindowForward);
    }
    m_trayIcon->show();
    m_trayIcon->showMessage(notificationTitle(sender), notificationBody(line), m_window.windowIcon());
}

void TrayNotifier::requestAttention()
{
    QApplication::alert(&m_window);
}

void TrayNotifier::bringWindowForward()
{
    m_window.setWindowState((m_window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    m_window.show();
    m_window.raise();
    m_window.activateWindow();
}

bool TrayNotifier::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_window && event->type() == QEvent::WindowActivate && m_trayIcon)
        m_trayIcon->hide();
    return QObject::eventFilter(watched, event);
}
