/*
 * Runs a bot session on a profile written for the test, without a window. The settings are written
 * and loaded before the session is built on them, and logIn then connects and waits for the login
 * to finish.
 */
#include "support/SessionClient.h"

#include <QSignalSpy>

// m_settings is declared before m_bot, so it is already built when profileOn fills it here; that
// member order must stay.
SessionClient::SessionClient(quint16 port, const QByteArray& userName, const QByteArray& password)
    : m_bot(profileOn(m_settings, port, userName, password), "Bot")
{
    QObject::connect(&m_bot, &BotSession::noticeLine,
                     [this](const QByteArray& line, const QList<StyledRun>&) { m_notices.append(line); });
}

BotProfiles& SessionClient::profileOn(TestSettings& settings, quint16 port, const QByteArray& userName,
                                      const QByteArray& password)
{
    settings.writeFile("[Bot]\nIP=127.0.0.1\nPORT=" + QByteArray::number(port) + "\nUSERNAME=" + userName +
                       "\nUSERPASS=" + password + "\n");
    settings.profiles().load();
    return settings.profiles();
}

bool SessionClient::logIn(int timeoutMs)
{
    // Attached before connecting, so that the signal cannot be missed.
    QSignalSpy finished(m_bot.partyLineSession(), &PartyLineSession::loginFinished);
    m_bot.connectToBot();
    return finished.wait(timeoutMs);
}

QStringList SessionClient::sortedUsers() const
{
    QStringList users;
    for (const QByteArray& key : m_bot.model().users().keys())
        users.append(QString::fromUtf8(key));
    // Case counts in this order: "Bob" comes before "alice".
    users.sort();
    return users;
}
