/*
 * Runs one TCP or TLS connection to a bot at a time and turns the socket's events into signals.
 * connectTo replaces the former socket and starts an attempt. m_open divides a connection's life:
 * before it is set, trouble goes through failNow and ends in failed(); afterwards the end is
 * reported by closed(). Received bytes stay in the socket until read() fetches them, while
 * reportArrival announces them in bounded portions and posts the next portion through the event
 * loop. A slot may close or reconnect during an emit, so m_socket is tested again after signals.
 */
#include "net/BotConnection.h"

#include "net/NetLog.h"

#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

namespace {
// "[::1]" is how an IPv6 address is written beside a port; the socket wants it bare.
QString bareHost(const QString& host)
{
    // The size test leaves "[]" as it is, so brackets are removed only when something stands
    // between them.
    if (host.size() > 2 && host.startsWith('[') && host.endsWith(']'))
        return host.mid(1, host.size() - 2);
    return host;
}

QString hostAndPort(const QString& host, int port)
{
    // Expects a bare host: "::1" and 3333 give "[::1]:3333", where the brackets keep the port
    // apart from the address's own colons.
    return (host.contains(':') ? '[' + host + ']' : host) + ':' + QString::number(port);
}
} // namespace

BotConnection::BotConnection(QObject* parent) : QObject(parent), m_connectTimer(new QTimer(this))
{
    m_connectTimer->setSingleShot(true);
    connect(m_connectTimer, &QTimer::timeout, this, &BotConnection::handleConnectTimeout);
}

BotConnection::~BotConnection()
{
    dropSocket();
}

// Returns to the state without a socket and emits nothing. The members are cleared and the signals
// disconnected before abort(), whose disconnected signal would otherwise come back as a close or a
// failed attempt. deleteLater is needed because this can run inside a slot called by that same
// socket.
void BotConnection::dropSocket()
{
    m_connectTimer->stop();
    if (!m_socket)
        return;
    QTcpSocket* socket = m_socket;
    m_socket = nullptr;
    m_sslSocket = nullptr;
    m_open = false;
    m_tcpConnected = false;
    m_awaitingTrust = false;
    m_trustSettled = false;
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
    m_closeAfterData = false;
}

void BotConnection::connectTo(const QString& givenHost, int port, const TlsOptions& tls)
{
    dropSocket();
    m_lastFailure = Failure::Error;
    m_failureText.clear();
    m_tls = tls;
    const QString host = bareHost(givenHost);
    m_where = hostAndPort(host, port);
    qCDebug(netLog) << "connecting to" << m_where << (tls.enabled ? "with TLS" : "in plain text");
    if (tls.enabled) {
        m_sslSocket = new QSslSocket(this);
        m_socket = m_sslSocket;
    } else {
        m_socket = new QTcpSocket(this);
    }
    // Bounds what Qt holds unread; once the buffer is full, TCP flow control slows the bot down.
    m_socket->setReadBufferSize(ReadBufferBytes);
    connect(m_socket, &QTcpSocket::connected, this, &BotConnection::handleTcpConnected);
    connect(m_socket, &QTcpSocket::readyRead, this, &BotConnection::handleReadyRead);
    connect(m_socket, &QTcpSocket::disconnected, this, &BotConnection::handleDisconnected);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &BotConnection::handleError);
    connect(m_socket, &QTcpSocket::bytesWritten, this, &BotConnection::handleBytesWritten);
    if (m_localPort != 0)
        m_socket->bind(QHostAddress::Any, m_localPort);
    // Must precede the casts to quint16, which would wrap: 70000 would become port 4464. The
    // socket already exists here because failLater ties its report to it.
    if (port < 0 || port > 65535) {
        // No such port: reported like any other failed attempt.
        failLater(Failure::Error, {});
        return;
    }
    if (m_sslSocket) {
        startEncrypted(host, quint16(port), tls);
        return;
    }
    m_connectTimer->start(m_connectTimeoutMs);
    m_socket->connectToHost(host, quint16(port));
}

// Reports the failure after connectTo has returned, like any other failed attempt.
void BotConnection::failLater(Failure failure, const QString& text)
{
    QTcpSocket* socket = m_socket;
    QMetaObject::invokeMethod(
        this,
        [this, socket, failure, text] {
            // The attempt may have been closed or replaced while the call was queued; its failure
            // must not end a newer one.
            if (m_socket == socket)
                failNow(failure, text);
        },
        Qt::QueuedConnection);
}

// Drops the socket before emitting, so a slot of failed() can start a new attempt at once. The
// reason is stored first so that it is there when the signal arrives.
void BotConnection::failNow(Failure failure, const QString& text)
{
    dropSocket();
    m_lastFailure = failure;
    m_failureText = text;
    qCDebug(netLog) << "attempt to connect to" << m_where << "failed:" << int(failure) << text;
    emit failed();
}

void BotConnection::setConnectTimeoutMs(int ms)
{
    m_connectTimeoutMs = ms;
}

