#include "session/InputHistory.h"

#include "core/SharedState.h"

void storeTypedLine(const QByteArray& line)
{
    if (programState.HistoryCount == HistorySize) {
        for (int i = 1; i < HistorySize; ++i)
            History[i - 1] = History[i];
        --programState.HistoryCount;
    }
    History[programState.HistoryCount] = line;
    ++programState.HistoryCount;
    programState.HistoryCursor = programState.HistoryCount;
}

namespace {
QByteArray lineAtCursor()
{
    // The position after the last line is a fresh, empty line.
    return programState.HistoryCursor < programState.HistoryCount ? History[programState.HistoryCursor] : QByteArray();
}
} // namespace

QByteArray historyUp()
{
    if (programState.HistoryCursor > 0)
        --programState.HistoryCursor;
    return lineAtCursor();
}

QByteArray historyDown()
{
    if (programState.HistoryCursor != programState.HistoryCount)
        ++programState.HistoryCursor;
    return lineAtCursor();
}
