/*
 * Folds requests that come too early into one flag, which is spent when the later of two things
 * ends: the interval or the awaited reply.
 */
#include "session/QuestionPacing.h"

#include <QTimer>
#include <utility>

QuestionPacing::QuestionPacing(std::function<bool()> awaiting, QObject* parent)
    : QObject(parent), m_awaiting(std::move(awaiting)), m_interval(new QTimer(this))
{
    m_interval->setSingleShot(true);
    m_interval->setInterval(5000);
    connect(m_interval, &QTimer::timeout, this, [this] {
        if (m_requestedAgain && !m_awaiting())
            askNow();
    });
}

void QuestionPacing::request()
{
    if (m_interval->isActive() || m_awaiting())
        m_requestedAgain = true;
    else
        askNow();
}

void QuestionPacing::replyEnded()
{
    if (m_requestedAgain && !m_interval->isActive())
        askNow();
}

void QuestionPacing::stop()
{
    m_interval->stop();
    m_requestedAgain = false;
}

bool QuestionPacing::isBusy() const
{
    return m_requestedAgain || m_awaiting();
}

void QuestionPacing::setIntervalMs(int ms)
{
    m_interval->setInterval(ms);
}

void QuestionPacing::askNow()
{
    // Flag and timer are set before the signal, so a request() made by a slot during ask() is kept
    // for later and not wiped or asked at once.
    m_requestedAgain = false;
    m_interval->start();
    emit ask();
}
