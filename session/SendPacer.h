#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <deque>
#include <functional>

class QTimer;

// Lets lines go to the bot no faster than its flood protection allows: at most `lines` lines
// within any `windowMs` milliseconds, in the order they were given. A line that may leave at
// once is handed to `send` inside enqueue(); the others wait for a timer.
class SendPacer : public QObject
{
    Q_OBJECT

public:
    explicit SendPacer(std::function<void(const QByteArray&)> send, QObject* parent = nullptr);

    // One line, already ending in its carriage return.
    void enqueue(QByteArray bytes);
    // Drops the waiting lines.
    void clear();
    int waiting() const;
    void setLimit(int lines, int windowMs);

private:
    bool admitsNow() const;
    void sendWaiting();
    void sendOne(const QByteArray& bytes);
    void schedule();

    std::function<void(const QByteArray&)> m_send;
    QTimer* m_timer;
    QElapsedTimer m_clock;
    std::deque<QByteArray> m_waiting;
    std::deque<qint64> m_sentAt; // nanoseconds on m_clock, the latest `m_lines` sends
    int m_lines = 3;
    qint64 m_windowNs = 1000 * 1000 * 1000;
    bool m_sending = false;
};
