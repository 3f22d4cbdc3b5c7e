#pragma once

#include "session/BotSession.h"
#include "session/PartyLineModel.h"
#include "session/PartyLineSession.h"
#include "support/TestSettings.h"

#include <QByteArray>
#include <QStringList>

// The client without its windows, for end-to-end tests: a profile "Bot" for the given account on
// 127.0.0.1:port and its session, as a tab of the main window holds it. The notice pane's lines
// are kept.
class SessionClient
{
public:
    SessionClient(quint16 port, const QByteArray& userName, const QByteArray& password);

    // Connects and waits until the login's .whom reply was read.
    bool logIn(int timeoutMs = 20000);

    BotSession& bot() { return m_bot; }
    PartyLineSession& session() { return *m_bot.partyLineSession(); }
    const PartyLineModel& model() const { return m_bot.model(); }
    // The user list's keys, sorted.
    QStringList sortedUsers() const;
    const QList<QByteArray>& notices() const { return m_notices; }

private:
    static BotProfiles& profileOn(TestSettings& settings, quint16 port, const QByteArray& userName,
                                  const QByteArray& password);

    TestSettings m_settings;
    BotSession m_bot;
    QList<QByteArray> m_notices;
};
