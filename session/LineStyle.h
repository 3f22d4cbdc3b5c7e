#pragma once

#include "session/DisplayRules.h"
#include "session/FormatCodes.h"

#include <QByteArray>
#include <QList>
#include <optional>

// How one stretch of a shown line is drawn. Positions are byte offsets of the line's UTF-8 text;
// the stretches of a line never overlap and come in order.
struct LineStyle
{
    int start = 0;
    int length = 0;
    // None: the view's own text colour.
    std::optional<LineColour> colour;
    bool bold = false;
    bool underline = false;
    // The program's own lines only (see OwnLines).
    bool italic = false;
};

// The display rules' colours and the bot's bold and underline as one list of stretches over a
// line of `length` bytes. A later colour range is painted over an earlier one; underline and bold
// add up. Stretches drawn plainly are left out.
QList<LineStyle> mergeLineStyles(int length, const QList<ColourRange>& colours, const QList<StyledRun>& runs);
