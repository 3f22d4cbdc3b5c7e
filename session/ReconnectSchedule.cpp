#include "session/ReconnectSchedule.h"

#include <QRandomGenerator>
#include <QTimer>
#include <algorithm>
#include <cmath>

ReconnectSchedule::ReconnectSchedule(RandomSource random, QObject* parent)
    : QObject(parent), m_random(std::move(random)), m_wait(new QTimer(this)), m_tick(new QTimer(this))
{
    if (!m_random)
        m_random = [] { return QRandomGenerator::global()->generateDouble(); };
    m_wait->setSingleShot(true);
    m_wait->setTimerType(Qt::PreciseTimer);
    m_tick->setInterval(1000);
    connect(m_tick, &QTimer::timeout, this, [this] { emit countdown(secondsLeft()); });
    connect(m_wait, &QTimer::timeout, this, [this] {
        m_tick->stop();
        emit due();
    });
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
    const int waitMs = waitMsFor(m_attempt);
    m_deadline.setRemainingTime(waitMs);
    m_wait->start(waitMs);
    m_tick->start();
    emit countdown(secondsLeft());
}

void ReconnectSchedule::stop()
{
    m_wait->stop();
    m_tick->stop();
    m_attempt = 0;
}

bool ReconnectSchedule::waiting() const
{
    return m_wait->isActive();
}

int ReconnectSchedule::secondsLeft() const
{
    if (!m_wait->isActive())
        return 0;
    return int(std::ceil(double(m_deadline.remainingTime()) / 1000.0));
}
