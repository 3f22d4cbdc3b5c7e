/*
 * Keeps the typed lines in a fixed array, oldest first, with a cursor in shared state that the up
 * and down steps move.
 */
#include "client/InputHistory.h"

#include "app/SharedState.h"

void StoreTypedLine(const QByteArray& line)
{
    if (Vars.HistoryCount == HistorySize) {
        // When full, the oldest line is dropped by moving the others down one place.
        for (int i = 1; i < HistorySize; ++i)
            History[i - 1] = History[i];
        --Vars.HistoryCount;
    }
    History[Vars.HistoryCount] = line;
    ++Vars.HistoryCount;
    // Past the newest line, so the next HistoryUp() returns the line just stored.
    Vars.HistoryCursor = Vars.HistoryCount;
}

namespace {
QByteArray lineAtCursor()
{
    // The position after the last line is a fresh, empty line.
    return Vars.HistoryCursor < Vars.HistoryCount ? History[Vars.HistoryCursor] : QByteArray();
}
} // namespace

QByteArray HistoryUp()
{
    if (Vars.HistoryCursor > 0)
        --Vars.HistoryCursor;
    return lineAtCursor();
}

QByteArray HistoryDown()
{
    if (Vars.HistoryCursor != Vars.HistoryCount)
        ++Vars.HistoryCursor;
    return lineAtCursor();
}
