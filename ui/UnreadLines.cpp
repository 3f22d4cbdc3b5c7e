#include "ui/UnreadLines.h"

#include "ui/DesktopAlerts.h"
#include "ui/PacedAction.h"
#include "ui/TrayNotifier.h"

#include <QWidget>

namespace {
// Each new title is a round trip to the window system: a flood renames the window at most this
// often.
constexpr int TitleIntervalMs = 250;
} // namespace

UnreadLines::UnreadLines(QWidget& window)
    : QObject(&window), m_window(window),
      m_titleWrite(new PacedAction(*this, TitleIntervalMs, [this] { writeTitle(); }))
{
}

void UnreadLines::setPlainTitle(const QString& title)
{
    if (title == m_plainTitle)
        return;
    m_plainTitle = title;
    writeTitle();
}

void UnreadLines::setCount(int count)
{
    if (count == m_count)
        return;
    m_count = count;
    // Nothing unread is shown at once: the user is looking.
    if (count == 0) {
        m_titleWrite->cancel();
        writeTitle();
    } else {
        m_titleWrite->request();
    }
}

void UnreadLines::mentioned(QWidget& source, const QString& sender, const QString& line, bool beepOnNick)
{
    if (!m_alerts)
        return;
    m_alerts->requestAttention();
    if (beepOnNick)
        m_alerts->showMention(source, notificationTitle(sender), line);
}

void UnreadLines::writeTitle()
{
    const QString title = m_count > 0 ? QStringLiteral("(%1) ").arg(m_count) + m_plainTitle : m_plainTitle;
    if (m_window.windowTitle() != title)
        m_window.setWindowTitle(title);
}
