#include "session/LineCutter.h"

#include "core/TextEncoding.h"
#include "session/SessionLimits.h"

QList<QByteArray> LineCutter::append(const QByteArray& text)
{
    QList<QByteArray> lines;
    // Room for the lines of a party line's usual length, so that the list rarely grows.
    lines.reserve(text.size() / 40 + 1);
    // The held piece has no line feed, so the search starts in the new text.
    qsizetype lineFeed = text.indexOf('\n');
    if (lineFeed >= 0)
        lineFeed += m_pending.size();
    m_pending.append(text);

    qsizetype start = 0;
    for (;;) {
        const qsizetype end = lineFeed < 0 ? m_pending.size() : lineFeed;
        if (end - start > MaxLineLength) {
            // The cut falls before a character that the limit would split.
            QByteArray piece = m_pending.mid(start, MaxLineLength);
            piece.chop(unfinishedUtf8Tail(piece));
            lines.append(piece);
            start += piece.size();
        } else if (lineFeed >= 0) {
            lines.append(QByteArray(m_pending.constData() + start, lineFeed - start));
            start = lineFeed + 1;
            lineFeed = m_pending.indexOf('\n', start);
        } else {
            break;
        }
    }
    m_pending.remove(0, start);
    return lines;
}

QByteArray LineCutter::takePending()
{
    QByteArray piece;
    piece.swap(m_pending);
    return piece;
}

void handleInBatches(const QList<QByteArray>& lines, QList<QByteArray>& batch,
                     const std::function<void(QByteArray& line, qsizetype index)>& handle)
{
    for (qsizetype first = 0; first < lines.size(); first += LineBatchSize) {
        // The last batch may be shorter: 120 lines go as 51, 51 and 18.
        batch = lines.mid(first, LineBatchSize);
        for (qsizetype i = 0; i < batch.size(); ++i)
            handle(batch[i], first + i);
    }
}
