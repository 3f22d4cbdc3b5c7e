#include "net/BotConnection.h"

#include <QTcpSocket>
#include <QTimer>

BotConnection::BotConnection(QObject* parent) : QObject(parent), m_connectTimer(new QTimer(this))
{
    m_connectTimer->setSingleShot(true);
    m_connectTimer->setInterval(20000);
    connect(m_connectTimer, &QTimer::timeout, this, &BotConnection::handleConnectTimeout);
}

BotConnection::~BotConnection()
{
    dropSocket();
}

void BotConnection::dropSocket()
{
    m_connectTimer->stop();
    if (!m_socket)
        return;
    QTcpSocket* socket = m_socket;
    m_socket = nullptr;
    m_open = false;
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
    m_closeAfterData = false;
}

void BotConnection::connectTo(const QString& host, int port)
{
    dropSocket();
    m_lastFailure = Failure::Error;
    m_socket = new QTcpSocket(this);
    m_socket->setReadBufferSize(ReadBufferBytes);
    connect(m_socket, &QTcpSocket::connected, this, &BotConnection::handleConnected);
    connect(m_socket, &QTcpSocket::readyRead, this, &BotConnection::handleReadyRead);
    connect(m_socket, &QTcpSocket::disconnected, this, &BotConnection::handleDisconnected);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &BotConnection::handleError);
    connect(m_socket, &QTcpSocket::bytesWritten, this, &BotConnection::handleBytesWritten);
    if (m_localPort != 0)
        m_socket->bind(QHostAddress::Any, m_localPort);
    if (port < 0 || port > 65535) {
        // No such port: report it like any other failed attempt, after this call returns.
        QTcpSocket* socket = m_socket;
        QMetaObject::invokeMethod(
            this,
            [this, socket] {
                if (m_socket == socket) {
                    dropSocket();
                    emit failed();
                }
            },
            Qt::QueuedConnection);
        return;
    }
    m_connectTimer->start();
    m_socket->connectToHost(host, quint16(port));
}

void BotConnection::setConnectTimeoutMs(int ms)
{
    m_connectTimer->setInterval(ms);
}

int BotConnection::connectTimeoutMs() const
{
    return m_connectTimer->interval();
}

// The attempt is abandoned: the host lookup or the handshake has taken too long.
void BotConnection::handleConnectTimeout()
{
    if (!m_socket || m_open)
        return;
    dropSocket();
    m_lastFailure = Failure::TimedOut;
    emit failed();
}

void BotConnection::send(const QByteArray& data)
{
    if (m_socket && m_open)
        m_socket->write(data);
}

QByteArray BotConnection::read(qint64 maxLength)
{
    if (!m_socket)
        return {};
    return m_socket->read(maxLength);
}

void BotConnection::close()
{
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
        return Connected;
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

void BotConnection::handleConnected()
{
    m_connectTimer->stop();
    m_keepAlive.applyTo(*m_socket);
    m_open = true;
    emit connected();
}

void BotConnection::handleReadyRead()
{
    if (!m_arrivalPosted)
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
    if (m_socket->bytesAvailable() > 0) {
        postArrival();
    } else if (m_closeAfterData) {
        m_closeAfterData = false;
        m_open = false;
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
            m_arrivalPosted = false;
            if (m_socket == socket)
                reportArrival();
        },
        Qt::QueuedConnection);
}

void BotConnection::handleBytesWritten()
{
    if (m_socket && m_socket->bytesToWrite() == 0)
        emit sendComplete();
}

void BotConnection::handleDisconnected()
{
    if (!m_open || m_closeAfterData)
        return;
    // Text that came with the close is delivered before it.
    if (m_socket && m_socket->bytesAvailable() > 0) {
        m_closeAfterData = true;
        if (!m_arrivalPosted)
            postArrival();
        return;
    }
    m_open = false;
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
    dropSocket();
    emit failed();
}
