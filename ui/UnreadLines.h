#pragma once

#include "session/ChatAlert.h"

#include <QObject>
#include <QString>

class DesktopAlerts;
class PacedAction;
class QWidget;

// Draws the user back to a window that is not active: lines said by others count before its
// title, "(3) " and the title as it was (during a flood the count is shown a few times a second); a line naming the
// user asks for the desktop's attention and, when the user beeps on the nick, shows a notification. Activating the
// window clears the count.
class UnreadLines : public QObject
{
public:
    // Lives as long as `window`, whose child it becomes.
    explicit UnreadLines(QWidget& window);

    // nullptr asks nothing of the desktop.
    void setDesktopAlerts(DesktopAlerts* alerts) { m_alerts = alerts; }
    // `botName` is the connected bot's name: the notification's title names it with the sender.
    void lineShown(const ChatAlert& chat, const QByteArray& line, bool beepOnNick, const QByteArray& botName = {});
    int count() const { return m_count; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clear();
    void writeTitle();

    QWidget& m_window;
    DesktopAlerts* m_alerts = nullptr;
    int m_count = 0;
    // Writes the count in the title now, or as soon as the last rename is old enough.
    PacedAction* m_titleWrite;
    // The window's title while nothing is unread.
    QString m_plainTitle;
};
