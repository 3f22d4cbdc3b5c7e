/*
 * Decides whether a boot is answered with a .boot line on the next connection, and reads the
 * booter's nick from the bot's notice. booted() prepares the reply and sets the stage;
 * connectionClosed(), connectionOpened() and takeReply() must then follow in that order, each
 * moving the stage one step. A close or an open out of that order drops the reply.
 */
#include "session/BootRevenge.h"

#include "core/TextHelpers.h"

#include <chrono>

namespace {
qint64 steadyMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

QByteArray nickPart(const QByteArray& key)
{
    const qsizetype at = key.indexOf('@');
    return at < 0 ? key : key.left(at);
}
} // namespace

BootRevenge::BootRevenge(Clock clock) : m_clock(clock ? std::move(clock) : Clock(steadyMilliseconds))
{
}

QByteArray BootRevenge::booted(const QByteArray& booter, const QByteArray& ownNick, const QByteArray& botName,
                               const Options& options)
{
    const qint64 now = m_clock();
    // The first boot has no earlier time and never counts as repeated; a gap of exactly 60000 ms
    // does.
    const bool repeated = m_lastBootMs && now - *m_lastBootMs <= RepeatWindowMs;
    // Noted before the options are looked at, so a boot with revenge off still counts as the
    // previous one.
    m_lastBootMs = now;
    m_stage = Stage::None;
    if (m_turnedOff || !options.revenge)
        return {};
    if (repeated) {
        m_turnedOff = true;
        return "Revenge mode is off until the program restarts: booted twice within 60 seconds.";
    }
    if (!options.reconnects || booter.isEmpty() || nickPart(booter).compare(ownNick, Qt::CaseInsensitive) == 0)
        return {};
    // A bare "alice" on the bot "Leaf" gives the key "alice@Leaf".
    const QByteArray key = booter.contains('@') ? booter : booter + '@' + botName;
    m_pending = {options.reason.isEmpty() ? ".boot " + booter : ".boot " + booter + ' ' + options.reason,
                 options.ignoreBooter ? key : QByteArray()};
    m_stage = Stage::OnBootedConnection;
    return {};
}

void BootRevenge::connectionOpened()
{
    m_stage = m_stage == Stage::AwaitingReconnection ? Stage::OnReconnection : Stage::None;
}

void BootRevenge::connectionClosed()
{
    m_stage = m_stage == Stage::OnBootedConnection ? Stage::AwaitingReconnection : Stage::None;
}

void BootRevenge::connectionFailed()
{
    if (m_stage == Stage::AwaitingReconnection)
        m_stage = Stage::None;
}

std::optional<BootRevenge::Reply> BootRevenge::takeReply()
{
    if (m_stage != Stage::OnReconnection)
        return std::nullopt;
    m_stage = Stage::None;
    return m_pending;
}

// Words (from 1): You've been booted from the bot by NICK[.|: reason]
QByteArray booterOfNotice(const QByteArray& line)
{
    static const char* const Words[] = {"been", "booted", "from", "the", "bot", "by"};
    // Nearly every notice is none: one search spares it the words.
    int position = 0;
    if (!findText("booted", line, position))
        return {};
    // Checks words 2 to 7; the first word may be anything.
    for (int i = 0; i < 6; ++i)
        if (wordAt(line, ' ', i + 2) != Words[i])
            return {};
    QByteArray booter = wordAt(line, ' ', 8);
    const bool last = wordAt(line, ' ', 9).isEmpty();
    // The carriage return goes first, or it would hide the final '.' from the next test.
    if (booter.endsWith('\r'))
        booter.chop(1);
    // "by alice." ends the line; "by alice: reason" goes on.
    if (booter.endsWith(last ? '.' : ':'))
        booter.chop(1);
    return booter;
}
