/*
 * Keeps one profile's input lines in memory and mirrors them to disk. open() picks the profile and
 * loads its lines, append() adds one and has write() rewrite the whole file, and close() forgets
 * name and lines without touching the disk. An empty profile name means none is in use, and
 * append() then refuses. Lines are split at line feeds when read, so an entry holding one would
 * come back as two.
 */
#include "session/HistoryFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
// Encoded names longer than this end in a hash instead, well inside the system's limit on
// the length of a file name.
constexpr qsizetype MaxEncodedLength = 160;

bool keptAsItIs(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

QByteArray foldedName(const QByteArray& name)
{
    QByteArray folded = name;
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return folded;
}
} // namespace

HistoryFile::HistoryFile(const QString& folder) : m_folder(folder)
{
}

QString HistoryFile::defaultFolder()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(data).filePath(QStringLiteral("PellixTelnet/history"));
}

QString HistoryFile::fileNameFor(const QByteArray& profileName)
{
    if (profileName.isEmpty())
        return {};
    const QByteArray folded = foldedName(profileName);
    QByteArray encoded;
    for (const char c : folded) {
        // "My Bot" becomes "my%20bot". The percent sign is itself encoded, so different folded
        // names cannot meet in one encoded name.
        if (keptAsItIs(c))
            encoded.append(c);
        else
            encoded.append('%').append(QByteArray(1, c).toHex().toUpper());
    }
    if (encoded.size() > MaxEncodedLength) {
        // The hex hash takes 64 characters, so 160 - 64 - 1 = 95 encoded ones stay before the
        // dash. It covers the whole folded name, which keeps long names with the same beginning
        // apart.
        const QByteArray hash = QCryptographicHash::hash(folded, QCryptographicHash::Sha256).toHex();
        encoded = encoded.left(MaxEncodedLength - hash.size() - 1) + '-' + hash;
    }
    return QString::fromUtf8(encoded + ".txt");
}

QString HistoryFile::path() const
{
    const QString name = fileNameFor(m_profileName);
    return name.isEmpty() ? QString() : QDir(m_folder).filePath(name);
}

void HistoryFile::open(const QByteArray& profileName)
{
    m_profileName = profileName;
    m_lines.clear();
    QFile file(path());
    if (m_profileName.isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    m_lines = file.readAll().split('\n');
    // The last line ends in a line feed like every other.
    if (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
    if (m_lines.size() > Capacity)
        m_lines.remove(0, m_lines.size() - Capacity);
}

void HistoryFile::close()
{
    m_profileName.clear();
    m_lines.clear();
}

bool HistoryFile::append(const QByteArray& line)
{
    if (m_profileName.isEmpty())
        return false;
    // With 500 lines held, 500 - 500 + 1 = 1 goes, and the new line fits.
    if (m_lines.size() >= Capacity)
        m_lines.remove(0, m_lines.size() - Capacity + 1);
    // The line stays in memory even when the write fails, so a later successful append() still
    // saves it.
    m_lines.append(line);
    return write();
}

void HistoryFile::remove(const QByteArray& profileName)
{
    const QString name = fileNameFor(profileName);
    if (name.isEmpty())
        return;
    QFile::remove(QDir(m_folder).filePath(name));
    // File names are compared, not profile names, so "Bot" also matches "bot" in use.
    if (name == fileNameFor(m_profileName))
        m_lines.clear();
}

bool HistoryFile::write() const
{
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (!QDir().mkpath(m_folder) || !QFile::setPermissions(m_folder, ownerOnly | QFileDevice::ExeOwner))
        return false;
    // The old file stays in place until commit(); an earlier return leaves it untouched.
    QSaveFile file(path());
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(ownerOnly))
        return false;
    QByteArray content;
    for (const QByteArray& line : m_lines)
        content.append(line).append('\n');
    return file.write(content) == content.size() && file.commit();
}
