#pragma once

#include <QObject>
#include <QString>

class DesktopAlerts;
class PacedAction;
class QWidget;

// Draws the user back to the window: the lines of others not seen yet, counted by the tabs,
// stand before the window's title, "(3) " and the title as it was (during a flood the count is
// shown a few times a second); a line naming the user asks for the desktop's attention and,
// when the user beeps on the nick, shows a notification.
class UnreadLines : public QObject
{
public:
    // Lives as long as `window`, whose child it becomes.
    explicit UnreadLines(QWidget& window);

    // nullptr asks nothing of the desktop.
    void setDesktopAlerts(DesktopAlerts* alerts) { m_alerts = alerts; }
    // The title without a count.
    void setPlainTitle(const QString& title);
    // The number of unread lines of all tabs.
    void setCount(int count);
    int count() const { return m_count; }
    // A line named the user in `source` (the tab it was shown in); `sender` names who said it
    // (and on which bot, with several).
    void mentioned(QWidget& source, const QString& sender, const QString& line, bool beepOnNick);

private:
    void writeTitle();

    QWidget& m_window;
    DesktopAlerts* m_alerts = nullptr;
    int m_count = 0;
    // Writes the count in the title now, or as soon as the last rename is old enough.
    PacedAction* m_titleWrite;
    QString m_plainTitle;
};
