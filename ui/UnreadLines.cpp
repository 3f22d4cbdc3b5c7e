#include "ui/UnreadLines.h"

#include "ui/DesktopAlerts.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {
// Each new title is a round trip to the window system: a flood renames the window at most this
// often.
constexpr qint64 TitleIntervalMs = 250;
} // namespace

UnreadLines::UnreadLines(QWidget& window) : QObject(&window), m_window(window), m_titleTimer(new QTimer(this))
{
    m_window.installEventFilter(this);
    m_titleTimer->setSingleShot(true);
    connect(m_titleTimer, &QTimer::timeout, this, &UnreadLines::writeTitle);
}

void UnreadLines::lineShown(const ChatAlert& chat, const QByteArray& line, bool beepOnNick)
{
    if (!chat.fromOthers || m_window.isActiveWindow())
        return;
    if (m_count == 0)
        m_plainTitle = m_window.windowTitle();
    ++m_count;
    showCount();
    if (!chat.mentionsUser || !m_alerts)
        return;
    m_alerts->requestAttention();
    if (beepOnNick)
        m_alerts->showMention(QString::fromUtf8(chat.sender), QString::fromUtf8(line));
}

void UnreadLines::showCount()
{
    if (m_titleTimer->isActive())
        return;
    const qint64 sinceTitle = m_sinceTitle.isValid() ? m_sinceTitle.elapsed() : TitleIntervalMs;
    if (sinceTitle < TitleIntervalMs)
        m_titleTimer->start(int(TitleIntervalMs - sinceTitle));
    else
        writeTitle();
}

void UnreadLines::writeTitle()
{
    m_sinceTitle.start();
    m_window.setWindowTitle(QStringLiteral("(%1) ").arg(m_count) + m_plainTitle);
}

void UnreadLines::clear()
{
    if (m_count == 0)
        return;
    m_count = 0;
    m_titleTimer->stop();
    m_window.setWindowTitle(m_plainTitle);
}

bool UnreadLines::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_window && event->type() == QEvent::WindowActivate)
        clear();
    return QObject::eventFilter(watched, event);
}
