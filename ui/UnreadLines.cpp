#include "ui/UnreadLines.h"

#include "ui/DesktopAlerts.h"
#include "ui/PacedAction.h"

#include <QEvent>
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
    m_window.installEventFilter(this);
}

void UnreadLines::lineShown(const ChatAlert& chat, const QByteArray& line, bool beepOnNick, const QByteArray& botName)
{
    if (!chat.fromOthers || m_window.isActiveWindow())
        return;
    if (m_count == 0)
        m_plainTitle = m_window.windowTitle();
    ++m_count;
    m_titleWrite->request();
    if (!chat.mentionsUser || !m_alerts)
        return;
    m_alerts->requestAttention();
    if (!beepOnNick)
        return;
    const QString sender = QString::fromUtf8(chat.sender);
    m_alerts->showMention(m_window,
                          botName.isEmpty() ? sender : sender + QStringLiteral(" on ") + QString::fromUtf8(botName),
                          QString::fromUtf8(line));
}

void UnreadLines::writeTitle()
{
    m_window.setWindowTitle(QStringLiteral("(%1) ").arg(m_count) + m_plainTitle);
}

void UnreadLines::clear()
{
    if (m_count == 0)
        return;
    m_count = 0;
    m_titleWrite->cancel();
    m_window.setWindowTitle(m_plainTitle);
}

bool UnreadLines::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_window && event->type() == QEvent::WindowActivate)
        clear();
    return QObject::eventFilter(watched, event);
}
