/*
 * Plays the bot's end of a connection: the listener opened in the constructor hands each arriving
 * socket to m_client and adds what it reads to m_received. The waiting methods run the event loop
 * until those slots have changed that state, or until their time is up.
 */
#include "support/FakeBot.h"

#include "net/BotConnection.h"

#include <QSignalSpy>
#include <QTest>
#include <sys/socket.h>

FakeBot::FakeBot(const QHostAddress& address, quint16 port)
{
    m_server.listen(address, port);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            // The newest connection replaces the one before. m_received is not cleared, so the
            // bytes of successive clients follow each other in it.
            if (m_client)
                m_client->deleteLater();
            m_client = socket;
            ++m_connections;
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { m_received += socket->readAll(); });
        }
    });
}

bool FakeBot::waitForClient(int timeoutMs)
{
    return QTest::qWaitFor([&] { return hasClient(); }, timeoutMs);
}

void FakeBot::send(const QByteArray& text)
{
    if (!m_client)
        return;
    m_client->write(text);
    m_client->flush();
}

bool FakeBot::sendAsOneRead(const QByteArray& text, BotConnection* client, int timeoutMs)
{
    QSignalSpy arrivals(client, &BotConnection::dataArrived);
    send(text);
    return arrivals.wait(timeoutMs);
}

bool FakeBot::waitForReceivedSize(qsizetype size, int timeoutMs)
{
    // Counts from the last clearReceived, as the buffer itself is measured.
    return QTest::qWaitFor([&] { return m_received.size() >= size; }, timeoutMs);
}

bool FakeBot::waitForReceived(const QByteArray& needle, int timeoutMs)
{
    return QTest::qWaitFor([&] { return m_received.contains(needle); }, timeoutMs);
}

void FakeBot::closeClient()
{
    if (m_client)
        m_client->disconnectFromHost();
}

void FakeBot::resetClient()
{
    if (!m_client)
        return;
    // Linger 0: closing sends a reset instead of the orderly end.
    const linger immediate{1, 0};
    ::setsockopt(int(m_client->socketDescriptor()), SOL_SOCKET, SO_LINGER, &immediate, sizeof immediate);
    // abort closes the descriptor at once, so the linger option has to be set before it.
    m_client->abort();
}

bool FakeBot::waitForDisconnect(int timeoutMs)
{
    return QTest::qWaitFor([&] { return !hasClient(); }, timeoutMs);
}
