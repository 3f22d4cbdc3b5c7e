#pragma once

#include "session/BotnetTree.h"

#include <QByteArray>
#include <QObject>

class QuietReply;

// Reads the reply to a ".bottree" (or ".vbottree") the session sent without showing it:
//  - The reply starts with its legend line (Eggdrop 1.10), with the bot's own name (1.8.4,
//    which draws no legend and no dashed lines) or with "No bots linked."; masters see the echo
//    "[HH:MM:SS] #HANDLE# bottree" before it. Those lines and every line of the reply are taken
//    and shown nowhere; lines before it are the session's as usual, and so is a line amid the
//    reply that has none of its forms.
//  - "Average hops: ..., total bots: N" ends it, and so do the lines the bot sends instead when
//    it cannot draw the tree.
//  - A reply that does not end within the reply timeout is given up; nothing is kept.
class BottreeReader : public QObject
{
    Q_OBJECT

public:
    explicit BottreeReader(QObject* parent = nullptr);

    // The command left on the connection to the bot `botName`, logged in as `handle`;
    // `withVersions` for ".vbottree". Without the bot's name only the 1.10 layout is recognised.
    void expectReply(const QByteArray& handle, const QByteArray& botName, bool withVersions = false);
    // A line of the bot's, formatting taken out, carriage return kept; true when it belongs to
    // the reply and must not be shown.
    bool takeLine(const QByteArray& line);
    bool isWaiting() const;
    // The connection closed: nothing is awaited any more.
    void stop();

    void setReplyTimeoutMs(int ms);

signals:
    // The reply ended. `whole` when the tree holds every bot the bot counted: false when the
    // counts differ, the bot cut the tree short, or rows could not be placed or did not fit.
    void treeRead(const BotnetTree& tree, bool whole);
    // The reply did not end in time.
    void gaveUp();

private:
    // Where in the reply the reader is.
    enum class Part : quint8 { Legend, BeforeRoot, Rows, AfterRows, CutShort };

    bool takeFirstLine(const QByteArray& text);
    bool takeReplyLine(const QByteArray& text);
    bool takeRoot(const QByteArray& text);
    bool takeUnplaced(const QByteArray& text);
    bool takeRow(const QByteArray& text);
    void begin(Part part);
    void end(bool whole);

    QuietReply* m_wait;
    QByteArray m_botName;
    Part m_part = Part::Legend;
    BotnetTree m_tree;
    // The index in the tree of the last bot read at each depth, the root first.
    QList<int> m_path;
    // A row was left out or the tree was cut short.
    bool m_lostBots = false;
};
