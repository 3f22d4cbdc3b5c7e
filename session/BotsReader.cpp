/*
 * Gathers the names of a ".bots" reply, which may span several lines, and hands them over as one
 * set. While m_wait is awaiting, takeFirstLine() looks for the start of the reply; after that
 * takeLine() collects names until the total line, where end() emits the result. Lines it does not
 * recognise are reported as not taken, so the caller can treat them as ordinary output.
 */
#include "session/BotsReader.h"

#include "session/BotnetTexts.h"
#include "session/QuietReply.h"

// Eggdrop's tell_bots starts a new "Bots: " line once one passes about 470 bytes.
namespace {
const QByteArray NamesStart = "Bots: ";
}

BotsReader::BotsReader(QObject* parent) : QObject(parent), m_wait(new QuietReply(this))
{
    connect(m_wait, &QuietReply::timedOut, this, [this] {
        m_bots.clear();
        emit gaveUp();
    });
}

void BotsReader::expectReply(const QByteArray& handle, const QByteArray& botName)
{
    m_botName = botName;
    m_wait->expect(handle, "bots");
}

bool BotsReader::takeLine(const QByteArray& line)
{
    // Most lines come while nothing is awaited: those are not even copied.
    if (!isWaiting())
        return false;
    const QByteArray text = QuietReply::textOf(line);
    if (m_wait->state() == QuietReply::State::Awaiting)
        return takeFirstLine(text);
    if (text.startsWith(NamesStart))
        return takeNames(text);
    int total = 0;
    if (!readBotsTotal(text, total))
        return false;
    // The set is whole only when the bot's own number agrees: "Bots: A, B" needs "Total: 2".
    end(total == m_bots.size());
    return true;
}

bool BotsReader::takeFirstLine(const QByteArray& text)
{
    if (m_wait->isOwnEcho(text))
        return true;
    m_bots.clear();
    m_lostNames = false;
    if (isNoBotsLinked(text)) {
        // The bot itself still counts, which keeps the set comparable with a tree, whose root is
        // that bot.
        if (!m_botName.isEmpty())
            m_bots.insert(m_botName);
        end(true);
        return true;
    }
    if (!text.startsWith(NamesStart))
        return false;
    m_wait->startReading();
    return takeNames(text);
}

bool BotsReader::isWaiting() const
{
    return m_wait->state() != QuietReply::State::Idle;
}

void BotsReader::stop()
{
    m_wait->finish();
    m_bots.clear();
}

void BotsReader::setReplyTimeoutMs(int ms)
{
    m_wait->setTimeoutMs(ms);
}

bool BotsReader::takeNames(const QByteArray& text)
{
    for (const QByteArray& name : text.mid(NamesStart.size()).split(',')) {
        const QByteArray trimmed = name.trimmed();
        // An empty, repeated or surplus name is skipped but remembered, so end() cannot call the
        // reply whole.
        if (trimmed.isEmpty() || m_bots.size() >= Capacity || m_bots.contains(trimmed))
            m_lostNames = true;
        else
            m_bots.insert(trimmed);
    }
    return true;
}

void BotsReader::end(bool whole)
{
    m_wait->finish();
    // Copied so that the emitted set stays intact when m_bots is cleared, and whatever a slot does
    // to this reader.
    const QSet<QByteArray> bots = m_bots;
    const bool lostNames = m_lostNames;
    m_bots.clear();
    emit botsRead(bots, whole && !lostNames);
}
