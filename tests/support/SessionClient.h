#pragma once

#include "net/BotConnection.h"
#include "session/PartyLineModel.h"
#include "session/PartyLineSession.h"
#include "support/TestSettings.h"

#include <QByteArray>
#include <QStringList>

// The client without its windows, for end-to-end tests: a profile "Bot" for the given account on
// 127.0.0.1:port, the connection, the session and the party-line model, wired as the main window
// wires them. The notice pane's lines are kept.
class SessionClient
{
public:
    SessionClient(quint16 port, const QByteArray& userName, const QByteArray& password);

    // Connects and waits until the login's .whom reply was read.
    bool logIn(int timeoutMs = 20000);

    PartyLineSession& session() { return m_session; }
    const PartyLineModel& model() const { return m_model; }
    // The user list's keys, sorted.
    QStringList sortedUsers() const;
    const QList<QByteArray>& notices() const { return m_notices; }

private:
    TestSettings m_settings;
    PartyLineModel m_model;
    PartyLineSession m_session{m_model, m_settings.profiles()};
    BotConnection m_connection;
    quint16 m_port;
    QList<QByteArray> m_notices;
};
