#pragma once

#include <QByteArray>

// The lines typed in the input line during this run (History, HistoryCount, HistoryCursor).
// When the table is full the oldest line makes room, so the last lines typed stay reachable.
void storeTypedLine(const QByteArray& line);
// The line that Up and Down show next.
QByteArray historyUp();
QByteArray historyDown();
