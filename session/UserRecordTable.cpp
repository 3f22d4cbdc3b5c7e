#include "session/UserRecordTable.h"

#include <QRegularExpression>

namespace {
// The heading's first column is as wide as the bot's longest handle may be.
const QRegularExpression Heading(QStringLiteral("^HANDLE +PASS NOTES FLAGS +LAST$"));
// A record's first line: handle, password set, notes waiting, flags, last seen (and where).
const QRegularExpression Record(QStringLiteral("^(\\S+) +(?:yes|no) +\\d+ +\\S+ +\\S+ \\(.*\\)$"));
// Between records: "(skipping first 10)" and "(more than 20 matches; list truncated)".
const QRegularExpression Aside(QStringLiteral("^\\((?:skipping first|more than) \\d+"));
} // namespace

UserRecordTable::Line UserRecordTable::take(const QByteArray& line)
{
    // Every party-line line passes here: most are neither in a table nor its heading.
    if (!m_inTable && !line.startsWith("HANDLE "))
        return {};
    const QString text = QString::fromUtf8(line.endsWith('\r') ? line.chopped(1) : line);
    if (Heading.match(text).hasMatch()) {
        m_inTable = true;
        return {Part::Heading, text, {}};
    }
    if (!m_inTable)
        return {};
    if (text.startsWith(QLatin1Char(' ')))
        return {Part::Detail, text, {}};
    if (Aside.match(text).hasMatch())
        return {Part::Aside, text, {}};
    const QRegularExpressionMatch record = Record.match(text);
    if (record.hasMatch())
        return {Part::Record, text, record.captured(1)};
    m_inTable = false;
    return {};
}
