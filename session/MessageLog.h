#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

// The log of messages: while it is open for a connection, every line the windows show is
// appended to a file, one line each after the local time "[YYYY-MM-DD HH:MM:SS] ", as UTF-8.
// A header line marks the connection and the disconnection with the profile's name; it and the
// program's other own lines begin with the mark "» ", which no line of the bot is written with
// (see loggedText). Lines are kept in memory and reach the file together at flush(), once per
// arrival. The file is opened for appending at each connection, readable by its owner only
// (0600; a missing folder is made 0700); one that cannot be written is reported once, and
// nothing more is logged until the next connection. While other connections' logs write the
// same file (see LogFileSharing), each line names the bot after its time: "{PROFILE} ".
class LogFileSharing;

class MessageLog : public QObject
{
    Q_OBJECT

public:
    using Clock = std::function<QDateTime()>;

    explicit MessageLog(QObject* parent = nullptr);
    ~MessageLog() override;

    // A relative name is placed in the folder PellixTelnet of the user's data folder.
    static QString resolvePath(const QString& fileName);
    // The folder PellixTelnet of the user's data folder.
    static QString programFolder();

    // Where the time stamps come from; the local time unless set.
    void setClock(Clock clock);
    // The record of which files other connections' logs write; none: this log is alone.
    void setSharing(std::shared_ptr<LogFileSharing> sharing);

    // A connection to the bot of `profileName` opened: the file is opened for appending, its
    // folder created when missing, and the header line written.
    void connectionOpened(const QString& fileName, const QByteArray& profileName);
    // The connection closed: the header line is written and the file closed.
    void connectionClosed();
    bool isOpen() const { return m_file.isOpen(); }

    // A line as shown, without its carriage return; it waits for flush(). An `own` line is the
    // program's (see OwnLines) and keeps its mark.
    void addLine(const QByteArray& line, bool own = false);
    // Writes the waiting lines and flushes the file.
    void flush();

signals:
    // The file could not be opened or written: a line for the user naming the file and why.
    void failed(const QByteArray& report);

private:
    void addStamped(const QByteArray& text);
    void fail();
    void closeFile();

    Clock m_clock;
    QFile m_file;
    std::shared_ptr<LogFileSharing> m_sharing;
    QString m_sharedPath;   // the file as the sharing record knows it, while open
    QByteArray m_botColumn; // "{PROFILE} ", written while the file is shared
    QByteArray m_profileName;
    QByteArray m_waiting;
};
