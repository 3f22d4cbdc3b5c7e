#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class SettingsStorage;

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
// Every call reads the content from its storage; the parsed lines are kept while the content
// stays the same, so reads cost no parsing until the content changes (by a write here or by
// anyone else). Every write stores the whole content again (the file on disk: atomically, under
// a lock file; see FileSettingsStorage).
class SettingsFile
{
public:
    static constexpr int MaxValueLength = 1023;
    static constexpr int SectionListBufferSize = 8192;

    // A bare name is placed in the user's configuration folder.
    explicit SettingsFile(const QString& fileName);
    // The content in a storage of the caller's choice (a memory buffer, say).
    explicit SettingsFile(std::unique_ptr<SettingsStorage> storage);
    ~SettingsFile();

    // The storage's location: the file's path.
    QString path() const;
    // Why the content was not read whole (a file too large or unreadable, which reads as empty
    // and is never written); empty when it was.
    QString readProblem() const;
    // The same as a message for the user at start: what is wrong, and that the file is kept.
    QString readProblemMessage() const;

    QByteArray readString(const QByteArray& section, const QByteArray& key, const QByteArray& defaultValue) const;
    bool hasKey(const QByteArray& section, const QByteArray& key) const;
    // Throws PlatformError naming the file when the file cannot be written, or was not read
    // whole, or its lock file could not be taken.
    void writeString(const QByteArray& section, const QByteArray& key, const QByteArray& value);
    void readSections(QList<QByteArray>& sections) const;
    void eraseSection(const QByteArray& section);

private:
    static QList<QByteArray> linesOf(const QByteArray& content);
    static QByteArray contentOf(const QList<QByteArray>& lines);
    struct ParsedContent;
    // The storage's content, parsed again only when it differs from the content last parsed.
    const ParsedContent& parsed() const;
    // Stores the lines as `change` leaves them, unless it returns false; throws as writeString.
    void updateLines(const std::function<bool(QList<QByteArray>& lines)>& change);
    [[noreturn]] void failWrite() const;

    std::unique_ptr<SettingsStorage> m_storage;
    mutable std::unique_ptr<ParsedContent> m_parsed;
};
