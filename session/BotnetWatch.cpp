#include "session/BotnetWatch.h"

#include "session/BottreeReader.h"

#include <QTimer>

BotnetWatch::BotnetWatch(QObject* parent)
    : QObject(parent), m_reader(new BottreeReader(this)), m_interval(new QTimer(this))
{
    m_interval->setSingleShot(true);
    m_interval->setInterval(5000);
    connect(m_interval, &QTimer::timeout, this, [this] {
        if (m_requestedAgain && !m_reader->isWaiting())
            ask();
    });
    connect(m_reader, &BottreeReader::treeRead, this, [this](const BotnetTree& tree) {
        m_tree = tree;
        emit treeChanged();
        replyEnded();
    });
    connect(m_reader, &BottreeReader::gaveUp, this, &BotnetWatch::replyEnded);
}

void BotnetWatch::start(const QByteArray& handle, const QByteArray& botName)
{
    m_handle = handle;
    m_botName = botName;
    m_started = true;
    ask();
}

void BotnetWatch::request()
{
    if (!m_started)
        return;
    if (m_interval->isActive() || m_reader->isWaiting())
        m_requestedAgain = true;
    else
        ask();
}

bool BotnetWatch::takeLine(const QByteArray& line)
{
    return m_reader->takeLine(line);
}

void BotnetWatch::stop()
{
    m_started = false;
    m_requestedAgain = false;
    m_interval->stop();
    m_reader->stop();
    if (m_tree.isEmpty())
        return;
    m_tree = {};
    emit treeChanged();
}

bool BotnetWatch::isWaiting() const
{
    return m_reader->isWaiting();
}

bool BotnetWatch::isBusy() const
{
    return m_reader->isWaiting() || m_requestedAgain;
}

void BotnetWatch::setIntervalMs(int ms)
{
    m_interval->setInterval(ms);
}

void BotnetWatch::setReplyTimeoutMs(int ms)
{
    m_reader->setReplyTimeoutMs(ms);
}

void BotnetWatch::ask()
{
    m_requestedAgain = false;
    m_reader->expectReply(m_handle, m_botName);
    m_interval->start();
    emit send(".bottree");
}

// The reply was read or given up; a request that waited for it may leave now.
void BotnetWatch::replyEnded()
{
    if (m_requestedAgain && !m_interval->isActive())
        ask();
}
