#pragma once

#include <QByteArray>
#include <QObject>

class QTimer;

// The wait for the reply to one command the session sent without showing it: whether the reply
// is awaited or being read, the console echo masters see before it, and the time after which
// a reply that does not end is given up.
class QuietReply : public QObject
{
    Q_OBJECT

public:
    enum class State : quint8 { Idle, Awaiting, Reading };

    explicit QuietReply(QObject* parent = nullptr);

    // `command` (a word such as "bottree", without its dot) left on the connection logged in as
    // `handle`; a reply still awaited is forgotten.
    void expect(const QByteArray& handle, const QByteArray& command);
    // The reply's first line came.
    void startReading();
    // The reply was read, or the connection closed: nothing is awaited.
    void finish();

    State state() const { return m_state; }
    // "[10:19:32] #tester# bottree": what the bot shows masters when it runs the command.
    bool isOwnEcho(const QByteArray& text) const;

    void setTimeoutMs(int ms);

    // A line as the readers compare it: without the carriage return of a telnet-mode line.
    static QByteArray textOf(const QByteArray& line);

signals:
    // The reply did not end in time; the wait is over.
    void timedOut();

private:
    QTimer* m_timeout;
    State m_state = State::Idle;
    QByteArray m_echo;
};
