#pragma once

#include <QByteArray>
#include <QString>

// Follows the table of user records that the replies to ".whois" and ".match" show, one line
// at a time: a heading, then per record a first line starting with its handle and further
// lines (channels, hosts, info) indented:
//
//   HANDLE                           PASS NOTES FLAGS           LAST
//   tester                           yes      0 jlmnoptx        12:55 (partyline)
//                            #pellix            -               never
//     HOSTS: -telnet!*@*
//
// Lines are read with the formatting codes taken out; a trailing carriage return is ignored.
class UserRecordTable
{
public:
    enum class Part : quint8 { Outside, Heading, Record, Detail, Aside };
    struct Line
    {
        Part part = Part::Outside;
        // The line without its carriage return; empty outside the table.
        QString text;
        // A record's handle.
        QString handle;
    };

    Line take(const QByteArray& line);
    void clear() { m_inTable = false; }

private:
    bool m_inTable = false;
};
