/*
 * Limits how often a callback runs by pairing a clock of the last run with a single-shot timer.
 * While the timer is active a run is already booked, so further requests merge into it.
 */
#include "ui/PacedAction.h"

#include <QTimer>
#include <utility>

PacedAction::PacedAction(QObject& parent, int intervalMs, std::function<void()> action)
    : QObject(&parent), m_intervalMs(intervalMs), m_action(std::move(action)), m_waitTimer(new QTimer(this))
{
    m_waitTimer->setSingleShot(true);
    connect(m_waitTimer, &QTimer::timeout, this, &PacedAction::run);
}

bool PacedAction::request()
{
    if (m_waitTimer->isActive())
        return false;
    // Before the first run the clock is invalid and counts as a full interval, so that request
    // runs at once. With an interval of 1000 and a run 300 ms ago, the timer gets 700.
    const qint64 sinceRun = m_sinceRun.isValid() ? m_sinceRun.elapsed() : m_intervalMs;
    if (sinceRun < m_intervalMs) {
        m_waitTimer->start(int(m_intervalMs - sinceRun));
        return false;
    }
    run();
    return true;
}

void PacedAction::cancel()
{
    m_waitTimer->stop();
}

void PacedAction::run()
{
    m_sinceRun.start();
    m_action();
}
