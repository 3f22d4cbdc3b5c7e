#include "session/TelnetFilter.h"

#include <algorithm>
#include <cstring>

// Telnet commands as they arrive: IAC (255) followed by
//   WILL/WONT/DO/DONT (251..254) and an option byte,
//   SB (250) option data... IAC SE (240), where IAC IAC inside the data is one 255,
//   IAC, which is one 255 data byte; followed by WILL/WONT ECHO it is Eggdrop's escaped echo
//       offer or withdrawal, and all four bytes go,
//   any other byte: a two-byte command (NOP, GA, AYT...), dropped.
// A NUL data byte is padding: CR NUL stands for a bare CR and keeps the CR; any NUL is dropped.
namespace {
constexpr unsigned char Iac = 255;
constexpr unsigned char Dont = 254;
constexpr unsigned char Do = 253;
constexpr unsigned char Wont = 252;
constexpr unsigned char Will = 251;
constexpr unsigned char Sb = 250;
constexpr unsigned char Nop = 241;
constexpr unsigned char Se = 240;
constexpr unsigned char Echo = 1;

void appendCommand(QByteArray& out, unsigned char verb, unsigned char option)
{
    out.append(char(Iac));
    out.append(char(verb));
    out.append(char(option));
}
} // namespace

QByteArray TelnetFilter::filter(const QByteArray& received, QByteArray& replies)
{
    QByteArray text;
    text.reserve(received.size());
    const char* data = received.constData();
    const qsizetype size = received.size();
    // Where the next IAC and the next NUL are, each searched again only once passed.
    qsizetype nextIac = -1;
    qsizetype nextNul = -1;
    const auto next = [data, size](qsizetype from, unsigned char byte) {
        const void* found = std::memchr(data + from, byte, size_t(size - from));
        return found ? qsizetype(static_cast<const char*>(found) - data) : size;
    };
    for (qsizetype i = 0; i < size; ++i) {
        const char c = data[i];
        const auto byte = static_cast<unsigned char>(c);
        switch (m_state) {
        case State::Text: {
            // Text up to the next IAC or NUL is copied at once.
            if (nextIac < i)
                nextIac = next(i, Iac);
            if (nextNul < i)
                nextNul = next(i, 0);
            const qsizetype end = std::min(nextIac, nextNul);
            text.append(data + i, end - i);
            if (end < size && static_cast<unsigned char>(data[end]) == Iac)
                m_state = State::Command;
            i = end;
            break;
        }
        case State::Command:
            if (byte == Iac)
                m_state = State::EscapedIac;
            else
                command(byte);
            break;
        case State::EscapedIac:
            if (byte == Will || byte == Wont) {
                m_verb = byte;
                m_state = State::EscapedIacVerb;
            } else {
                text.append(char(Iac));
                m_state = State::Text;
                --i; // the byte is read again as text
            }
            break;
        case State::EscapedIacVerb:
            if (byte == Echo) {
                noteEcho(m_verb);
            } else {
                text.append(char(Iac));
                text.append(char(m_verb));
                --i;
            }
            m_state = State::Text;
            break;
        case State::Option:
            option(byte, replies);
            m_state = State::Text;
            break;
        case State::Subnegotiation:
            if (byte == Iac)
                m_state = State::SubnegotiationCommand;
            break;
        case State::SubnegotiationCommand:
            if (byte == Se)
                m_state = State::Text;
            else if (byte == Iac)
                m_state = State::Subnegotiation;
            else
                command(byte); // an unterminated subnegotiation ends at the next command
            break;
        }
    }
    return text;
}

void TelnetFilter::command(unsigned char byte)
{
    if (byte >= Will && byte <= Dont) {
        m_verb = byte;
        m_state = State::Option;
    } else if (byte == Sb) {
        m_state = State::Subnegotiation;
    } else {
        m_state = State::Text;
    }
}

void TelnetFilter::noteEcho(unsigned char verb)
{
    m_echoOffered = verb == Will;
    if (m_echoOffered)
        ++m_echoOffers;
}

void TelnetFilter::option(unsigned char option, QByteArray& replies)
{
    if (option == Echo && (m_verb == Will || m_verb == Wont))
        noteEcho(m_verb);
    switch (m_verb) {
    case Will:
        if (!m_refusedWill[option] && m_willRefusals[option] < MaxRefusalsPerOption) {
            appendCommand(replies, Dont, option);
            ++m_willRefusals[option];
        }
        m_refusedWill[option] = true;
        break;
    case Do:
        if (!m_refusedDo[option] && m_doRefusals[option] < MaxRefusalsPerOption) {
            appendCommand(replies, Wont, option);
            ++m_doRefusals[option];
        }
        m_refusedDo[option] = true;
        break;
    case Wont:
        m_refusedWill[option] = false;
        break;
    case Dont:
        m_refusedDo[option] = false;
        break;
    }
}

void TelnetFilter::reset()
{
    m_state = State::Text;
    m_verb = 0;
    m_refusedWill.reset();
    m_refusedDo.reset();
    m_willRefusals.fill(0);
    m_doRefusals.fill(0);
    m_echoOffered = false;
    m_echoOffers = 0;
}

QByteArray TelnetFilter::escapeOutgoing(const QByteArray& line)
{
    QByteArray escaped = line;
    return escaped.replace(QByteArray(1, char(Iac)), QByteArray(2, char(Iac)));
}

QByteArray TelnetFilter::noOperation()
{
    const char command[] = {char(Iac), char(Nop)};
    return QByteArray(command, sizeof command);
}
