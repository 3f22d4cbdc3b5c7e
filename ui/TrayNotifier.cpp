#include "ui/TrayNotifier.h"

#include <QApplication>
#include <QEvent>
#include <QSystemTrayIcon>
#include <QWidget>

TrayNotifier::TrayNotifier(QWidget& window) : QObject(&window), m_window(window)
{
    m_window.installEventFilter(this);
}

void TrayNotifier::showMention(QWidget&, const QString& title, const QString& line)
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
    m_trayIcon->showMessage(title, line, m_window.windowIcon());
}

void TrayNotifier::requestAttention()
{
    QApplication::alert(&m_window);
}

void TrayNotifier::bringWindowForward()
{
    bringForward(m_window);
}

void TrayNotifier::bringForward(QWidget& window)
{
    window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window.show();
    window.raise();
    window.activateWindow();
}

bool TrayNotifier::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_window && event->type() == QEvent::WindowActivate && m_trayIcon)
        m_trayIcon->hide();
    return QObject::eventFilter(watched, event);
}
