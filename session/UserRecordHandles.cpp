#include "session/UserRecordHandles.h"

#include <QRegularExpression>

namespace {
// The heading's first column is as wide as the bot's longest handle may be.
const QRegularExpression Heading(QStringLiteral("^HANDLE +PASS NOTES FLAGS +LAST$"));
// A record's first line: handle, password set, notes waiting, flags, last seen (and where).
const QRegularExpression Record(QStringLiteral("^(\\S+) +(?:yes|no) +\\d+ +\\S+ +\\S+ \\(.*\\)$"));
// Between records: "(skipping first 10)" and "(more than 20 matches; list truncated)".
const QRegularExpression Aside(QStringLiteral("^\\((?:skipping first|more than) \\d+"));
} // namespace

void UserRecordHandles::takeLine(const QByteArray& line)
{
    // Every party-line line passes here: most are neither in a table nor its heading.
    if (!m_inTable && !line.startsWith("HANDLE "))
        return;
    const QString text = QString::fromUtf8(line.endsWith('\r') ? line.chopped(1) : line);
    if (Heading.match(text).hasMatch()) {
        m_inTable = true;
        return;
    }
    if (!m_inTable || text.startsWith(QLatin1Char(' ')) || Aside.match(text).hasMatch())
        return;
    const QRegularExpressionMatch record = Record.match(text);
    if (record.hasMatch())
        learn(record.captured(1).toUtf8());
    else
        m_inTable = false;
}

void UserRecordHandles::clear()
{
    m_handles.clear();
    m_known.clear();
    m_inTable = false;
}

void UserRecordHandles::learn(const QByteArray& handle)
{
    if (m_handles.size() < Capacity && !m_known.contains(handle)) {
        m_known.insert(handle);
        m_handles.append(handle);
    }
}
