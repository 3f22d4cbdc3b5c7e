#include "core/SettingsFile.h"

#include "core/FileSettingsStorage.h"
#include "core/PlatformError.h"
#include "core/TextEncoding.h"

#include <QCoreApplication>
#include <QDir>

namespace {

QByteArray trimBlanks(const QByteArray& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t'))
        ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
    return text.mid(begin, end - begin);
}

// "[name]" gives name; any other line gives false.
bool sectionName(const QByteArray& line, QByteArray& name)
{
    const QByteArray trimmed = trimBlanks(line);
    if (!trimmed.startsWith('['))
        return false;
    const qsizetype close = trimmed.indexOf(']');
    name = close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1);
    return true;
}

bool keyValue(const QByteArray& line, QByteArray& key, QByteArray& value)
{
    const qsizetype equals = line.indexOf('=');
    if (equals < 0)
        return false;
    key = trimBlanks(line.left(equals));
    value = trimBlanks(line.mid(equals + 1));
    return !key.isEmpty();
}

// Values are single lines: a line break inside one would split the file's structure.
QByteArray singleLine(QByteArray value)
{
    for (char& c : value)
        if (c == '\n' || c == '\r')
            c = ' ';
    return value;
}

// One line of the file as the readers see it: a section header, a key=value line or neither.
// Names are kept as written and folded to lower case, for the matching that ignores case.
struct SettingsLine
{
    enum Kind { Other, Section, KeyValue };
    Kind kind = Other;
    QByteArray name;
    QByteArray foldedName;
    QByteArray value;
};

// Index range [first, end) of the lines of a section, the header excluded; first is -1 when
// the section does not exist.
struct SectionSpan
{
    qsizetype header = -1;
    qsizetype first = -1;
    qsizetype end = -1;
};

SectionSpan findSection(const QList<SettingsLine>& lines, const QByteArray& section)
{
    SectionSpan span;
    const QByteArray wanted = section.toLower();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].kind != SettingsLine::Section)
            continue;
        if (span.header >= 0) {
            span.end = i;
            return span;
        }
        if (lines[i].foldedName == wanted) {
            span.header = i;
            span.first = i + 1;
        }
    }
    if (span.header >= 0)
        span.end = lines.size();
    return span;
}

qsizetype findKey(const QList<SettingsLine>& lines, const SectionSpan& span, const QByteArray& key)
{
    const QByteArray wanted = key.toLower();
    for (qsizetype i = span.first; i < span.end; ++i)
        if (lines[i].kind == SettingsLine::KeyValue && lines[i].foldedName == wanted)
            return i;
    return -1;
}

QList<SettingsLine> parsedLines(const QList<QByteArray>& lines)
{
    QList<SettingsLine> parsed;
    parsed.reserve(lines.size());
    for (const QByteArray& line : lines) {
        SettingsLine entry;
        if (sectionName(line, entry.name))
            entry.kind = SettingsLine::Section;
        else if (keyValue(line, entry.name, entry.value))
            entry.kind = SettingsLine::KeyValue;
        else
            entry.name.clear();
        entry.foldedName = entry.name.toLower();
        parsed.append(entry);
    }
    return parsed;
}

} // namespace

// The content last read and its lines, parsed.
struct SettingsFile::ParsedContent
{
    QByteArray content;
    QList<SettingsLine> lines;
};

SettingsFile::SettingsFile(const QString& fileName) : SettingsFile(std::make_unique<FileSettingsStorage>(fileName))
{
}

SettingsFile::SettingsFile(std::unique_ptr<SettingsStorage> storage) : m_storage(std::move(storage))
{
}

SettingsFile::~SettingsFile() = default;

QString SettingsFile::path() const
{
    return m_storage->location();
}

QString SettingsFile::readProblem() const
{
    parsed();
    return m_storage->problem();
}

QString SettingsFile::readProblemMessage() const
{
    const QString problem = readProblem();
    if (problem.isEmpty())
        return {};
    return QCoreApplication::translate(
               "SettingsFile", "The settings file was not read: %1. Pellix Telnet starts without its profiles and "
                               "leaves the file as it is; nothing is written to it until it can be read whole. "
                               "Repair or move the file, then start Pellix Telnet again.")
        .arg(problem);
}

