#pragma once

#include "session/FormatCodes.h"

#include <QByteArray>
#include <QList>

// A line of the bot as the views are given it, so that no Unicode trick makes it pass for
// another user's or for two lines:
//  - the nick of a chat line ("<nick> text", "* nick text") loses its bidi controls, and one
//    that could be drawn differently beside other text (a right-to-left nick, one without
//    letters) is isolated (U+2068 ... U+2069);
//  - U+2028, U+2029 and U+0085 never start a new row: each is drawn "↵";
//  - embeddings, overrides and isolates still open at the end of the line are closed there.
// Other text, right-to-left text and its marks included, is left as it is; the formatting runs
// move with the text they cover. A final carriage return stays last.
struct SafeLine
{
    QByteArray text;
    QList<StyledRun> runs;
};

SafeLine safeChatLine(const QByteArray& line, const QList<StyledRun>& runs);
SafeLine safeNoticeLine(const QByteArray& line, const QList<StyledRun>& runs);
