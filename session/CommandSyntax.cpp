/*
 * Asks the bot for the syntax of commands with ".help", one command at a time, and keeps the
 * answers until stop. request queues a command and askNext sends the first in the queue once start
 * was called, the reader is idle and othersBusy says no. The reader's end of a reply calls askNext
 * again, which works the queue off.
 */
#include "session/CommandSyntax.h"

#include "session/CommandArguments.h"
#include "session/HelpSyntaxReader.h"

#include <QTimer>
#include <utility>

CommandSyntax::CommandSyntax(std::function<bool()> othersBusy, QObject* parent)
    : QObject(parent), m_othersBusy(std::move(othersBusy)), m_reader(new HelpSyntaxReader(this)),
      m_retry(new QTimer(this))
{
    m_retry->setSingleShot(true);
    m_retry->setInterval(100);
    connect(m_retry, &QTimer::timeout, this, &CommandSyntax::askNext);
    connect(m_reader, &HelpSyntaxReader::syntaxRead, this, [this](const QByteArray& syntax) {
        // Needs m_asked as the key, so this signal has to come before ended, which clears it.
        m_syntax.insert(m_asked, syntax);
        emit syntaxRead(m_asked);
    });
    connect(m_reader, &HelpSyntaxReader::ended, this, [this] {
        m_asked.clear();
        askNext();
    });
}

void CommandSyntax::start(const QByteArray& handle)
{
    m_handle = handle;
    m_started = true;
    askNext();
}

void CommandSyntax::request(const QByteArray& command)
{
    const QByteArray lower = command.toLower();
    // Skips what is already answered, queued or being asked, and commands the built-in help texts
    // do not name.
    if (m_syntax.contains(lower) || m_waiting.contains(lower) || lower == m_asked ||
        !CommandArguments::eggdrop().knows(QString::fromUtf8(lower)))
        return;
    m_waiting.append(lower);
    askNext();
}

void CommandSyntax::dropRequests()
{
    // A command already sent stays in m_asked, so its reply is still read and stored.
    m_waiting.clear();
    m_retry->stop();
}

QByteArray CommandSyntax::syntax(const QByteArray& command) const
{
    return m_syntax.value(command.toLower());
}

bool CommandSyntax::takeLine(const QByteArray& line)
{
    return m_reader->takeLine(line);
}

bool CommandSyntax::isWaiting() const
{
    return m_reader->isWaiting();
}

void CommandSyntax::stop()
{
    m_started = false;
    m_retry->stop();
    m_reader->stop();
    m_syntax.clear();
    m_waiting.clear();
    m_asked.clear();
}

void CommandSyntax::setReplyTimeoutMs(int ms)
{
    m_reader->setReplyTimeoutMs(ms);
}

void CommandSyntax::setGapMs(int ms)
{
    m_reader->setGapMs(ms);
}

void CommandSyntax::askNext()
{
    if (!m_started || m_waiting.isEmpty() || m_reader->isWaiting())
        return;
    if (m_othersBusy()) {
        // The queue is left untouched, and the timer calls askNext again.
        m_retry->start();
        return;
    }
    m_asked = m_waiting.takeFirst();
    // The reader is set waiting before the command goes out, so no reply can precede it.
    m_reader->expectReply(m_handle, m_asked);
    emit send(".help " + m_asked);
}
