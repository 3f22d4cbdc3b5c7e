/*
 * Follows one awaited reply: expect() starts the timeout, startReading() leaves it running, and
 * finish() or the timeout goes back to Idle.
 */
#include "session/QuietReply.h"

#include <QTimer>

QuietReply::QuietReply(QObject* parent) : QObject(parent), m_timeout(new QTimer(this))
{
    m_timeout->setSingleShot(true);
    m_timeout->setInterval(10000);
    connect(m_timeout, &QTimer::timeout, this, [this] {
        // Idle before the signal, so an expect() called from a slot keeps its new state.
        m_state = State::Idle;
        emit timedOut();
    });
}

void QuietReply::expect(const QByteArray& handle, const QByteArray& command)
{
    m_echo = '#' + handle + "# " + command;
    m_state = State::Awaiting;
    m_timeout->start();
}

void QuietReply::startReading()
{
    m_state = State::Reading;
}

void QuietReply::finish()
{
    m_timeout->stop();
    m_state = State::Idle;
}

bool QuietReply::isOwnEcho(const QByteArray& text) const
{
    // In "[10:19:32] #tester# bottree" the "] " is at 9, so the text from 11 must equal m_echo.
    const qsizetype stampEnd = text.indexOf("] ");
    return text.startsWith('[') && stampEnd > 0 && text.mid(stampEnd + 2) == m_echo;
}

void QuietReply::setTimeoutMs(int ms)
{
    m_timeout->setInterval(ms);
}

QByteArray QuietReply::textOf(const QByteArray& line)
{
    return line.endsWith('\r') ? line.chopped(1) : line;
}
