/*
 * Runs one plain TCP connection at a time and turns the socket's signals into OnConnect,
 * OnDataArrival, OnSendComplete, OnClose and OnError. A null m_socket means there is no
 * connection; m_open holds from the connect until the close is reported, which tells a lost
 * connection from a failed attempt. Listeners may call back into the object while a signal is
 * emitted, so m_socket is checked again afterwards, and queued calls compare the socket they were
 * posted for with the current one.
 */
#include "net/TTCP.h"

#include <QTcpSocket>

TTCP::TTCP(QObject* parent) : QObject(parent)
{
}

TTCP::~TTCP()
{
    dropSocket();
}

// The signals are disconnected before abort(), which could otherwise call handleDisconnected()
// from in here. deleteLater() is needed because this can run inside a slot the same socket has
// called.
void TTCP::dropSocket()
{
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

void TTCP::Connect(const QString& host, int port)
{
    dropSocket();
    m_socket = new QTcpSocket(this);
    m_socket->setReadBufferSize(ReadBufferBytes);
    connect(m_socket, &QTcpSocket::connected, this, &TTCP::handleConnected);
    connect(m_socket, &QTcpSocket::readyRead, this, &TTCP::handleReadyRead);
    connect(m_socket, &QTcpSocket::disconnected, this, &TTCP::handleDisconnected);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &TTCP::handleError);
    connect(m_socket, &QTcpSocket::bytesWritten, this, &TTCP::handleBytesWritten);
    // The local port has to be bound before connecting; 0 leaves the choice to the system.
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
                    emit OnError();
                }
            },
            Qt::QueuedConnection);
        return;
    }
    // The range check above keeps this cast lossless; 65537 would otherwise become port 1.
    m_socket->connectToHost(host, quint16(port));
}

// Without an open connection the bytes are dropped and no signal follows.
void TTCP::SendData(const QByteArray& data)
{
    if (m_socket && m_open)
        m_socket->write(data);
}

QByteArray TTCP::GetData(qint64 maxLength)
{
    if (!m_socket)
        return {};
    return m_socket->read(maxLength);
}

void TTCP::Close()
{
    dropSocket();
}

qint16 TTCP::State() const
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

quint16 TTCP::LocalPort() const
{
    return m_socket ? m_socket->localPort() : m_localPort;
}

void TTCP::handleConnected()
{
    m_open = true;
    emit OnConnect();
}

void TTCP::handleReadyRead()
{
    if (!m_arrivalPosted)
        reportArrival();
}

// Reports one portion and posts another turn while bytes remain, including those the listener left
// unread. With a cap of 100 and 150 bytes waiting, it reports 100, then 50 once the first 100 are
// read. A postponed close is reported only when the buffer is empty.
void TTCP::reportArrival()
{
    if (!m_socket)
        return;
    const qint64 waiting = m_socket->bytesAvailable();
    if (waiting > 0)
        emit OnDataArrival(qMin(waiting, MaxArrivalBytes));
    if (!m_socket)
        return;
    if (m_socket->bytesAvailable() > 0) {
        postArrival();
    } else if (m_closeAfterData) {
        m_closeAfterData = false;
        m_open = false;
        emit OnClose();
    }
}

// While a turn is posted, handleReadyRead() stays quiet, since that turn picks up the new bytes
// too.
void TTCP::postArrival()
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

// Several sends may share one OnSendComplete, as it waits for the write buffer to empty.
void TTCP::handleBytesWritten()
{
    if (m_socket && m_socket->bytesToWrite() == 0)
        emit OnSendComplete();
}

void TTCP::handleDisconnected()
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
    emit OnClose();
}

// An error on an open connection counts only once the socket is unconnected; before that the
// disconnected signal is left to end it. Both may arrive, and the guard in handleDisconnected()
// keeps OnClose from being emitted twice.
void TTCP::handleError()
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
    // Dropping first lets a listener call Connect from within OnError without its new socket being
    // discarded.
    dropSocket();
    emit OnError();
}
