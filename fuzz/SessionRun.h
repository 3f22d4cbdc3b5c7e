#pragma once

#include "session/PartyLineModel.h"
#include "session/PartyLineSession.h"

#include <QByteArray>

// Sets up what a session needs once per process: the application object and settings kept in
// memory with the profile "PELLIX" asking for a reconnect after a boot, chosen for every run's
// connection.
void InitSessionFuzzing(int* argc, char*** argv);

// One connection of PartyLineSession, driven the way BotSession drives it, with every
// timer of the session at 0 ms: time passes whenever the pending events are processed. Every
// signal and, after each arrival, the whole state are checked against the session's invariants;
// a broken one aborts.
class SessionRun
{
public:
    // A fresh model, the profile of user "bob", the connection opened.
    SessionRun();
    ~SessionRun();

    void arrive(const QByteArray& bytes, bool letTimePass);
    void letTimePass();
    bool loggedIn() const { return m_session.loggedIn(); }
    // The names the user chose to ignore, which nothing on the connection may change.
    void setIgnored(const NameList& keys);

private:
    void checkSent(const QByteArray& bytes);
    void checkShown(const QByteArray& line, const QList<StyledRun>& runs, bool chat) const;
    void checkState() const;

    PartyLineModel m_model;
    PartyLineSession m_session;
    QByteArray m_sentLines;
    int m_loginsFinished = 0;
    NameList m_ignored;
};
