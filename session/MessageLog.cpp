#include "session/MessageLog.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

MessageLog::MessageLog(QObject* parent) : QObject(parent), m_clock(&QDateTime::currentDateTime)
{
}

MessageLog::~MessageLog() = default;

QString MessageLog::resolvePath(const QString& fileName)
{
    if (QDir::isAbsolutePath(fileName))
        return fileName;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(data).filePath(QStringLiteral("PellixTelnet/") + fileName);
}

void MessageLog::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

void MessageLog::connectionOpened(const QString& fileName, const QByteArray& profileName)
{
    connectionClosed();
    m_profileName = profileName;
    m_file.setFileName(resolvePath(fileName));
    QDir().mkpath(QFileInfo(m_file.fileName()).absolutePath());
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        fail();
        return;
    }
    addStamped("--- connected to " + m_profileName);
    flush();
}

void MessageLog::connectionClosed()
{
    if (!isOpen())
        return;
    addStamped("--- disconnected from " + m_profileName);
    flush();
    m_file.close();
}

void MessageLog::addLine(const QByteArray& line)
{
    if (!isOpen())
        return;
    QByteArray text = line.endsWith('\r') ? line.chopped(1) : line;
    // A line stays one line of the file.
    text.replace('\r', ' ').replace('\n', ' ');
    addStamped(text);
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
    m_waiting += '[' + m_clock().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8() + "] " + text + '\n';
}

// Reported once: the file is closed and stays so until the next connection.
void MessageLog::fail()
{
    const QString reason = m_file.errorString();
    m_file.close();
    m_waiting.clear();
    emit failed("Messages are not logged until the next connection: the log file " + m_file.fileName().toUtf8() +
                " cannot be written (" + reason.toUtf8() + ").");
}