// The attempt is abandoned: the host lookup or the handshake has taken too long.
void BotConnection::handleConnectTimeout()
{
    if (!m_socket || m_open)
        return;
    failNow(Failure::TimedOut, {});
}

void BotConnection::send(const QByteArray& data)
{
    // Data given before the connection is open is dropped, not queued.
    if (m_socket && m_open)
        m_socket->write(data);
}

QByteArray BotConnection::read(qint64 maxLength)
{
    // m_open is not asked for, so text still buffered after the bot's close can be read.
    if (!m_socket)
        return {};
    return m_socket->read(maxLength);
}

void BotConnection::close()
{
    if (m_socket)
        qCDebug(netLog) << "closing the connection to" << m_where;
    dropSocket();
}

qint16 BotConnection::state() const
{
    if (!m_socket)
        return Closed;
    switch (m_socket->state()) {
    case QAbstractSocket::HostLookupState:
        return ResolvingHost;
    case QAbstractSocket::ConnectingState:
        return Connecting;
    case QAbstractSocket::ConnectedState:
        // The TLS handshake still counts as connecting.
        return m_open ? Connected : Connecting;
    case QAbstractSocket::ClosingState:
        return 8;
    default:
        // Dropped by the network but not yet reported to the window as closed.
        return m_open ? 8 : Closed;
    }
}

quint16 BotConnection::localPort() const
{
    return m_socket ? m_socket->localPort() : m_localPort;
}

void BotConnection::handleTcpConnected()
{
    // Lets handleDisconnected tell a handshake that broke off from a TCP connection that was never
    // made.
    m_tcpConnected = true;
    m_keepAlive.applyTo(*m_socket);
    if (!m_sslSocket)
        handleConnected();
}

void BotConnection::handleConnected()
{
    m_connectTimer->stop();
    m_open = true;
    qCDebug(netLog) << "connected to" << m_where;
    emit connected();
    // What the bot sent with its handshake is reported once the connection counts as open.
    if (m_socket && m_socket->bytesAvailable() > 0 && !m_arrivalPosted)
        postArrival();
}

void BotConnection::handleReadyRead()
{
    // Bytes that come before opening are left in the buffer for handleConnected to report. With a
    // report already posted, that one covers the new bytes too.
    if (m_open && !m_arrivalPosted)
        reportArrival();
}

void BotConnection::reportArrival()
{
    if (!m_socket)
        return;
    const qint64 waiting = m_socket->bytesAvailable();
    if (waiting > 0)
        emit dataArrived(qMin(waiting, MaxArrivalBytes));
    if (!m_socket)
        return;
    // Whatever the slot left unread is announced again from the event loop, so a long burst
    // doesn't hold up other events. A pending close waits until the buffer is empty.
    if (m_socket->bytesAvailable() > 0) {
        postArrival();
    } else if (m_closeAfterData) {
        m_closeAfterData = false;
        m_open = false;
        qCDebug(netLog) << "closed by" << m_where;
        emit closed();
    }
}

void BotConnection::postArrival()
{
    m_arrivalPosted = true;
    QTcpSocket* socket = m_socket;
    QMetaObject::invokeMethod(
        this,
        [this, socket] {
            // Cleared even if the socket has changed, or later arrivals would wait for a report
            // that never comes.
            m_arrivalPosted = false;
            if (m_socket == socket)
                reportArrival();
        },
        Qt::QueuedConnection);
}

void BotConnection::handleBytesWritten()
{
    // Several sends may share one sendComplete, since it waits for the whole write buffer to
    // empty.
    if (m_socket && m_socket->bytesToWrite() == 0)
        emit sendComplete();
}

void BotConnection::handleDisconnected()
{
    if (m_sslSocket && m_tcpConnected && !m_open) {
        failNow(Failure::Tls, handshakeFailureText());
        return;
    }
    if (!m_open || m_closeAfterData)
        return;
    // Text that came with the close is delivered before it.
    if (m_socket && m_socket->bytesAvailable() > 0) {
        // m_open stays true meanwhile, so reportArrival can deliver the rest and then emit
        // closed() itself.
        m_closeAfterData = true;
        if (!m_arrivalPosted)
            postArrival();
        return;
    }
    m_open = false;
    qCDebug(netLog) << "closed by" << m_where;
    emit closed();
}

void BotConnection::handleError()
{
    if (!m_socket)
        return;
    if (m_open) {
        // A reset or a drop of an open connection ends it like a close by the bot.
        if (m_socket->state() != QAbstractSocket::UnconnectedState)
            return;
        handleDisconnected();
        return;
    }
    // Plain network failures keep no text: the window has its own for them.
    const QString text = m_sslSocket ? handshakeFailureText() : QString();
    // Only a TLS attempt can have text here; without any, it counts as a plain network error.
    failNow(text.isEmpty() ? Failure::Error : Failure::Tls, text);
}
