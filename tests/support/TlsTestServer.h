#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>

class QSslSocket;

// A bot on loopback that speaks TLS with a given certificate, or one that gets the handshake
// wrong in a chosen way. It keeps one client at a time, records the application bytes that
// client sends, and asks clients for a certificate without requiring one.
class TlsTestServer : public QTcpServer
{
    Q_OBJECT

public:
    enum class Behaviour {
        Tls,
        // Sends a telnet banner at once, as a plain party-line port does.
        PlainBanner,
        // Answers the client's hello with bytes that are no TLS.
        Garbage,
        // Closes the connection once the client's hello has arrived.
        CloseAtHello,
        // Accepts the connection and never answers.
        Silent,
    };
    Q_ENUM(Behaviour)

    TlsTestServer(const QString& certificateFile, const QString& keyFile,
                  const QHostAddress& address = QHostAddress::LocalHost);

    bool isReady() const { return isListening() && !m_certificate.isNull() && !m_key.isNull(); }
    quint16 port() const { return serverPort(); }
    void setBehaviour(Behaviour behaviour) { m_behaviour = behaviour; }

    int connectionCount() const { return m_connections; }
    bool waitForEncrypted(int timeoutMs = 5000);
    // Application bytes the client sent over the encrypted connection.
    const QByteArray& received() const { return m_received; }
    bool waitForReceived(const QByteArray& needle, int timeoutMs = 5000);
    // The SHA-256 of the certificate the client presented, as fingerprintText() writes it.
    QByteArray clientCertificateSha256() const;
    void send(const QByteArray& text);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void misbehave(QSslSocket* socket);

    QSslCertificate m_certificate;
    QSslKey m_key;
    Behaviour m_behaviour = Behaviour::Tls;
    QPointer<QSslSocket> m_client;
    QByteArray m_received;
    int m_connections = 0;
};
