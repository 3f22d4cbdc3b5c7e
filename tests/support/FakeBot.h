#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

class BotConnection;

// A scripted bot on loopback: it accepts one client at a time, sends the texts a test gives
// it, and records every byte the client sends.
class FakeBot : public QObject
{
    Q_OBJECT

public:
    // Listens on `port`, or on a free port when it is 0.
    explicit FakeBot(const QHostAddress& address = QHostAddress::LocalHost, quint16 port = 0);

    quint16 port() const { return m_server.serverPort(); }
    bool waitForClient(int timeoutMs = 5000);
    bool hasClient() const { return m_client && m_client->state() == QAbstractSocket::ConnectedState; }

    // Writes a text; with a client control given, waits until that control has reported it as
    // one arrival, so that each text is one read at the client.
    void send(const QByteArray& text);
    bool sendAsOneRead(const QByteArray& text, BotConnection* client, int timeoutMs = 5000);

    const QByteArray& received() const { return m_received; }
    void clearReceived() { m_received.clear(); }
    // Waits until the client has sent at least `size` bytes in all.
    bool waitForReceivedSize(qsizetype size, int timeoutMs = 5000);
    bool waitForReceived(const QByteArray& needle, int timeoutMs = 5000);

    // Ends the connection the polite way (FIN) or with a reset (RST).
    void closeClient();
    void resetClient();
    bool waitForDisconnect(int timeoutMs = 5000);

    int connectionCount() const { return m_connections; }

private:
    QTcpServer m_server;
    QPointer<QTcpSocket> m_client;
    QByteArray m_received;
    int m_connections = 0;
};
