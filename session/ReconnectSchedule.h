#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <functional>

class QTimer;

// The waits before reconnecting to a bot that dropped the connection. A cycle starts with the
// first drop; each wait doubles the one before (2 s, 4 s, 8 s, ...) up to MaxWaitMs, with a
// little jitter so that many clients dropped together do not all come back at the same moment.
// While a wait runs, the seconds left are reported once at its start and then every second.
// A failed attempt schedules the next, longer wait; stop() ends the cycle, so that the next drop
// starts again from the first wait.
class ReconnectSchedule : public QObject
{
    Q_OBJECT

public:
    static constexpr int FirstWaitMs = 2000;
    static constexpr int MaxWaitMs = 120 * 1000;
    // Each wait is moved by up to this share of itself, either way.
    static constexpr double Jitter = 0.1;

    // A uniform number in [0, 1); tests give their own.
    using RandomSource = std::function<double()>;

    explicit ReconnectSchedule(RandomSource random = {}, QObject* parent = nullptr);

    // The wait before attempt `attempt` of a cycle (1 for the first), jitter included.
    int waitMsFor(int attempt) const;
    // Shortens the first wait, for tests; the later ones double it as usual.
    void setFirstWaitMs(int ms);

    // Starts the wait before the next attempt of the cycle.
    void scheduleNext();
    // Ends the cycle: a running wait is dropped and the attempts are counted from the start.
    void stop();

    // A cycle is under way: from the first scheduled wait until stop().
    bool active() const { return m_attempt > 0; }
    // A wait is running.
    bool waiting() const;
    // Attempts scheduled in this cycle so far.
    int attempt() const { return m_attempt; }
    int secondsLeft() const;

signals:
    // The seconds left before the next attempt, rounded up.
    void countdown(int seconds);
    // The wait is over: time to attempt.
    void due();

private:
    void step();

    RandomSource m_random;
    QTimer* m_timer;
    // When the running wait ends.
    QDeadlineTimer m_deadline;
    int m_secondsShown = 0;
    int m_firstWaitMs = FirstWaitMs;
    int m_attempt = 0;
};
