/*
 * Copies a line character by character, replaces row separators with a mark and adds the closers
 * that kept directional controls still lack. In a chat line the nick loses its own directional
 * controls, and an isolate is opened before it when its text needs one. The copying notes the
 * output offset of each input byte, and the style runs are then translated through that table.
 * Lines of plain ASCII skip all this.
 */
#include "session/SafeLines.h"

#include "core/BidiText.h"

#include <QString>
#include <algorithm>
#include <vector>

namespace {
// Pop directional formatting, the end of an embedding or override.
constexpr char32_t PopFormatting = 0x202C;

QByteArray utf8Of(char32_t c)
{
    return QString::fromUcs4(&c, 1).toUtf8();
}

int sequenceLength(unsigned char lead)
{
    // Only the lead byte decides; a continuation byte standing alone (0x80 to 0xBF) counts as one
    // character, so the copying still moves on.
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

char32_t codePointAt(const QByteArray& text, qsizetype at, int length)
{
    // A plain char may be signed and would widen 0xE2 to a huge value. The bytes E2 80 AE give
    // 0x2000 | 0 | 0x2E = 0x202E.
    const auto byte = [&](qsizetype i) { return char32_t(static_cast<unsigned char>(text[i])); };
    switch (length) {
    case 2:
        return ((byte(at) & 0x1F) << 6) | (byte(at + 1) & 0x3F);
    case 3:
        return ((byte(at) & 0x0F) << 12) | ((byte(at + 1) & 0x3F) << 6) | (byte(at + 2) & 0x3F);
    case 4:
        return ((byte(at) & 0x07) << 18) | ((byte(at + 1) & 0x3F) << 12) | ((byte(at + 2) & 0x3F) << 6) |
               (byte(at + 3) & 0x3F);
    default:
        return byte(at);
    }
}

// The byte range [begin, end) of a chat line's nick; empty when the line has none.
struct Span
{
    qsizetype begin = 0;
    qsizetype end = 0;
};

// "<bob> hi" gives [1, 4) and "* bob waves" gives [2, 5); a "<" without a ">" gives an empty span.
Span nickSpan(const QByteArray& line)
{
    if (line.startsWith('<')) {
        const qsizetype close = line.indexOf('>');
        return close < 0 ? Span() : Span{1, close};
    }
    if (line.startsWith("* ")) {
        const qsizetype space = line.indexOf(' ', 2);
        return {2, space < 0 ? line.size() : space};
    }
    return {};
}

bool isEmbeddingOrOverride(char32_t c)
{
    return c == 0x202A || c == 0x202B || c == 0x202D || c == 0x202E;
}

bool isIsolateStart(char32_t c)
{
    return c >= 0x2066 && c <= 0x2068;
}

// Builds the safe text, and where each byte of the line went in it.
class SafeLineWriter
{
public:
    // One entry more than the line has bytes, because a run may end at line.size().
    explicit SafeLineWriter(const QByteArray& line) : m_line(line), m_moved(size_t(line.size()) + 1, 0) {}

    SafeLine write(const Span& nick, const QList<StyledRun>& runs)
    {
        QByteArray text = m_line;
        const bool carriageReturn = text.endsWith('\r');
        const qsizetype end = carriageReturn ? text.size() - 1 : text.size();
        const bool isolate = nick.end > nick.begin && BidiText::needsIsolation(BidiText::plainNick(QString::fromUtf8(
                                                          m_line.mid(nick.begin, nick.end - nick.begin))));
        for (qsizetype at = 0; at < end;) {
            if (isolate && at == nick.begin)
                m_out += utf8Of(BidiText::FirstStrongIsolate);
            const int length =
                int(std::min<qsizetype>(sequenceLength(static_cast<unsigned char>(m_line[at])), end - at));
            const char32_t c = codePointAt(m_line, at, length);
            const bool inNick = at >= nick.begin && at < nick.end;
            // Noted after an isolate start but before the character itself: a nick at byte 1
            // behind a three-byte isolate maps to 4, and a dropped character maps to where the
            // next output goes.
            markMoved(at, length);
            if (BidiText::isRowSeparator(c))
                m_out += utf8Of(BidiText::SeparatorMark);
            else if (!(inNick && BidiText::isBidiControl(c)))
                keep(c, at, length);
            at += length;
            if (isolate && at == nick.end)
                m_out += utf8Of(BidiText::PopDirectionalIsolate);
        }
        closeOpenControls();
        // The closers are already written, so a carriage return stays the last byte. Without one
        // the loop runs once, just to fill the entry for line.size().
        for (qsizetype at = end; at <= m_line.size(); ++at) {
            m_moved[size_t(at)] = int(m_out.size());
            if (at < m_line.size())
                m_out += m_line[at];
        }
        return {m_out, movedRuns(runs)};
    }

private:
    void markMoved(qsizetype at, int length)
    {
        for (int i = 0; i < length; ++i)
            m_moved[size_t(at + i)] = int(m_out.size());
    }

    void keep(char32_t c, qsizetype at, int length)
    {
        // m_open is a stack of the closers still owed, not of the openers.
        if (isEmbeddingOrOverride(c)) {
            m_open.push_back(PopFormatting);
        } else if (isIsolateStart(c)) {
            m_open.push_back(BidiText::PopDirectionalIsolate);
        } else if (c == PopFormatting) {
            // Inside an isolate the top is the isolate's closer, so this character does not end an
            // embedding opened outside it; it is copied all the same.
            if (!m_open.empty() && m_open.back() == PopFormatting)
                m_open.pop_back();
        } else if (c == BidiText::PopDirectionalIsolate) {
            // Closes the last open isolate and whatever was opened inside it.
            const auto isolate = std::find(m_open.rbegin(), m_open.rend(), char32_t(BidiText::PopDirectionalIsolate));
            // base() is one past the match, so prev() erases the match too: with [PDF, PDI, PDF]
            // owed, one PDI leaves [PDF].
            if (isolate != m_open.rend())
                m_open.erase(std::prev(isolate.base()), m_open.end());
        }
        m_out += m_line.mid(at, length);
    }

    void closeOpenControls()
    {
        for (auto open = m_open.rbegin(); open != m_open.rend(); ++open)
            m_out += utf8Of(*open);
        m_open.clear();
    }

    QList<StyledRun> movedRuns(const QList<StyledRun>& runs) const
    {
        QList<StyledRun> moved;
        moved.reserve(runs.size());
        const auto place = [this](int offset) {
            return m_moved[size_t(std::clamp<qsizetype>(offset, 0, m_line.size()))];
        };
        // A run inside one character (a code between its bytes) covers nothing shown: dropped.
        for (StyledRun run : runs) {
            const int start = place(run.start);
            // Needs the old run.start, so it comes before the assignment below.
            run.length = place(run.start + run.length) - start;
            run.start = start;
            if (run.length > 0)
                moved.append(run);
        }
        return moved;
    }

    const QByteArray& m_line;
    QByteArray m_out;
    std::vector<int> m_moved;
    std::vector<char32_t> m_open;
};

// Most lines hold nothing to change: they are passed on as they are.
bool mayNeedChange(const QByteArray& line)
{
    return std::any_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}
} // namespace

SafeLine safeChatLine(const QByteArray& line, const QList<StyledRun>& runs)
{
    if (!mayNeedChange(line))
        return {line, runs};
    return SafeLineWriter(line).write(nickSpan(line), runs);
}

SafeLine safeNoticeLine(const QByteArray& line, const QList<StyledRun>& runs)
{
    if (!mayNeedChange(line))
        return {line, runs};
    // With an empty nick span no directional control is dropped and nothing is isolated.
    return SafeLineWriter(line).write({}, runs);
}
