#pragma once

#include "session/UserRecordTable.h"

#include <QByteArray>
#include <QList>
#include <QSet>

// The handles a bot names in the user records it shows: the replies to ".whois" and ".match"
// list them in a table (see UserRecordTable), a record's first line starting with its handle.
class UserRecordHandles
{
public:
    // A session naming more than this many is not believed beyond them.
    static constexpr int Capacity = 1000;

    void takeLine(const QByteArray& line);
    // The handles read so far, in the order first named.
    const QList<QByteArray>& handles() const { return m_handles; }
    void clear();

private:
    void learn(const QByteArray& handle);

    QList<QByteArray> m_handles;
    QSet<QByteArray> m_known;
    UserRecordTable m_table;
};
