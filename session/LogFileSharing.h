#pragma once

#include <QHash>
#include <QString>

// Which log files the open message logs write to. While two or more connections write one
// file, each of their lines names its bot; a file written by one connection looks as it
// always did.
class LogFileSharing
{
public:
    // One more log writes the file at `path` (an absolute, clean path).
    void join(const QString& path);
    // One log fewer writes it.
    void leave(const QString& path);
    // Two or more logs write it.
    bool isShared(const QString& path) const;

private:
    QHash<QString, int> m_writers;
};
