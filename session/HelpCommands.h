#pragma once

#include <QByteArray>
#include <QList>

// The commands a bot lists in its replies to ".help", read from the party-line lines as they
// pass. Eggdrop lists them under a heading line ("   For all users:"), several to a line,
// each such line indented by six spaces:
//
//    For all users:
//       who          away         quit         whom
//
// Lines are read with the formatting codes taken out; a trailing carriage return is ignored.
class HelpCommands
{
public:
    // A bot listing more than this many is not believed beyond them.
    static constexpr int Capacity = 1000;

    void takeLine(const QByteArray& line);
    // The commands read so far, without their dot, in the order first listed.
    const QList<QByteArray>& commands() const { return m_commands; }
    void clear();

private:
    void learn(const QByteArray& command);

    QList<QByteArray> m_commands;
    bool m_inList = false;
};
