#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The input history of one profile kept between runs: a UTF-8 file of one line per entry in
// the history folder, holding the last Capacity lines. Each profile has its own file, named
// after the profile's name folded to lower case (ASCII letters, as the settings file matches
// section names) with every byte outside [a-z0-9_-] written as %XX, so that no profile name can
// reach outside the folder. Every write replaces the whole file atomically, readable by its
// owner only, in a folder only its owner may enter.
class HistoryFile
{
public:
    static constexpr int Capacity = 500;

    // The files live in `folder`, created when first written.
    explicit HistoryFile(const QString& folder);

    // The folder "PellixTelnet/history" of the user's data folder.
    static QString defaultFolder();
    // The file name of a profile's history; empty for an empty profile name.
    static QString fileNameFor(const QByteArray& profileName);

    const QString& folder() const { return m_folder; }
    // The file of the profile in use, or empty when none is.
    QString path() const;
    const QByteArray& profileName() const { return m_profileName; }
    // The lines of the profile in use, oldest first.
    const QList<QByteArray>& lines() const { return m_lines; }

    // Makes `profileName` the profile in use and reads its lines.
    void open(const QByteArray& profileName);
    // No profile in use: nothing is read or written until the next open().
    void close();
    // Adds a line of the profile in use, the oldest line making room; false when the file could
    // not be written.
    bool append(const QByteArray& line);
    // Deletes the file of `profileName`; the lines in use are forgotten when it is the profile in use.
    void remove(const QByteArray& profileName);

private:
    bool write() const;

    QString m_folder;
    QByteArray m_profileName;
    QList<QByteArray> m_lines;
};
