#pragma once

#include <QObject>
#include <functional>

class QTimer;

// When a question the session asks without showing it (".whom", ".bottree") may leave: at most
// once per interval and never while its reply is awaited. Requests made meanwhile give one more
// question afterwards, not one each.
class QuestionPacing : public QObject
{
    Q_OBJECT

public:
    // `awaiting` tells whether the reply to the last question is still awaited.
    explicit QuestionPacing(std::function<bool()> awaiting, QObject* parent = nullptr);

    // The question is wanted: it leaves now, or once the interval and the reply are over.
    void request();
    // The reply was read or given up: a request that waited for it may leave now.
    void replyEnded();
    // Nothing waits to leave any more.
    void stop();
    // A reply is awaited or a question waits to leave.
    bool isBusy() const;

    void setIntervalMs(int ms);

signals:
    // The question leaves now: its owner sends it and awaits the reply.
    void ask();

private:
    void askNow();

    std::function<bool()> m_awaiting;
    QTimer* m_interval;
    bool m_requestedAgain = false;
};
