#pragma once

#include <QByteArray>
#include <QList>

// A stretch of a line drawn bold and/or underlined, in positions of the plain text.
struct StyledRun
{
    int start = 0;
    int length = 0;
    bool bold = false;
    bool underline = false;
    // Never from the bot: the program's own lines only (see OwnLines).
    bool italic = false;
};

// A line with the bot's formatting codes taken out: IRC bold (0x02), underline (0x1F),
// reverse, italics, colour and reset codes, and ANSI escape sequences. Bold and underline
// survive as runs; everything else is dropped. BEL characters are counted and removed.
struct PlainLine
{
    QByteArray text;
    QList<StyledRun> runs;
    int bells = 0;
};

PlainLine stripFormatting(const QByteArray& line);
