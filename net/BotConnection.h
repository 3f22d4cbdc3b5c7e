#pragma once

#include "net/PeerCertificate.h"
#include "net/TcpKeepAlive.h"
#include "net/TlsOptions.h"

#include <QByteArray>
#include <QObject>
#include <QString>

class QSslError;
class QSslSocket;
class QTcpSocket;
class QTimer;

// The TCP client control through which every byte to and from the bot passes. It owns a
// QTcpSocket, or a QSslSocket when the connection is encrypted; bytes pass unchanged both ways
// and nothing is framed. Every event arrives on the thread that owns the control (the
// user-interface thread).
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

    // Why the last attempt failed: a network error, the connect timeout, a TLS problem
    // (lastFailureText() says which) or the user's refusal of the bot's certificate.
    enum class Failure { Error, TimedOut, Tls, Refused };

    explicit BotConnection(QObject* parent = nullptr);
    ~BotConnection() override;

    // Returns at once; connected or failed follows. Host names, IPv4 and IPv6 addresses (also
    // in brackets). An attempt that has not opened within the connect timeout fails as timed
    // out. With TLS, connected follows only once the handshake has finished and the bot's
    // certificate was accepted, so nothing is sent over a connection that is not trusted.
    void connectTo(const QString& host, int port, const TlsOptions& tls = {});
    void setConnectTimeoutMs(int ms);
    int connectTimeoutMs() const { return m_connectTimeoutMs; }
    Failure lastFailure() const { return m_lastFailure; }
    // What went wrong, for the user, when the last attempt failed as Tls; empty otherwise.
    QString lastFailureText() const { return m_failureText; }
    // The answer to certificateNeedsTrust: the handshake goes on, or the attempt ends as
    // Refused. Ignored when no question is open. connected or failed may be emitted before it
    // returns.
    void answerTrust(bool trusted);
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
    // The bot's certificate is neither pinned nor trusted by the system: the handshake waits,
    // without the connect timeout running, until answerTrust. Emitted from the event loop.
    void certificateNeedsTrust(const PeerCertificate& certificate);
    void dataArrived(qint64 bytesTotal);
    void closed();
    void failed();
    void sendComplete();

private:
    void handleTcpConnected();
    void handleEncrypted();
    void handleSslErrors(const QList<QSslError>& errors);
    void handleConnected();
    void startEncrypted(const QString& host, quint16 port, const TlsOptions& tls);
    void failLater(Failure failure, const QString& text);
    void failNow(Failure failure, const QString& text);
    QString handshakeFailureText() const;
    void handleReadyRead();
    void reportArrival();
    void postArrival();
    void handleDisconnected();
    void handleError();
    void handleBytesWritten();
    void handleConnectTimeout();
    void dropSocket();

    QTcpSocket* m_socket = nullptr;
    // The same socket when the connection is encrypted; null when it is plain.
    QSslSocket* m_sslSocket = nullptr;
    QTimer* m_connectTimer = nullptr;
    int m_connectTimeoutMs = 20000;
    // The connect timeout's remaining time while the user is asked to trust the certificate.
    int m_timeLeftMs = 0;
    TlsOptions m_tls;
    // "host:port" as the failure texts name it.
    QString m_where;
    QString m_failureText;
    TcpKeepAlive m_keepAlive;
    Failure m_lastFailure = Failure::Error;
    quint16 m_localPort = 0;
    bool m_open = false;
    bool m_tcpConnected = false;
    bool m_awaitingTrust = false;
    // The certificate was accepted despite the system's objections.
    bool m_trustSettled = false;
    bool m_arrivalPosted = false;
    // The bot closed while its last bytes still waited to be reported.
    bool m_closeAfterData = false;
};
