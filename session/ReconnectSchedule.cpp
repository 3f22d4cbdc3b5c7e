#include "session/ReconnectSchedule.h"

#include <QRandomGenerator>
#include <QTimer>
#include <algorithm>
#include <cmath>

ReconnectSchedule::ReconnectSchedule(RandomSource random, QObject* parent)
    : QObject(parent), m_random(std::move(random)), m_timer(new QTimer(this))
{
    if (!m_random)
        m_random = [] { return QRandomGenerator::global()->generateDouble(); };
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &ReconnectSchedule::step);
}

int ReconnectSchedule::waitMsFor(int attempt) const
{
    // Doubling stops once past the cap, long before the number could overflow.
    double wait = m_firstWaitMs;
    for (int i = 1; i < attempt && wait < MaxWaitMs; ++i)
        wait *= 2;
    wait = std::min(wait, double(MaxWaitMs));
    const double factor = 1.0 + Jitter * (2.0 * m_random() - 1.0);
    return int(std::min(std::lround(wait * factor), long(MaxWaitMs)));
}

void ReconnectSchedule::setFirstWaitMs(int ms)
{
    m_firstWaitMs = ms;
}

void ReconnectSchedule::scheduleNext()
{
    ++m_attempt;
    m_deadline.setRemainingTime(waitMsFor(m_attempt));
    m_secondsShown = 0;
    step();
}

// One timer wakes up each time the whole seconds left drop, and at the end of the wait; the
// seconds are read from the deadline, so a late wake-up never shows a second twice.
void ReconnectSchedule::step()
{
    const qint64 leftMs = m_deadline.remainingTime();
    if (leftMs <= 0) {
        m_timer->stop();
        emit due();
        return;
    }
    const int seconds = int(std::ceil(double(m_deadline.remainingTimeNSecs()) / 1e9));
    if (seconds != m_secondsShown) {
        m_secondsShown = seconds;
        emit countdown(seconds);
    }
    m_timer->start(int(leftMs - qint64(seconds - 1) * 1000));
}

void ReconnectSchedule::stop()
{
    m_timer->stop();
    m_attempt = 0;
}

bool ReconnectSchedule::waiting() const
{
    return m_timer->isActive();
}

int ReconnectSchedule::secondsLeft() const
{
    return waiting() ? m_secondsShown : 0;
}
