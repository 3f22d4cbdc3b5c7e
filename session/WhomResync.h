#pragma once

#include "session/PartyLineModel.h"

#include <QByteArray>
#include <QObject>

struct SessionProfile;
class QuestionPacing;
class QTimer;

// Brings the user list and the count back in line with the bot after its botnet changed shape
// (the bot reports a split or a link but no departure or join of the users behind it): asks for
// ".whom" without showing it and replaces the list, the away list and the count with the reply.
//  - At most one quiet ".whom" leaves per interval; requests made during the interval give one
//    more at its end, not one each; a request waits for a quiet reply still awaited.
//  - The reply starts with its header (masters see the echo "[HH:MM:SS] #HANDLE# whom " before
//    it) and ends with "Total users: N"; those lines are taken, and shown nowhere.
//  - Lines before the header are the session's as usual. A notice amid the reply is applied both
//    to the list shown and to the list being read, where it acts in its place among the reply's
//    users; so a join that comes while the reply is read is not undone by the reply.
//  - A reply that does not end within the reply timeout is given up: the list stays as it is.
class WhomResync : public QObject
{
    Q_OBJECT

public:
    WhomResync(PartyLineModel& model, const SessionProfile& profile, QObject* parent = nullptr);

    // A notice said that a bot linked or split off.
    void request();
    // A line of the bot's after the login, formatting taken out, carriage return kept; true when
    // it belongs to the reply to a quiet ".whom" and must not be shown.
    bool takeLine(const QByteArray& line);
    // A notice the session applied to the user list; it is applied to the reply being read too.
    void noteNotice(const QByteArray& line);
    // The connection closed: nothing is awaited or sent any more.
    void stop();
    // A quiet ".whom" is awaited, being read, or waits to leave.
    bool isBusy() const;

    void setIntervalMs(int ms);
    void setReplyTimeoutMs(int ms);

signals:
    // ".whom", for the session to send paced like every other line.
    void send(const QByteArray& line);

private:
    enum class State : quint8 { Idle, AwaitingReply, ReadingReply };

    void sendWhom();
    void replyEnded();
    void adoptReply();
    bool isOwnEcho(const QByteArray& line) const;

    PartyLineModel& m_model;
    const SessionProfile& m_profile;
    QuestionPacing* m_pacing;
    QTimer* m_replyTimeout;
    State m_state = State::Idle;
    // The reply as read so far: its users and away users.
    PartyLineModel m_reply;
    int m_replyUsersCounted = 0;
};
