#pragma once

#include "session/NameList.h"
#include "session/UserListModel.h"

#include <QObject>

// What the party line shows besides its two text panes: the user list with its away, ignore
// and away-notice lists, the number of users, the AWAY indicator and the connected bot's name.
// The login and the notices change it; the main window mirrors it.
class PartyLineModel : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    UserListModel& users() { return m_users; }
    const UserListModel& users() const { return m_users; }

    // Users the bot reported away (from the .whom reply and "is now away" notices).
    NameList& awayList() { return m_away; }
    const NameList& awayList() const { return m_away; }
    // Users whose chat the party-line view does not show.
    NameList& ignoreList() { return m_ignored; }
    const NameList& ignoreList() const { return m_ignored; }
    // Users the bot reported away in a notice that was not a change ("*** bob is away: ...").
    NameList& awayNoticeList() { return m_awayNotice; }
    const NameList& awayNoticeList() const { return m_awayNotice; }

    int userCount() const { return m_userCount; }
    void setUserCount(int count);
    void addToUserCount(int delta) { setUserCount(m_userCount + delta); }

    // While one lives, the count's changes are announced once, as it ends: an arrival of many
    // joins and parts sets the count shown once, not once a line.
    class CountBatch
    {
    public:
        explicit CountBatch(PartyLineModel& model);
        ~CountBatch();
        CountBatch(const CountBatch&) = delete;
        CountBatch& operator=(const CountBatch&) = delete;

    private:
        PartyLineModel& m_model;
        const bool m_outermost;
    };

    bool awayIndicator() const { return m_awayIndicator; }
    void setAwayIndicator(bool lit);

    // The first word of the bot's first line on this connection: the bot part of its users' keys.
    const QByteArray& botName() const { return m_botName; }
    void setBotName(const QByteArray& name) { m_botName = name; }

    // The bot booted this user and the profile asks to come back: the next close reconnects.
    bool reconnectPending() const { return m_reconnectPending; }
    void setReconnectPending(bool pending) { m_reconnectPending = pending; }

signals:
    void userCountChanged(int count);
    void awayIndicatorChanged(bool lit);

private:
    UserListModel m_users;
    NameList m_away;
    NameList m_ignored;
    NameList m_awayNotice;
    int m_userCount = 0;
    bool m_countBatched = false;
    bool m_countChangedInBatch = false;
    bool m_awayIndicator = false;
    QByteArray m_botName;
    bool m_reconnectPending = false;
};
