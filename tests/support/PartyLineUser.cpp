#include "support/PartyLineUser.h"

#include <QHostAddress>
#include <QTest>
#include <algorithm>

namespace {
constexpr unsigned char Iac = 255;
constexpr unsigned char Dont = 254;
constexpr unsigned char Do = 253;
constexpr unsigned char Wont = 252;
constexpr unsigned char Will = 251;
constexpr unsigned char SubnegotiationBegin = 250;
constexpr unsigned char SubnegotiationEnd = 240;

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
    const QByteArray bytes = m_socket.readAll();
    for (char byte : bytes)
        takeByte(static_cast<unsigned char>(byte));
}

// Telnet commands may be split across reads, so the parser keeps its state between them.
void PartyLineUser::takeByte(unsigned char byte)
{
    switch (m_telnetState) {
    case TelnetState::Data:
        if (byte == Iac)
            m_telnetState = TelnetState::Command;
        else
            m_received.append(char(byte));
        return;
    case TelnetState::Command:
        if (byte == Iac) {
            m_received.append(char(byte));
            m_telnetState = TelnetState::Data;
        } else if (byte >= Will && byte <= Dont) {
            m_verb = byte;
            m_telnetState = TelnetState::Option;
        } else if (byte == SubnegotiationBegin) {
            m_telnetState = TelnetState::Subnegotiation;
        } else {
            m_telnetState = TelnetState::Data;
        }
        return;
    case TelnetState::Option: {
        // Offers are refused; refusals and withdrawals need no answer.
        if (m_verb == Will || m_verb == Do) {
            const char refusal = char(m_verb == Will ? Dont : Wont);
            m_socket.write(QByteArray() + char(Iac) + refusal + char(byte));
        }
        m_telnetState = TelnetState::Data;
        return;
    }
    case TelnetState::Subnegotiation:
        if (byte == Iac)
            m_telnetState = TelnetState::SubnegotiationCommand;
        return;
    case TelnetState::SubnegotiationCommand:
        m_telnetState = byte == SubnegotiationEnd ? TelnetState::Data : TelnetState::Subnegotiation;
        return;
    }
}
