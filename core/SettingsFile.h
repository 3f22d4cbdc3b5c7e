#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The settings file, a sectioned key=value text file with the semantics of a Windows
// private-profile file:
//  - section and key names match without regard to ASCII letter case;
//  - file order is kept: a new section goes to the end of the file, a new key to the end of
//    its section, and an existing key is replaced in place;
//  - a missing key yields the reader's default, a present empty key the empty text;
//  - values are read cut to 1023 bytes, never inside a character; lines that are neither
//    "[section]" nor "key=value" are kept as they are;
//  - the file is UTF-8: a line that is not (an earlier version wrote Latin-1) is read as
//    Windows-1252, and every write stores the whole file as UTF-8.
// Nothing is cached. Every write rewrites the file atomically (temporary file, fsync, rename)
// under a lock file, so another copy of the program never sees or leaves half a file.
class SettingsFile
{
public:
    static constexpr int MaxValueLength = 1023;
    static constexpr int SectionListBufferSize = 8192;

    // A bare name is placed in the user's configuration folder.
    explicit SettingsFile(const QString& fileName);

    const QString& path() const { return m_path; }

    QByteArray readString(const QByteArray& section, const QByteArray& key, const QByteArray& defaultValue) const;
    bool hasKey(const QByteArray& section, const QByteArray& key) const;
    // Throws PlatformError naming the file when the file cannot be written.
    void writeString(const QByteArray& section, const QByteArray& key, const QByteArray& value);
    void readSections(QList<QByteArray>& sections) const;
    void eraseSection(const QByteArray& section);

private:
    QList<QByteArray> readLines() const;
    void writeLines(const QList<QByteArray>& lines);
    [[noreturn]] void failWrite() const;

    QString m_path;
};
