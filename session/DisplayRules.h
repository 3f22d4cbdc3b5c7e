#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// How the party-line view shows one line: whether it alerts the user, and which stretches
// of it are coloured. Positions count from the line's first character.
enum class LineColour : unsigned char { Purple, Maroon, Blue };

struct ColourRange
{
    int start = 0;
    int length = 0;
    LineColour colour = LineColour::Blue;
    bool underline = false;
};

struct DisplayPlan
{
    bool beep = false;
    QList<ColourRange> ranges; // later ranges are painted over earlier ones
};

// `line` is the text as shown, without a trailing carriage return.
DisplayPlan planDisplayLine(QByteArrayView line, const QByteArray& userName);
