#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <functional>

class QTimer;

// Runs an action at most once per interval: at once when its last run is old enough, otherwise
// once when the interval ends, however many requests come meanwhile.
class PacedAction : public QObject
{
public:
    PacedAction(QObject& parent, int intervalMs, std::function<void()> action);

    // True when the action ran now; false when it runs later.
    bool request();
    // Drops a run that was waiting for the interval to end.
    void cancel();

private:
    void run();

    const int m_intervalMs;
    const std::function<void()> m_action;
    QTimer* m_waitTimer;
    QElapsedTimer m_sinceRun;
};
