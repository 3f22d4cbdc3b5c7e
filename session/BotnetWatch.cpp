/*
 * Ties the pacing of a question to the reading of its reply. m_pacing decides when ask() runs,
 * ask() arms m_reader and emits the line, and the reader ends with a new tree or by giving up;
 * either way the pacing is told that the reply has ended. Requests count only between start() and
 * stop().
 */
#include "session/BotnetWatch.h"

#include "session/BottreeReader.h"
#include "session/QuestionPacing.h"

BotnetWatch::BotnetWatch(QObject* parent)
    : QObject(parent), m_reader(new BottreeReader(this)),
      m_pacing(new QuestionPacing([this] { return m_reader->isWaiting(); }, this))
{
    connect(m_pacing, &QuestionPacing::ask, this, &BotnetWatch::ask);
    connect(m_reader, &BottreeReader::treeRead, this, [this](const BotnetTree& tree) {
        // Stored before the signal, so that slots reading tree() see the new one.
        m_tree = tree;
        emit treeChanged();
        m_pacing->replyEnded();
    });
    connect(m_reader, &BottreeReader::gaveUp, m_pacing, &QuestionPacing::replyEnded);
}

void BotnetWatch::start(const QByteArray& handle, const QByteArray& botName)
{
    m_handle = handle;
    m_botName = botName;
    m_started = true;
    m_pacing->request();
}

void BotnetWatch::request()
{
    if (m_started)
        m_pacing->request();
}

bool BotnetWatch::takeLine(const QByteArray& line)
{
    return m_reader->takeLine(line);
}

void BotnetWatch::stop()
{
    // Cleared first, so that a request() made from a slot of treeChanged() below is ignored.
    m_started = false;
    m_pacing->stop();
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
    return m_pacing->isBusy();
}

void BotnetWatch::setIntervalMs(int ms)
{
    m_pacing->setIntervalMs(ms);
}

void BotnetWatch::setReplyTimeoutMs(int ms)
{
    m_reader->setReplyTimeoutMs(ms);
}

void BotnetWatch::ask()
{
    m_reader->expectReply(m_handle, m_botName);
    emit send(".bottree");
}
