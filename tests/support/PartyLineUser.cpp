#include "support/PartyLineUser.h"

#include <QHostAddress>
#include <QTest>
#include <algorithm>

namespace {
constexpr int ConnectTimeoutMs = 10000;
constexpr int PromptTimeoutMs = 10000;
// Eggdrop boots a user who sends more than three lines within a second.
constexpr int QuietMs = 400;
constexpr int ReplyTimeoutMs = 10000;
} // namespace

PartyLineUser::PartyLineUser(quint16 port)
{
    QObject::connect(&m_socket, &QTcpSocket::readyRead, &m_socket, [this] { readAvailable(); });
    m_clock.start();
    m_socket.connectToHost(QHostAddress::LocalHost, port);
    if (!QTest::qWaitFor([this] { return isConnected(); }, ConnectTimeoutMs))
        m_socket.abort();
}

PartyLineUser::~PartyLineUser()
{
    m_socket.abort();
}

bool PartyLineUser::isConnected() const
{
    return m_socket.state() == QAbstractSocket::ConnectedState;
}

bool PartyLineUser::login(const QByteArray& handle, const QByteArray& password)
{
    if (!waitFor("Please enter your nickname.", PromptTimeoutMs))
        return false;
    m_socket.write(handle + "\r\n");
    if (!waitFor("Enter your password.", PromptTimeoutMs))
        return false;
    m_socket.write(password + "\r\n");
    return waitFor("*** " + handle + " joined the party line.", PromptTimeoutMs);
}

QByteArray PartyLineUser::run(const QList<QByteArray>& lines)
{
    const qsizetype start = m_received.size();
    for (const QByteArray& line : lines) {
        if (!isConnected())
            break;
        m_socket.write(line + "\r\n");
        if (!waitUntilQuiet())
            break;
    }
    return m_received.mid(start);
}

bool PartyLineUser::waitFor(const QByteArray& text, int timeoutMs)
{
    const bool settled = QTest::qWaitFor(
        [&] {
            // What came just before the bot closed may still wait in the socket.
            if (m_socket.bytesAvailable() > 0)
                readAvailable();
            return m_received.contains(text) || !isConnected();
        },
        timeoutMs);
    return settled && m_received.contains(text);
}

bool PartyLineUser::waitUntilQuiet()
{
    const qint64 sentMs = m_clock.elapsed();
    return QTest::qWaitFor(
        [&] {
            const qint64 lastEventMs = std::max(sentMs, m_lastArrivalMs);
            return !isConnected() || m_clock.elapsed() - lastEventMs >= QuietMs;
        },
        ReplyTimeoutMs);
}

void PartyLineUser::readAvailable()
{
    m_lastArrivalMs = m_clock.elapsed();
    QByteArray refusals;
    m_received += m_telnet.filter(m_socket.readAll(), refusals);
    if (!refusals.isEmpty())
        m_socket.write(refusals);
}
