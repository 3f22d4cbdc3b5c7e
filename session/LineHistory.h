#pragma once

#include "session/LineStyle.h"

#include <QByteArray>
#include <QByteArrayView>
#include <deque>
#include <vector>

// The lines a view shows, kept compactly: the UTF-8 text of many lines in one buffer, and their
// style stretches in another, a block of lines at a time, each line with the second it arrived.
// At most maxLines() lines and maxBytes() bytes of lines are kept; the oldest block goes once
// there are more. Lines are numbered from the first line ever appended, so a number keeps naming
// the same line after older ones were dropped.
class LineHistory
{
public:
    explicit LineHistory(qint64 maxLines = 100000, qint64 maxBytes = 32 * 1024 * 1024);

    // Lines beyond the new limits go at the next append.
    void setMaxLines(qint64 maxLines);
    qint64 maxLines() const { return m_maxLines; }
    void setMaxBytes(qint64 maxBytes);
    qint64 maxBytes() const { return m_maxBytes; }

    // `arrival` is in seconds since 1970 (UTC).
    void append(QByteArrayView text, const QList<LineStyle>& styles, qint64 arrival = 0);

    // The number of the oldest line kept, and one past the newest.
    qint64 firstNumber() const { return m_blocks.empty() ? m_endNumber : m_blocks.front().firstNumber; }
    qint64 endNumber() const { return m_endNumber; }
    qint64 count() const { return m_endNumber - firstNumber(); }
    bool contains(qint64 number) const { return number >= firstNumber() && number < m_endNumber; }

    // `number` must be kept.
    QByteArrayView text(qint64 number) const;
    QList<LineStyle> styles(qint64 number) const;
    qint64 arrival(qint64 number) const;

    // Bytes of the lines kept: their text, styles and bookkeeping, without spare room.
    qint64 bytesKept() const { return m_bytesKept; }

    // Bytes held, buffers' spare room included.
    qint64 memoryUsed() const;

private:
    struct LineEntry
    {
        quint32 textStart = 0;
        quint32 textLength = 0;
        quint32 styleStart = 0;
        quint32 styleCount = 0;
        quint32 arrival = 0;
    };
    struct Block
    {
        qint64 firstNumber = 0;
        QByteArray text;
        std::vector<LineEntry> lines;
        std::vector<LineStyle> styles;
        qint64 bytes = 0;
    };

    const Block& blockOf(qint64 number) const;
    void startBlock();
    bool blockIsFull(const Block& block) const;
    void dropOldest();

    qint64 m_maxLines;
    qint64 m_linesPerBlock;
    qint64 m_maxBytes;
    qint64 m_bytesKept = 0;
    qint64 m_endNumber = 0;
    std::deque<Block> m_blocks;
};
