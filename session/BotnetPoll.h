#pragma once

#include <QByteArray>
#include <QObject>
#include <QSet>
#include <functional>

class BotnetTree;
class BotsReader;
class QTimer;

// Notices of bots linking or splitting off reach masters only; for everyone else this asks
// ".bots" without showing it once per interval after the login, and tells when the set of
// linked bots (names compared without case) differs from the last reply's.
//  - The set compared with is the last .bottree's, so that a split between the login and the
//    first reply is not missed; without a tree the first reply only sets it. A reply given up
//    keeps it.
//  - A tick is skipped while this poll's reply or another quiet reply is awaited or about to be
//    asked (see isBusy), so that no two quiet replies interleave.
class BotnetPoll : public QObject
{
    Q_OBJECT

public:
    // `isBusy` tells whether another quiet reply is awaited or about to be asked.
    explicit BotnetPoll(std::function<bool()> isBusy, QObject* parent = nullptr);

    // The login as `handle` on the bot `botName` is over: the ticks start.
    void start(const QByteArray& handle, const QByteArray& botName);
    // The bots of a .bottree reply: the set the next replies are compared with.
    void knowBots(const BotnetTree& tree);
    // A line of the bot's after the login, formatting taken out, carriage return kept; true when
    // it belongs to the reply to a quiet ".bots" and must not be shown.
    bool takeLine(const QByteArray& line);
    // The connection closed: nothing is awaited or sent any more, and the set is forgotten.
    void stop();
    // A quiet ".bots" is awaiting its reply.
    bool isWaiting() const;

    void setIntervalMs(int ms);
    void setReplyTimeoutMs(int ms);

signals:
    // ".bots", for the session to send paced like every other line.
    void send(const QByteArray& line);
    // The linked bots are not those of the last reply or tree.
    void botnetChanged();

private:
    void tick();
    void compare(const QSet<QByteArray>& bots);

    std::function<bool()> m_isBusy;
    BotsReader* m_reader;
    QTimer* m_ticks;
    QByteArray m_handle;
    QByteArray m_botName;
    // The bots of the last reply or tree, in lower case; empty before the first.
    QSet<QByteArray> m_bots;
};
