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

// The prompts are found by their place, as their words depend on the bot's version and
// language: the user name's is the first line after the banner, the password's the first line
// after the user name.
bool PartyLineUser::login(const QByteArray& handle, const QByteArray& password)
{
    if (!waitFor("(Eggdrop v", PromptTimeoutMs))
        return false;
    const qsizetype banner = m_received.indexOf("(Eggdrop v");
    if (!waitForLineAfter(m_received.indexOf('\n', banner)))
        return false;
    m_socket.write(handle + "\r\n");
    if (!waitForLineAfter(m_received.size()))
        return false;
    m_socket.write(password + "\r\n");
    return waitFor("*** " + handle + ' ', PromptTimeoutMs);
}

// Waits for a whole line that is not blank in what was received after `from`.
bool PartyLineUser::waitForLineAfter(qsizetype from)
{
    const auto found = [&] {
        if (m_socket.bytesAvailable() > 0)
            readAvailable();
        if (from < 0)
            return false;
        for (qsizetype start = from, end; (end = m_received.indexOf('\n', start)) >= 0; start = end + 1)
            if (!m_received.mid(start, end - start).trimmed().isEmpty())
                return true;
        return false;
    };
    return QTest::qWaitFor([&] { return found() || !isConnected(); }, PromptTimeoutMs) && found();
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

void PartyLineUser::sendAtOnce(const QList<QByteArray>& lines)
{
    QByteArray burst;
    for (const QByteArray& line : lines)
        burst += line + "\r\n";
    m_socket.write(burst);
    m_socket.flush();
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
