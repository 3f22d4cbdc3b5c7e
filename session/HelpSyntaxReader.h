#pragma once

#include <QByteArray>
#include <QObject>

class QuietReply;
class QTimer;

// Reads the reply to a ".help COMMAND" the session sent without showing it:
//  - masters see the echo "[HH:MM:SS] #HANDLE# help COMMAND" first;
//  - then either the bot's "No help available on that." (in its language), or the command's
//    help: one or more "###" syntax lines, then body lines that start with a space (an empty
//    line of the help text comes as one space) or with "See also:".
//  - The reply has no end marker: the first line of another form ends it and is the session's
//    as usual, and so does a pause of the gap's length after the reply's last line (the bot
//    writes a help text in one go).
//  - A reply whose first line does not come within the reply timeout is given up.
class HelpSyntaxReader : public QObject
{
    Q_OBJECT

public:
    explicit HelpSyntaxReader(QObject* parent = nullptr);

    // ".help `command`" left on the connection logged in as `handle`.
    void expectReply(const QByteArray& handle, const QByteArray& command);
    // A line of the bot's, formatting taken out, carriage return kept; true when it belongs to
    // the reply and must not be shown.
    bool takeLine(const QByteArray& line);
    // The reply is awaited or still being read.
    bool isWaiting() const;
    // The connection closed: nothing is awaited any more.
    void stop();

    void setReplyTimeoutMs(int ms);
    void setGapMs(int ms);

signals:
    // The reply's first line came: the command's first syntax line without its "###" and the
    // spaces after them, or empty when the bot has no help on it.
    void syntaxRead(const QByteArray& syntax);
    // The reply is over (read, or given up): another quiet question may leave.
    void ended();

private:
    bool takeFirstLine(const QByteArray& text);
    bool takeReplyLine(const QByteArray& text);
    void end();

    QuietReply* m_wait;
    // Runs out a gap after the reply's last line.
    QTimer* m_gap;
    // A body line came: further "###" lines are no longer the reply's.
    bool m_inBody = false;
};
