#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>

// The handles a bot names in the user records it shows: the replies to ".whois" and ".match"
// list them in a table under a heading, a record's first line starting with its handle, its
// further lines (channels, hosts, info) indented:
//
//   HANDLE                           PASS NOTES FLAGS           LAST
//   tester                           yes      0 jlmnoptx        12:55 (partyline)
//     HOSTS: -telnet!*@*
//
// Lines are read with the formatting codes taken out; a trailing carriage return is ignored.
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
    bool m_inTable = false;
};
