#pragma once

#include <QByteArray>
#include <array>
#include <bitset>

// Takes the telnet commands out of the bytes the bot sends and answers its option offers the
// way a minimal telnet client does: every option is refused. The bot offers to echo (IAC WILL
// ECHO) right before it asks for a secret and withdraws the offer (IAC WONT ECHO) once it has
// read it: both are noted, so that the session knows a secret comes next. Eggdrop sends some of
// these offers through its own escaping, as the data byte 0xFF followed by the bytes of WILL
// ECHO; that form counts as the offer too, is not answered (it is data to the bot) and none of
// its bytes is text (an escaped 0xFF that ends the bytes received is held until the next byte
// tells which it is). State carries over between reads, so a command split across two arrivals
// is still recognised. Nothing received is buffered, so memory stays the same whatever the bot
// sends.
class TelnetFilter
{
public:
    // Returns the text of `received` without telnet commands and appends to `replies` the
    // refusals to send back.
    QByteArray filter(const QByteArray& received, QByteArray& replies);
    // Forgets everything; for a new connection.
    void reset();

    // Whether the bot's last word on ECHO was an offer.
    bool echoOffered() const { return m_echoOffered; }
    // How many echo offers came on this connection; a new offer means a new secret.
    quint32 echoOffers() const { return m_echoOffers; }

    // A line as it must go on the wire: a 0xFF data byte is sent twice.
    static QByteArray escapeOutgoing(const QByteArray& line);
    // IAC NOP: a command that asks for no answer and that a bot drops without a trace.
    static QByteArray noOperation();

private:
    enum class State {
        Text,
        Command,
        Option,
        Subnegotiation,
        SubnegotiationCommand,
        EscapedIac,     // an escaped 0xFF data byte, held until the next byte tells its form
        EscapedIacVerb, // 0xFF then WILL or WONT, held until the option byte
    };

    void command(unsigned char byte);
    void option(unsigned char option, QByteArray& replies);
    void noteEcho(unsigned char verb);

    bool m_echoOffered = false;
    quint32 m_echoOffers = 0;

    State m_state = State::Text;
    unsigned char m_verb = 0;
    // Options whose offer (WILL) or request (DO) has been refused; a repeat is not answered
    // until the bot withdraws it (WONT or DONT).
    std::bitset<256> m_refusedWill;
    std::bitset<256> m_refusedDo;
    // A bot that offers and withdraws an option over and over is answered a few times only, so
    // that its see-saw cannot make the client send as much as it receives.
    static constexpr int MaxRefusalsPerOption = 16;
    std::array<quint8, 256> m_willRefusals{};
    std::array<quint8, 256> m_doRefusals{};
};
