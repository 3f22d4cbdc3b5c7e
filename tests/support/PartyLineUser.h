#pragma once

#include "session/TelnetFilter.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QTcpSocket>

// Another user on a bot's party line, over a plain socket, for end-to-end tests: refuses every
// telnet option the bot offers, logs in and types lines. Every wait runs the event loop, so a
// client under test in the same thread keeps working meanwhile. Received text is kept with the
// telnet commands taken out.
class PartyLineUser
{
public:
    explicit PartyLineUser(quint16 port);
    ~PartyLineUser();
    PartyLineUser(const PartyLineUser&) = delete;
    PartyLineUser& operator=(const PartyLineUser&) = delete;

    // Answers the user name and password prompts in any language; true once the bot reports the
    // user joined.
    bool login(const QByteArray& handle, const QByteArray& password);
    // Sends each line, then waits until the bot has been quiet for a moment, which also keeps
    // the lines below the bot's flood limit. Returns the text received meanwhile.
    QByteArray run(const QList<QByteArray>& lines);
    // Sends all the lines in one write, as fast as a careless client would; waits for nothing.
    void sendAtOnce(const QList<QByteArray>& lines);
    // True when text is or becomes part of what was received within the time given.
    bool waitFor(const QByteArray& text, int timeoutMs = 10000);

    QByteArray received() const { return m_received; }
    bool isConnected() const;

private:
    void readAvailable();
    bool waitUntilQuiet();
    bool waitForLineAfter(qsizetype from);

    QTcpSocket m_socket;
    QElapsedTimer m_clock;
    QByteArray m_received;
    TelnetFilter m_telnet;
    qint64 m_lastArrivalMs = 0;
};
