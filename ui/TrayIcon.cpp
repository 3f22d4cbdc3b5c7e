/*
 * Keeps a tray icon with its menu for one window. Menu entries for connecting, disconnecting and
 * quitting are passed on as signals, while showing, hiding and the "Close to tray" option are
 * handled here. The owner pushes the bots' state in through showState, which rewrites the tooltip
 * and swaps the icon when the mention flag changes. The checkable action itself holds the option's
 * current value, and closesToTray reads it from there.
 */
#include "ui/TrayIcon.h"

#include "core/Prompts.h"
#include "core/SettingKeys.h"
#include "ui/TrayNotifier.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QSystemTrayIcon>
#include <QWidget>

namespace {
// The window's icon with a red dot in its corner: the user was named in a line not read yet.
QIcon markedIcon(const QIcon& icon)
{
    QPixmap picture = icon.pixmap(64, 64);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xd0, 0x10, 0x10));
    // The circle spans 36 to 64 across and 0 to 28 down: the top right corner of a 64-pixel
    // picture.
    painter.drawEllipse(QRectF(36, 0, 28, 28));
    return QIcon(picture);
}
} // namespace

TrayIcon::TrayIcon(QWidget& window, SettingsFile& settings)
    : QObject(&window), m_window(window), m_settings(settings), m_icon(new QSystemTrayIcon(window.windowIcon(), this))
{
    // The window owns the menu, because setContextMenu does not take ownership.
    auto* menu = new QMenu(&window);
    menu->addAction(tr("Show/Hide"), this, &TrayIcon::toggleWindow);
    menu->addSeparator();
    menu->addAction(tr("Connect all"), this, &TrayIcon::connectAllRequested);
    menu->addAction(tr("Disconnect all"), this, &TrayIcon::disconnectAllRequested);
    menu->addSeparator();
    m_closeToTray = menu->addAction(tr("Close to tray"));
    m_closeToTray->setCheckable(true);
    // Set before the connection below, so that reading the stored option does not write it back.
    m_closeToTray->setChecked(Setting::CloseToTray.readFlag(m_settings));
    connect(m_closeToTray, &QAction::toggled, this, [this](bool on) {
        Prompts::reportPlatformErrors([this, on] { Setting::CloseToTray.writeFlag(m_settings, {}, on); });
    });
    menu->addSeparator();
    menu->addAction(tr("Quit"), this, &TrayIcon::quitRequested);
    m_icon->setContextMenu(menu);
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // Other reasons, such as the request for the context menu, must not toggle the window.
        if (reason == QSystemTrayIcon::Trigger)
            toggleWindow();
    });
    // Gives the tooltip its text for zero bots before the icon appears; the icon keeps the
    // constructor's picture, since m_marked is already false.
    showState({});
    m_icon->show();
}

bool TrayIcon::available()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayIcon::showState(const TrayState& state)
{
    QString tip = tr("Pellix Telnet: %1 of %2 bots connected").arg(state.connected).arg(state.open);
    if (state.unread > 0)
        tip += tr(", %1 unread").arg(state.unread);
    if (state.mentioned)
        tip += tr(", you were named");
    m_icon->setToolTip(tip);
    // The marked picture is painted only when the flag changes, not at each new count.
    if (state.mentioned != m_marked) {
        m_marked = state.mentioned;
        m_icon->setIcon(m_marked ? markedIcon(m_window.windowIcon()) : m_window.windowIcon());
    }
}

bool TrayIcon::closesToTray() const
{
    return m_closeToTray->isChecked();
}

QString TrayIcon::toolTip() const
{
    return m_icon->toolTip();
}

QList<QAction*> TrayIcon::actions() const
{
    QList<QAction*> shown;
    for (QAction* action : m_icon->contextMenu()->actions())
        if (!action->isSeparator())
            shown.append(action);
    return shown;
}

void TrayIcon::toggleWindow()
{
    // Qt counts a minimized window as visible, so without the second test the entry would hide it
    // instead of restoring it.
    if (m_window.isVisible() && !m_window.isMinimized())
        m_window.hide();
    else
        TrayNotifier::bringForward(m_window);
}
