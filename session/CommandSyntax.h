#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <functional>

class HelpSyntaxReader;
class QTimer;

// The syntax of the bot's commands as its help gives it, for one connection: asks
// ".help COMMAND" without showing it and keeps the first syntax line of the reply.
//  - Only commands of Eggdrop's recorded help texts are asked (see CommandArguments), each once
//    per connection; an answer without help is kept too. A reply given up is not kept, so the
//    command may be asked again on the next request.
//  - One question at a time, and none while another quiet reply is awaited or about to be asked
//    (see isBusy) or before the login is over: requests wait in order, each command once, until
//    the user sends a line.
class CommandSyntax : public QObject
{
    Q_OBJECT

public:
    // `othersBusy` tells whether another quiet reply is awaited or about to be asked.
    explicit CommandSyntax(std::function<bool()> othersBusy, QObject* parent = nullptr);

    // The login as `handle` is over: waiting requests may leave.
    void start(const QByteArray& handle);
    // The syntax of `command` (without its dot, any case) is wanted.
    void request(const QByteArray& command);
    // The user sent a line: requests not asked yet are dropped, so that none leaves behind a line
    // that changes what the bot makes of the next (".su", ".relay", ".files").
    void dropRequests();
    // The syntax of `command` as read; empty when not read (yet) or the bot has no help on it.
    QByteArray syntax(const QByteArray& command) const;
    // A line of the bot's after the login, formatting taken out, carriage return kept; true when
    // it belongs to the reply to a quiet ".help" and must not be shown.
    bool takeLine(const QByteArray& line);
    // A quiet ".help" is awaiting its reply or being read.
    bool isWaiting() const;
    // The connection closed: nothing is awaited or sent any more, and nothing is kept.
    void stop();

    void setReplyTimeoutMs(int ms);
    void setGapMs(int ms);

signals:
    // ".help COMMAND", for the session to send paced like every other line.
    void send(const QByteArray& line);
    // The answer on `command` (in lower case) came: see syntax().
    void syntaxRead(const QByteArray& command);

private:
    void askNext();

    std::function<bool()> m_othersBusy;
    HelpSyntaxReader* m_reader;
    // Looks again for a moment without other quiet replies while requests wait.
    QTimer* m_retry;
    QByteArray m_handle;
    bool m_started = false;
    // Per command in lower case, its syntax line; empty for a command without help.
    QHash<QByteArray, QByteArray> m_syntax;
    QList<QByteArray> m_waiting;
    // The command whose reply is awaited; empty when none.
    QByteArray m_asked;
};
