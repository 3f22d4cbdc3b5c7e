/*
 * Asks for the linked bots on a timer and reports when the answer differs from the set it
 * remembers. tick() arms m_reader and emits the question, lines given to takeLine() go to that
 * reader, and its finished reply reaches compare(). start() must come first, as it supplies the
 * names tick() passes on and starts the timer.
 */
#include "session/BotnetPoll.h"

#include "session/BotnetTree.h"
#include "session/BotsReader.h"

#include <QTimer>
#include <utility>

BotnetPoll::BotnetPoll(std::function<bool()> isBusy, QObject* parent)
    : QObject(parent), m_isBusy(std::move(isBusy)), m_reader(new BotsReader(this)), m_ticks(new QTimer(this))
{
    // Within a minute of a split or a link the list is right again, for one line sent and two
    // or three received per tick.
    m_ticks->setInterval(30000);
    connect(m_ticks, &QTimer::timeout, this, &BotnetPoll::tick);
    connect(m_reader, &BotsReader::botsRead, this, [this](const QSet<QByteArray>& bots, bool) { compare(bots); });
}

void BotnetPoll::start(const QByteArray& handle, const QByteArray& botName)
{
    m_handle = handle;
    m_botName = botName;
    m_bots.clear();
    m_ticks->start();
}

bool BotnetPoll::takeLine(const QByteArray& line)
{
    return m_reader->takeLine(line);
}

void BotnetPoll::knowBots(const BotnetTree& tree)
{
    m_bots.clear();
    for (const BotnetTree::Bot& bot : tree.bots())
        m_bots.insert(bot.name.toLower());
}

void BotnetPoll::stop()
{
    m_ticks->stop();
    m_reader->stop();
    m_bots.clear();
}

bool BotnetPoll::isWaiting() const
{
    return m_reader->isWaiting();
}

void BotnetPoll::setIntervalMs(int ms)
{
    m_ticks->setInterval(ms);
}

void BotnetPoll::setReplyTimeoutMs(int ms)
{
    m_reader->setReplyTimeoutMs(ms);
}

void BotnetPoll::tick()
{
    if (m_reader->isWaiting() || m_isBusy())
        return;
    // The reader is armed before the question leaves, so that no reply can come ahead of it.
    m_reader->expectReply(m_handle, m_botName);
    emit send(".bots");
}

void BotnetPoll::compare(const QSet<QByteArray>& bots)
{
    QSet<QByteArray> lowered;
    for (const QByteArray& bot : bots)
        lowered.insert(bot.toLower());
    // An empty set means there is nothing to compare with yet, so this reply is only stored. With
    // {hub, a} stored, "Hub, A" changes nothing, while "Hub" alone emits the signal.
    const bool first = m_bots.isEmpty();
    const bool changed = lowered != m_bots;
    m_bots = lowered;
    if (changed && !first)
        emit botnetChanged();
}
