/*
 * Counts the writers of each path; the entry goes with the last writer, and an unknown path counts
 * as not shared.
 */
#include "session/LogFileSharing.h"

void LogFileSharing::join(const QString& path)
{
    ++m_writers[path];
}

void LogFileSharing::leave(const QString& path)
{
    const auto writers = m_writers.find(path);
    if (writers == m_writers.end())
        return;
    if (--writers.value() <= 0)
        m_writers.erase(writers);
}

bool LogFileSharing::isShared(const QString& path) const
{
    return m_writers.value(path) > 1;
}