const SettingsFile::ParsedContent& SettingsFile::parsed() const
{
    QByteArray content = m_storage->read();
    const bool same = m_parsed && content.size() == m_parsed->content.size() &&
                      (content.isSharedWith(m_parsed->content) || content == m_parsed->content);
    if (!same)
        m_parsed = std::make_unique<ParsedContent>(ParsedContent{content, parsedLines(linesOf(content))});
    return *m_parsed;
}

QList<QByteArray> SettingsFile::linesOf(const QByteArray& content)
{
    QList<QByteArray> lines = content.split('\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        // Earlier versions wrote Latin-1: such a line is read as Windows-1252, and the file is
        // UTF-8 throughout from its next rewrite on.
        line = asUtf8(line);
    }
    return lines;
}

QByteArray SettingsFile::contentOf(const QList<QByteArray>& lines)
{
    QByteArray content;
    for (const QByteArray& line : lines) {
        content += line;
        // linesOf takes one carriage return off each line; a line that still ends in one gets
        // it back, so that its value reads the same after the rewrite.
        if (line.endsWith('\r'))
            content += '\r';
        content += '\n';
    }
    return content;
}

void SettingsFile::updateLines(const std::function<bool(QList<QByteArray>& lines)>& change)
{
    const bool stored = m_storage->update([&change](const QByteArray& content) -> std::optional<QByteArray> {
        QList<QByteArray> lines = linesOf(content);
        if (!change(lines))
            return std::nullopt;
        return contentOf(lines);
    });
    if (!stored)
        failWrite();
}

void SettingsFile::failWrite() const
{
    const QString problem = m_storage->problem();
    const QString reason = problem.isEmpty() ? QString() : QStringLiteral(": ") + problem;
    throw PlatformError("Unable to write to " + QDir::toNativeSeparators(path()).toStdString() +
                        reason.toLocal8Bit().toStdString());
}

QByteArray SettingsFile::readString(const QByteArray& section, const QByteArray& key,
                                    const QByteArray& defaultValue) const
{
    const QList<SettingsLine>& lines = parsed().lines;
    const SectionSpan span = findSection(lines, section);
    if (span.header < 0)
        return defaultValue;
    const qsizetype index = findKey(lines, span, key);
    if (index < 0)
        return defaultValue;
    QByteArray cut = lines[index].value.left(MaxValueLength);
    cut.chop(unfinishedUtf8Tail(cut)); // never half a character
    return cut;
}

bool SettingsFile::hasKey(const QByteArray& section, const QByteArray& key) const
{
    const QList<SettingsLine>& lines = parsed().lines;
    const SectionSpan span = findSection(lines, section);
    return span.header >= 0 && findKey(lines, span, key) >= 0;
}

void SettingsFile::writeString(const QByteArray& sectionName, const QByteArray& key, const QByteArray& value)
{
    const QByteArray section = asUtf8(sectionName);
    const QByteArray line = asUtf8(key) + '=' + singleLine(asUtf8(value));
    updateLines([&](QList<QByteArray>& lines) {
        const QList<SettingsLine> parsed = parsedLines(lines);
        const SectionSpan span = findSection(parsed, section);
        if (span.header < 0) {
            lines.append('[' + section + ']');
            lines.append(line);
            return true;
        }
        const qsizetype index = findKey(parsed, span, key);
        if (index >= 0) {
            lines[index] = line;
            return true;
        }
        // After the section's last key=value line, before any trailing blank lines.
        qsizetype insertAt = span.end;
        while (insertAt > span.first && trimBlanks(lines[insertAt - 1]).isEmpty())
            --insertAt;
        lines.insert(insertAt, line);
        return true;
    });
}

void SettingsFile::readSections(QList<QByteArray>& sections) const
{
    sections.clear();
    // The names pass through a buffer of 8192 bytes: each name and a zero byte, then a closing
    // zero byte. What does not fit is cut off.
    QByteArray buffer;
    for (const SettingsLine& line : parsed().lines) {
        if (line.kind != SettingsLine::Section)
            continue;
        buffer += line.name;
        buffer += '\0';
    }
    if (buffer.size() > SectionListBufferSize - 2)
        buffer.truncate(SectionListBufferSize - 2);
    for (const QByteArray& part : buffer.split('\0'))
        if (!part.isEmpty())
            sections.append(part);
}

void SettingsFile::eraseSection(const QByteArray& section)
{
    updateLines([&section](QList<QByteArray>& lines) {
        const SectionSpan span = findSection(parsedLines(lines), section);
        if (span.header < 0)
            return false;
        lines.erase(lines.begin() + span.header, lines.begin() + span.end);
        return true;
    });
}
