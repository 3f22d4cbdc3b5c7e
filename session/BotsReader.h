#pragma once

#include <QByteArray>
#include <QObject>
#include <QSet>

class QuietReply;

// Reads the reply to a ".bots" the session sent without showing it:
//  - "Bots: Hub, Leaf" (a long list goes on over more "Bots: " lines), then "Total: 2", the
//    word "Total" in the bot's language; a bot without links answers "No bots linked." alone.
//    Masters see the echo "[HH:MM:SS] #HANDLE# bots" before it.
//  - Those lines are taken and shown nowhere; lines before the reply are the session's as
//    usual, and so is a line amid it that has none of its forms.
//  - A reply that does not end within the reply timeout is given up; nothing is kept.
class BotsReader : public QObject
{
    Q_OBJECT

public:
    // More names than this are not kept.
    static constexpr qsizetype Capacity = 1000;

    explicit BotsReader(QObject* parent = nullptr);

    // ".bots" left on the connection to the bot `botName`, logged in as `handle`.
    void expectReply(const QByteArray& handle, const QByteArray& botName);
    // A line of the bot's, formatting taken out, carriage return kept; true when it belongs to
    // the reply and must not be shown.
    bool takeLine(const QByteArray& line);
    bool isWaiting() const;
    // The connection closed: nothing is awaited any more.
    void stop();

    void setReplyTimeoutMs(int ms);

signals:
    // The reply ended with the names of the bots, the bot's own among them. `whole` when their
    // number is the total the bot gave.
    void botsRead(const QSet<QByteArray>& bots, bool whole);
    // The reply did not end in time.
    void gaveUp();

private:
    bool takeFirstLine(const QByteArray& text);
    bool takeNames(const QByteArray& text);
    void end(bool whole);

    QuietReply* m_wait;
    QByteArray m_botName;
    QSet<QByteArray> m_bots;
    // A name was left out for the capacity or came twice.
    bool m_lostNames = false;
};
