#include "session/LineHistory.h"

#include <algorithm>
#include <limits>

namespace {
// Blocks small enough that dropping one is a small part of the history, and large enough that
// their bookkeeping costs little: about a sixteenth of the limit, at most 1024 lines.
qint64 linesPerBlockFor(qint64 maxLines)
{
    return std::clamp<qint64>(maxLines / 16, 1, 1024);
}

// What one line costs in a block besides its text and styles.
constexpr qint64 EntryBytes = 20;
} // namespace

LineHistory::LineHistory(qint64 maxLines, qint64 maxBytes)
    : m_maxLines(std::max<qint64>(1, maxLines)), m_linesPerBlock(linesPerBlockFor(m_maxLines)),
      m_maxBytes(std::max<qint64>(1, maxBytes))
{
    static_assert(sizeof(LineEntry) == EntryBytes, "a line's bookkeeping grew");
}

void LineHistory::setMaxLines(qint64 maxLines)
{
    m_maxLines = std::max<qint64>(1, maxLines);
    m_linesPerBlock = linesPerBlockFor(m_maxLines);
}

void LineHistory::setMaxBytes(qint64 maxBytes)
{
    m_maxBytes = std::max<qint64>(1, maxBytes);
}

bool LineHistory::blockIsFull(const Block& block) const
{
    // A block also ends at a sixteenth of the byte budget, so that long lines go in small steps too.
    return qint64(block.lines.size()) >= m_linesPerBlock || block.bytes >= m_maxBytes / 16;
}

void LineHistory::append(QByteArrayView text, const QList<LineStyle>& styles, qint64 arrival)
{
    if (m_blocks.empty() || blockIsFull(m_blocks.back()))
        startBlock();
    Block& block = m_blocks.back();
    LineEntry entry;
    entry.textStart = quint32(block.text.size());
    entry.textLength = quint32(text.size());
    entry.styleStart = quint32(block.styles.size());
    entry.styleCount = quint32(styles.size());
    entry.arrival = quint32(std::clamp<qint64>(arrival, 0, std::numeric_limits<quint32>::max()));
    block.text.append(text);
    block.styles.insert(block.styles.end(), styles.cbegin(), styles.cend());
    block.lines.push_back(entry);
    const qint64 bytes = text.size() + styles.size() * qint64(sizeof(LineStyle)) + EntryBytes;
    block.bytes += bytes;
    m_bytesKept += bytes;
    ++m_endNumber;
    while ((count() > m_maxLines || m_bytesKept > m_maxBytes) && m_blocks.size() > 1)
        dropOldest();
}

void LineHistory::startBlock()
{
    Block block;
    if (!m_blocks.empty()) {
        // A full block takes no more room than its lines need.
        Block& full = m_blocks.back();
        // The next block is given the room the last one took, so that a flood fills it without
        // growing it step by step, copying what it holds each time.
        block.text.reserve(full.text.size());
        block.styles.reserve(full.styles.size());
        full.text.squeeze();
        full.lines.shrink_to_fit();
        full.styles.shrink_to_fit();
    }
    block.firstNumber = m_endNumber;
    block.lines.reserve(size_t(m_linesPerBlock));
    m_blocks.push_back(std::move(block));
}

void LineHistory::dropOldest()
{
    m_bytesKept -= m_blocks.front().bytes;
    m_blocks.pop_front();
}

const LineHistory::Block& LineHistory::blockOf(qint64 number) const
{
    const auto after = std::upper_bound(m_blocks.cbegin(), m_blocks.cend(), number,
                                        [](qint64 wanted, const Block& block) { return wanted < block.firstNumber; });
    return *(after - 1);
}

QByteArrayView LineHistory::text(qint64 number) const
{
    const Block& block = blockOf(number);
    const LineEntry& entry = block.lines[size_t(number - block.firstNumber)];
    return QByteArrayView(block.text.constData() + entry.textStart, entry.textLength);
}

QList<LineStyle> LineHistory::styles(qint64 number) const
{
    const Block& block = blockOf(number);
    const LineEntry& entry = block.lines[size_t(number - block.firstNumber)];
    const auto first = block.styles.cbegin() + entry.styleStart;
    return QList<LineStyle>(first, first + entry.styleCount);
}

qint64 LineHistory::arrival(qint64 number) const
{
    const Block& block = blockOf(number);
    return block.lines[size_t(number - block.firstNumber)].arrival;
}

qint64 LineHistory::memoryUsed() const
{
    qint64 bytes = 0;
    for (const Block& block : m_blocks)
        bytes += sizeof(Block) + block.text.capacity() + qint64(block.lines.capacity() * sizeof(LineEntry)) +
                 qint64(block.styles.capacity() * sizeof(LineStyle));
    return bytes;
}
