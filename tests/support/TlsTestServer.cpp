/*
 * Accepts connections on a port the system picks and either runs the server side of TLS on them or
 * misbehaves as the test has chosen. The behaviour is looked at when a connection comes in, so it
 * must be set before the client connects. The latest socket is the one that sending and the waits
 * work on, while the connection count and the received bytes run on across clients.
 */
#include "support/TlsTestServer.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSslSocket>
#include <QTest>

namespace {
// An unreadable file gives empty bytes; the certificate or key made from them is null, and
// isReady() then says false.
QByteArray fileContents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

TlsTestServer::TlsTestServer(const QString& certificateFile, const QString& keyFile, const QHostAddress& address)
    : m_certificate(fileContents(certificateFile), QSsl::Pem), m_key(fileContents(keyFile), QSsl::Rsa, QSsl::Pem)
{
    listen(address, 0);
}

void TlsTestServer::incomingConnection(qintptr descriptor)
{
    auto* socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    // The newest client takes the place of the one before, whose socket is deleted from the event
    // loop.
    if (m_client)
        m_client->deleteLater();
    m_client = socket;
    ++m_connections;
    if (m_behaviour != Behaviour::Tls) {
        misbehave(socket);
        return;
    }
    socket->setLocalCertificate(m_certificate);
    socket->setPrivateKey(m_key);
    // QueryPeer requests the client's certificate but lets the handshake go on without one.
    socket->setPeerVerifyMode(QSslSocket::QueryPeer);
    connect(socket, &QSslSocket::readyRead, this, [this, socket] { m_received += socket->readAll(); });
    socket->startServerEncryption();
}

void TlsTestServer::misbehave(QSslSocket* socket)
{
    switch (m_behaviour) {
    case Behaviour::PlainBanner:
        socket->write("\r\n\r\nPellix Test Bot  (Eggdrop v1.8.4 (C) 1997 Robey Pointer)\r\n\r\nPlease enter your "
                      "nickname.\r\n");
        break;
    case Behaviour::Garbage:
        connect(socket, &QSslSocket::readyRead, socket, [socket] {
            socket->readAll();
            QByteArray noise;
            // A fixed pattern that wraps at 256: 11, 48, 85 and so on, with i = 7 giving 270 and
            // so 14. The first byte, 11, is no TLS record type.
            for (int i = 0; i < 512; ++i)
                noise += char(i * 37 + 11);
            socket->write(noise);
        });
        break;
    case Behaviour::CloseAtHello:
        connect(socket, &QSslSocket::readyRead, socket, [socket] { socket->disconnectFromHost(); });
        break;
    case Behaviour::Silent:
    case Behaviour::Tls:
        break;
    }
}

bool TlsTestServer::waitForEncrypted(int timeoutMs)
{
    // qWaitFor keeps the event loop running, so a client in the same thread can make progress
    // meanwhile.
    return QTest::qWaitFor([&] { return m_client && m_client->isEncrypted(); }, timeoutMs);
}

bool TlsTestServer::waitForReceived(const QByteArray& needle, int timeoutMs)
{
    return QTest::qWaitFor([&] { return m_received.contains(needle); }, timeoutMs);
}

QByteArray TlsTestServer::clientCertificateSha256() const
{
    if (!m_client || m_client->peerCertificate().isNull())
        return {};
    return m_client->peerCertificate().digest(QCryptographicHash::Sha256).toHex(':').toUpper();
}

void TlsTestServer::send(const QByteArray& text)
{
    if (m_client)
        m_client->write(text);
}
