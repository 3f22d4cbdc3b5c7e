#include "session/SendPacer.h"

#include "core/SecretWipe.h"

#include <QTimer>
#include <utility>

namespace {
// Lines typed or pasted faster than the bot accepts them pile up here. Beyond this many the
// oldest waiting lines are dropped, so a runaway paste cannot grow memory without bound.
constexpr std::size_t MostWaiting = 10000;
constexpr qint64 NsPerMs = 1000 * 1000;
} // namespace

SendPacer::SendPacer(std::function<void(const QByteArray&)> send, QObject* parent)
    : QObject(parent), m_send(std::move(send)), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &SendPacer::sendWaiting);
    m_clock.start();
}

void SendPacer::enqueue(QByteArray bytes)
{
    m_waiting.push_back(std::move(bytes));
    if (m_waiting.size() > MostWaiting)
        m_waiting.pop_front();
    // A line given while another is being handed over waits for the loop doing the hand-over.
    if (!m_sending)
        sendWaiting();
}

void SendPacer::clear()
{
    for (QByteArray& bytes : m_waiting)
        wipeSecret(bytes);
    m_waiting.clear();
    m_timer->stop();
}

int SendPacer::waiting() const
{
    return int(m_waiting.size());
}

void SendPacer::setLimit(int lines, int windowMs)
{
    m_lines = qMax(lines, 1);
    m_windowNs = qMax(windowMs, 0) * NsPerMs;
    while (m_sentAt.size() > std::size_t(m_lines))
        m_sentAt.pop_front();
    if (!m_sending)
        sendWaiting();
}

// Another line may leave when fewer than `m_lines` left within the last window.
bool SendPacer::admitsNow() const
{
    return m_sentAt.size() < std::size_t(m_lines) || m_clock.nsecsElapsed() - m_sentAt.front() >= m_windowNs;
}

void SendPacer::sendWaiting()
{
    while (!m_waiting.empty() && admitsNow()) {
        QByteArray bytes = std::move(m_waiting.front());
        m_waiting.pop_front();
        sendOne(bytes);
        // A line may carry a password: once handed over it is overwritten (see wipeSecret).
        wipeSecret(bytes);
    }
    schedule();
}

// The send time is taken once the line has been handed over, so a slow hand-over never
// shortens the gap to the line that follows.
void SendPacer::sendOne(const QByteArray& bytes)
{
    m_sending = true;
    m_send(bytes);
    m_sending = false;
    m_sentAt.push_back(m_clock.nsecsElapsed());
    if (m_sentAt.size() > std::size_t(m_lines))
        m_sentAt.pop_front();
}

void SendPacer::schedule()
{
    if (m_waiting.empty()) {
        m_timer->stop();
        return;
    }
    const qint64 dueNs = m_sentAt.front() + m_windowNs - m_clock.nsecsElapsed();
    m_timer->start(int(qMax<qint64>(0, (dueNs + NsPerMs - 1) / NsPerMs)));
}
