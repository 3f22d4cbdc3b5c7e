#pragma once

#include "session/BotnetTree.h"

#include <QByteArray>
#include <QObject>

class BottreeReader;
class QuestionPacing;

// Keeps the tree of the linked bots current for one connection: asks ".bottree" without showing
// it once the login is over, and again when the bot tells of a bot linking or splitting off.
//  - At most one quiet ".bottree" leaves per interval; requests made during the interval, or
//    while a reply is awaited, give one more afterwards, not one each.
//  - A reply that is not whole (see BottreeReader) still replaces the tree: it is the best
//    the bot said. A reply given up after the timeout keeps the tree as it was.
class BotnetWatch : public QObject
{
    Q_OBJECT

public:
    explicit BotnetWatch(QObject* parent = nullptr);

    // The login as `handle` on the bot `botName` is over: the first ".bottree" leaves.
    void start(const QByteArray& handle, const QByteArray& botName);
    // A notice said that a bot linked or split off.
    void request();
    // A line of the bot's after the login, formatting taken out, carriage return kept; true when
    // it belongs to the reply to a quiet ".bottree" and must not be shown.
    bool takeLine(const QByteArray& line);
    // The connection closed: nothing is awaited or sent any more, and the tree is empty.
    void stop();

    const BotnetTree& tree() const { return m_tree; }
    // A quiet ".bottree" is awaiting its reply.
    bool isWaiting() const;
    // A quiet ".bottree" is awaiting its reply or waits to leave.
    bool isBusy() const;

    void setIntervalMs(int ms);
    void setReplyTimeoutMs(int ms);

signals:
    // ".bottree", for the session to send paced like every other line.
    void send(const QByteArray& line);
    void treeChanged();

private:
    void ask();

    BottreeReader* m_reader;
    QuestionPacing* m_pacing;
    QByteArray m_handle;
    QByteArray m_botName;
    bool m_started = false;
    BotnetTree m_tree;
};
