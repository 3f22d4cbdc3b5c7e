/*
 * Passes each line to the table reader and keeps the handle of each record line once: the set
 * tells whether it is known, the list keeps the order.
 */
#include "session/UserRecordHandles.h"

void UserRecordHandles::takeLine(const QByteArray& line)
{
    const UserRecordTable::Line read = m_table.take(line);
    if (read.part == UserRecordTable::Part::Record)
        learn(read.handle.toUtf8());
}

void UserRecordHandles::clear()
{
    m_handles.clear();
    m_known.clear();
    m_table.clear();
}

void UserRecordHandles::learn(const QByteArray& handle)
{
    if (m_handles.size() < Capacity && !m_known.contains(handle)) {
        m_known.insert(handle);
        m_handles.append(handle);
    }
}
