#include "support/SessionClient.h"

#include <QSignalSpy>

SessionClient::SessionClient(quint16 port, const QByteArray& userName, const QByteArray& password) : m_port(port)
{
    m_settings.writeFile("[Bot]\nIP=127.0.0.1\nPORT=" + QByteArray::number(port) + "\nUSERNAME=" + userName +
                         "\nUSERPASS=" + password + "\n");
    BotProfiles& profiles = m_settings.profiles();
    profiles.load();
    profiles.setCurrentName("Bot");
    profiles.chooseConnectionTarget();

    QObject::connect(&m_connection, &BotConnection::connected, &m_session, [this] {
        m_model.users().clear();
        m_model.awayList().clear();
        m_session.connectionOpened();
    });
    QObject::connect(&m_connection, &BotConnection::dataArrived, &m_session,
                     [this](qint64 bytesTotal) { m_session.dataArrived(m_connection.read(bytesTotal)); });
    QObject::connect(&m_connection, &BotConnection::closed, &m_session, [this] { m_session.connectionClosed(); });
    QObject::connect(&m_session, &PartyLineSession::sendBytes, &m_connection, &BotConnection::send);
    QObject::connect(&m_session, &PartyLineSession::noticeLine, &m_session,
                     [this](const QByteArray& line, const QList<StyledRun>&) { m_notices.append(line); });
}

bool SessionClient::logIn(int timeoutMs)
{
    QSignalSpy finished(&m_session, &PartyLineSession::loginFinished);
    m_connection.connectTo(QStringLiteral("127.0.0.1"), m_port);
    return finished.wait(timeoutMs);
}

QStringList SessionClient::sortedUsers() const
{
    QStringList users;
    for (const QByteArray& key : m_model.users().keys())
        users.append(QString::fromUtf8(key));
    users.sort();
    return users;
}
