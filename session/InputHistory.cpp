/*
 * Keeps a cursor between 0 and the number of lines; storing or replacing lines puts it past the
 * newest, so the next Up shows that one.
 */
#include "session/InputHistory.h"

void InputHistory::store(const QByteArray& line)
{
    if (m_lines.size() == Capacity)
        m_lines.removeFirst();
    m_lines.append(line);
    m_cursor = int(m_lines.size());
}

void InputHistory::replaceLines(const QList<QByteArray>& lines)
{
    m_lines = lines.mid(qMax(qsizetype(0), lines.size() - Capacity));
    m_cursor = int(m_lines.size());
}

QByteArray InputHistory::lineAtCursor() const
{
    // The position after the last line is a fresh, empty line.
    return m_cursor < m_lines.size() ? m_lines.at(m_cursor) : QByteArray();
}

QByteArray InputHistory::up()
{
    // At the oldest line Up stays and returns it again.
    if (m_cursor > 0)
        --m_cursor;
    return lineAtCursor();
}

QByteArray InputHistory::down()
{
    if (m_cursor != m_lines.size())
        ++m_cursor;
    return lineAtCursor();
}
