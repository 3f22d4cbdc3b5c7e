/*
 * Connects a session to in-memory lists instead of a socket and windows. View and notice lines go
 * into the same list, which keeps their order relative to each other.
 */
#include "support/RecordedSession.h"

RecordedSession::RecordedSession(const QByteArray& profileSettings, int resyncIntervalMs)
{
    settings.writeFile(profileSettings);
    session.setProfile(settings.sessionProfile("Hub"));
    session.setQuietIntervalMs(50);
    session.setWhomTimeoutMs(1000);
    session.setLinePauseMs(50);
    session.setSendLimit(1000, 1000);
    session.setResyncIntervalMs(resyncIntervalMs);
    // Only the first byte is tested: 0xff opens a telnet command, so a send starting with it is
    // not recorded.
    QObject::connect(&session, &PartyLineSession::sendBytes, [this](const QByteArray& bytes) {
        if (!bytes.startsWith('\xff'))
            sent.append(bytes);
    });
    QObject::connect(&session, &PartyLineSession::displayLine,
                     [this](const QByteArray& line, const QList<StyledRun>&) { events.append("D:" + line); });
    QObject::connect(&session, &PartyLineSession::noticeLine,
                     [this](const QByteArray& line, const QList<StyledRun>&) { events.append("N:" + line); });
}
