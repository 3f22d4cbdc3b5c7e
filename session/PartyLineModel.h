#pragma once

#include "session/UserListModel.h"

#include <QObject>

// What the party line shows besides its two text panes: the user list, the number of users,
// and the AWAY indicator. The login and the notices change it; the main window mirrors it.
class PartyLineModel : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    UserListModel& users() { return m_users; }
    const UserListModel& users() const { return m_users; }

    int userCount() const { return m_userCount; }
    void setUserCount(int count);
    void addToUserCount(int delta) { setUserCount(m_userCount + delta); }

    bool awayIndicator() const { return m_awayIndicator; }
    void setAwayIndicator(bool lit);

signals:
    void userCountChanged(int count);
    void awayIndicatorChanged(bool lit);

private:
    UserListModel m_users;
    int m_userCount = 0;
    bool m_awayIndicator = false;
};
