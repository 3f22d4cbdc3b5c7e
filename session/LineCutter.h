#pragma once

#include <QByteArray>
#include <QList>
#include <functional>

// Cuts the bot's text into lines at line feeds. A line keeps the carriage return that came
// before its line feed. The piece after the last line feed waits for the rest of its line, so a
// line that the network splits over several reads comes out once, whole. A piece that grows
// beyond MaxLineLength without a line feed is cut there and each cut piece is a line of its own.
class LineCutter
{
public:
    // Adds received text and returns the lines it completes, in order.
    QList<QByteArray> append(const QByteArray& text);
    // The text after the last line feed, not yet a line.
    const QByteArray& pending() const { return m_pending; }
    QByteArray takePending();
    void clear() { m_pending.clear(); }

private:
    QByteArray m_pending;
};

// Lines are handled in batches of at most this many.
constexpr qsizetype LineBatchSize = 51;

// Hands the lines to `handle` through `batch`, LineBatchSize lines at a time: for each batch
// `batch` is refilled with the batch's lines, then they are handled in order. `handle` gets the
// batch's entry, which it may change, and the line's position in `lines`.
void handleInBatches(const QList<QByteArray>& lines, QList<QByteArray>& batch,
                     const std::function<void(QByteArray& line, qsizetype index)>& handle);
