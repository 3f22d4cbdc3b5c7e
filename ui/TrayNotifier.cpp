/*
 * Shows mentions as tray balloons and leads a click back to the tab they came from. showMention
 * records the source widget, then uses the icon it has, makes one, or falls back to the taskbar
 * alert. The icon is either the caller's or a child of this object, and ownsIcon tells them apart
 * by parent: only an own icon is hidden or deleted here.
 */
#include "ui/TrayNotifier.h"

#include "core/BidiText.h"

#include <QApplication>
#include <QEvent>
#include <QSystemTrayIcon>
#include <QTabWidget>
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

void TrayNotifier::showMention(QWidget& source, const QString& title, const QString& line)
{
    // Held by a QPointer: if the tab is closed before the click, bringWindowForward falls back to
    // the window.
    m_lastSource = &source;
    if (!m_trayIcon && !QSystemTrayIcon::isSystemTrayAvailable()) {
        requestAttention();
        return;
    }
    if (!m_trayIcon) {
        m_trayIcon = new QSystemTrayIcon(m_window.windowIcon(), this);
        m_trayIcon->setToolTip(m_window.windowTitle());
        connect(m_trayIcon, &QSystemTrayIcon::messageClicked, this, &TrayNotifier::bringWindowForward);
        connect(m_trayIcon, &QSystemTrayIcon::activated, this, &TrayNotifier::bringWindowForward);
    }
    // Needed each time, as activating the window hides an own icon.
    m_trayIcon->show();
    m_trayIcon->showMessage(title, notificationBody(line), m_window.windowIcon());
}

void TrayNotifier::requestAttention()
{
    QApplication::alert(&m_window);
}

void TrayNotifier::useTrayIcon(QSystemTrayIcon& icon)
{
    // Deleting the own icon also removes it from the tray and drops its connections; an icon
    // passed in earlier is left alone.
    if (ownsIcon())
        delete m_trayIcon.data();
    m_trayIcon = &icon;
    connect(&icon, &QSystemTrayIcon::messageClicked, this, &TrayNotifier::bringWindowForward);
}

bool TrayNotifier::ownsIcon() const
{
    return m_trayIcon && m_trayIcon->parent() == this;
}

void TrayNotifier::bringWindowForward()
{
    bringForward(m_lastSource ? *m_lastSource : m_window);
}

void TrayNotifier::bringForward(QWidget& source)
{
    // Every tab page holding the source comes to the front of its tabs.
    for (QWidget* page = &source; page->parentWidget(); page = page->parentWidget()) {
        QWidget* stack = page->parentWidget();
        // QTabWidget keeps its pages in an inner stacked widget, so the tabs are the page's
        // grandparent. The walk goes on upwards, which covers tabs within tabs.
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()); tabs && tabs->indexOf(page) >= 0)
            tabs->setCurrentWidget(page);
    }
    QWidget& window = *source.window();
    // Clears only the minimized bit, so a maximized window comes back maximized.
    window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window.show();
    window.raise();
    window.activateWindow();
}

bool TrayNotifier::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_window && event->type() == QEvent::WindowActivate && ownsIcon())
        m_trayIcon->hide();
    return QObject::eventFilter(watched, event);
}
