#pragma once

#include <QByteArray>
#include <QList>

// The lines typed in the input line, walked with Up and Down: those of this run, after those
// kept from earlier runs. When the history is full the oldest line makes room, so the last lines
// typed stay reachable.
class InputHistory
{
public:
    static constexpr int Capacity = 51;

    void store(const QByteArray& line);
    // Starts again from `lines`, oldest first, of which the last Capacity are kept; Up shows the last.
    void replaceLines(const QList<QByteArray>& lines);
    // The line that Up and Down show next.
    QByteArray up();
    QByteArray down();

    const QList<QByteArray>& lines() const { return m_lines; }
    // Where Up and Down stand: lines().size() is the fresh line after the last one.
    int cursor() const { return m_cursor; }

private:
    QByteArray lineAtCursor() const;

    QList<QByteArray> m_lines;
    int m_cursor = 0;
};
