#pragma once

#include "ui/DesktopAlerts.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QSystemTrayIcon>

class QWidget;

// What a notification shows of a chat line: the sender as a nick is shown (see
// BidiText::shownNick), and the line with its markup escaped, since notification servers draw
// the body's markup and the line is the bot's text.
QString notificationTitle(const QString& sender);
QString notificationBody(const QString& line);

// Desktop alerts for one window: a notification from a tray icon where the desktop has a
// tray, otherwise the taskbar entry's attention. The balloon comes from the program's tray
// icon when it has one (useTrayIcon); otherwise from an icon of its own, shown from the first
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
    // Balloons come from `icon`, which stays the caller's and shows all the time.
    void useTrayIcon(QSystemTrayIcon& icon);
    // Shows the window, restored if minimized, raised and active, with the tab of the last
    // mention in front.
    void bringWindowForward();
    // Shows `source`: its window restored if minimized, raised and active, and the tabs that
    // hold it in front.
    static void bringForward(QWidget& source);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ownsIcon() const;

    QWidget& m_window;
    // The program's icon, or one of its own (its child) made at the first notification.
    QPointer<QSystemTrayIcon> m_trayIcon;
    QPointer<QWidget> m_lastSource;
};
