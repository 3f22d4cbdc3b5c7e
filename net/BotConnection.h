#pragma once

#include "net/TcpKeepAlive.h"

#include <QByteArray>
#include <QObject>
#include <QString>

class QTcpSocket;
class QTimer;

// The TCP client control through which every byte to and from the bot passes. It owns a
// QTcpSocket; bytes pass unchanged both ways and nothing is framed. Every event arrives on
// the thread that owns the control (the user-interface thread).
class BotConnection : public QObject
{
    Q_OBJECT

public:
    // One arrival reports at most this many bytes; what waits beyond it arrives in the next
    // turns of the event loop, so that a flood never keeps the window from answering.
    static constexpr qint64 MaxArrivalBytes = 64 * 1024;
    // The socket stops reading from the network while this much waits unread.
    static constexpr qint64 ReadBufferBytes = 1024 * 1024;

    // State values, as a Winsock control numbers them.
    enum : qint16 {
        Closed = 0,
        ResolvingHost = 4,
        Connecting = 6,
        Connected = 7,
    };

    // Why the last attempt failed.
    enum class Failure { Error, TimedOut };

    explicit BotConnection(QObject* parent = nullptr);
    ~BotConnection() override;

    // Returns at once; connected or failed follows. Host names, IPv4 and IPv6 addresses. An
    // attempt that has not opened within the connect timeout fails as timed out.
    void connectTo(const QString& host, int port);
    void setConnectTimeoutMs(int ms);
    int connectTimeoutMs() const;
    Failure lastFailure() const { return m_lastFailure; }
    // How soon an open connection whose network vanished is reported closed; for the next
    // connection.
    void setKeepAlive(const TcpKeepAlive& keepAlive) { m_keepAlive = keepAlive; }
    // Queues the bytes; texts leave in call order and sendComplete follows once written.
    void send(const QByteArray& data);
    // Inside dataArrived: the waiting bytes, at most maxLength of them.
    QByteArray read(qint64 maxLength);
    // Drops the connection at once, unsent bytes included; State is 0 when it returns.
    void close();
    qint16 state() const;
    void setLocalPort(quint16 port) { m_localPort = port; }
    quint16 localPort() const;

signals:
    void connected();
    void dataArrived(qint64 bytesTotal);
    void closed();
    void failed();
    void sendComplete();

private:
    void handleConnected();
    void handleReadyRead();
    void reportArrival();
    void postArrival();
    void handleDisconnected();
    void handleError();
    void handleBytesWritten();
    void handleConnectTimeout();
    void dropSocket();

    QTcpSocket* m_socket = nullptr;
    QTimer* m_connectTimer = nullptr;
    TcpKeepAlive m_keepAlive;
    Failure m_lastFailure = Failure::Error;
    quint16 m_localPort = 0;
    bool m_open = false;
    bool m_arrivalPosted = false;
    // The bot closed while its last bytes still waited to be reported.
    bool m_closeAfterData = false;
};
