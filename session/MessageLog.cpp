#include "session/MessageLog.h"

#include "session/LogFileSharing.h"
#include "session/LoggedText.h"
#include "session/OwnLines.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
const QFileDevice::Permissions OwnerReadWrite = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
const QFileDevice::Permissions OwnerFolder = OwnerReadWrite | QFileDevice::ExeOwner;

// The folders of `path` that are missing are made, each for its owner only.
bool makeOwnerFolders(const QString& path)
{
    const QString folder = QDir::cleanPath(QDir(path).absolutePath());
    if (QFileInfo(folder).isDir())
        return true;
    const QString parent = QFileInfo(folder).path();
    return parent != folder && makeOwnerFolders(parent) && QDir().mkdir(folder, OwnerFolder);
}
} // namespace

MessageLog::MessageLog(QObject* parent) : QObject(parent), m_clock(&QDateTime::currentDateTime)
{
}

MessageLog::~MessageLog()
{
    closeFile();
}

QString MessageLog::programFolder()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(data).filePath(QStringLiteral("PellixTelnet"));
}

QString MessageLog::resolvePath(const QString& fileName)
{
    if (QDir::isAbsolutePath(fileName))
        return fileName;
    return QDir(programFolder()).filePath(fileName);
}

void MessageLog::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

void MessageLog::setSharing(std::shared_ptr<LogFileSharing> sharing)
{
    m_sharing = std::move(sharing);
}

void MessageLog::connectionOpened(const QString& fileName, const QByteArray& profileName)
{
    connectionClosed();
    m_profileName = profileName;
    m_botColumn = '{' + loggedText(profileName) + "} ";
    m_file.setFileName(resolvePath(fileName));
    makeOwnerFolders(QFileInfo(m_file.fileName()).absolutePath());
    // The program's own folder, made by an earlier version for all to read, is narrowed too;
    // a folder the user named is left as it is.
    const QString ownFolder = programFolder() + QLatin1Char('/');
    if (QDir::cleanPath(QFileInfo(m_file.fileName()).absoluteFilePath()).startsWith(ownFolder))
        QFile::setPermissions(programFolder(), OwnerFolder);
    // Unbuffered: each flush is one write, whole lines, beside other connections' writes.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered, OwnerReadWrite)) {
        fail();
        return;
    }
    if (m_sharing) {
        const QFileInfo opened(m_file.fileName());
        m_sharedPath = opened.canonicalFilePath().isEmpty() ? QDir::cleanPath(opened.absoluteFilePath())
                                                            : opened.canonicalFilePath();
        m_sharing->join(m_sharedPath);
    }
    // A log of an earlier version, made readable by all, is narrowed; a device or a link the
    // user named is left as it is.
    const QFileInfo written(m_file.fileName());
    if (written.isFile() && !written.isSymLink())
        m_file.setPermissions(OwnerReadWrite);
    addStamped(OwnLines::marked("connected to " + m_profileName));
    flush();
}

void MessageLog::connectionClosed()
{
    if (!isOpen())
        return;
    addStamped(OwnLines::marked("disconnected from " + m_profileName));
    flush();
    closeFile();
}

void MessageLog::closeFile()
{
    m_file.close();
    if (m_sharing && !m_sharedPath.isEmpty())
        m_sharing->leave(m_sharedPath);
    m_sharedPath.clear();
}

void MessageLog::addLine(const QByteArray& line, bool own)
{
    if (!isOpen())
        return;
    const QByteArray text = line.endsWith('\r') ? line.chopped(1) : line;
    if (own)
        addStamped(OwnLines::Mark +
                   loggedText(text.startsWith(OwnLines::Mark) ? text.mid(OwnLines::Mark.size()) : text));
    else
        addStamped(loggedText(text));
}

void MessageLog::flush()
{
    if (m_waiting.isEmpty() || !isOpen())
        return;
    const bool written = m_file.write(m_waiting) == m_waiting.size() && m_file.flush();
    m_waiting.clear();
    if (!written)
        fail();
}

void MessageLog::addStamped(const QByteArray& text)
{
    m_waiting += '[' + m_clock().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8() + "] ";
    if (m_sharing && m_sharing->isShared(m_sharedPath))
        m_waiting += m_botColumn;
    m_waiting += text + '\n';
}

// Reported once: the file is closed and stays so until the next connection.
void MessageLog::fail()
{
    const QString reason = m_file.errorString();
    closeFile();
    m_waiting.clear();
    emit failed("Messages are not logged until the next connection: the log file " + m_file.fileName().toUtf8() +
                " cannot be written (" + reason.toUtf8() + ").");
}
