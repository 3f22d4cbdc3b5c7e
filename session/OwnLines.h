#pragma once

#include "session/FormatCodes.h"

#include <QByteArray>
#include <QList>

// The lines that the program itself adds to the views and the message log (the log's
// connection headers, the revenge notice, reports of its own failures) begin with a mark and
// are drawn in italics: the bot's formatting codes never give italics, so a bot line that
// copies the mark still looks different.
namespace OwnLines {

// "» " in UTF-8.
inline const QByteArray Mark = QByteArrayLiteral("\xC2\xBB ");

// The text with the mark before it.
QByteArray marked(const QByteArray& text);
// The formatting of a marked line of `length` bytes: italics throughout.
QList<StyledRun> runs(int length);
// True for the formatting that runs() gives, which no line of the bot gets.
bool isOwn(const QList<StyledRun>& runs);

} // namespace OwnLines
