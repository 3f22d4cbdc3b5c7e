/*
 * Splits a line wherever a colour or style range begins or ends, then inserts each piece with the
 * one format that holds throughout it. Ranges count bytes of the UTF-8 text, while the returned
 * length counts document positions.
 */
#include "ui/TextInsertion.h"

#include <QColor>
#include <QTextCharFormat>
#include <QTextCursor>
#include <algorithm>

namespace {
QColor colourOf(LineColour colour)
{
    switch (colour) {
    case LineColour::Purple:
        return QColor(128, 0, 128);
    case LineColour::Maroon:
        return QColor(128, 0, 0);
    case LineColour::Blue:
        break;
    }
    return QColor(0, 0, 255);
}

// Ranges are half-open: start 2 with length 4 covers bytes 2 to 5. Colours override each other,
// but underline and bold add up from all ranges covering the position.
QTextCharFormat formatAt(int position, const QList<ColourRange>& colours, const QList<StyledRun>& styles)
{
    QTextCharFormat format;
    bool underline = false;
    bool bold = false;
    // Later ranges are painted over earlier ones.
    for (const ColourRange& range : colours)
        if (position >= range.start && position < range.start + range.length) {
            format.setForeground(colourOf(range.colour));
            underline = underline || range.underline;
        }
    for (const StyledRun& run : styles)
        if (position >= run.start && position < run.start + run.length) {
            underline = underline || run.underline;
            bold = bold || run.bold;
        }
    if (underline)
        format.setFontUnderline(true);
    if (bold)
        format.setFontWeight(QFont::Bold);
    return format;
}
} // namespace

int insertFormatted(QTextCursor& cursor, const QByteArray& text, const QList<ColourRange>& colours,
                    const QList<StyledRun>& styles)
{
    const int start = cursor.position();
    const int length = int(text.size());
    // For 10 bytes with a colour on 2 to 6 and bold on 4 to 8, the cuts are 0, 2, 4, 6, 8, 10:
    // five pieces.
    QList<int> cuts{0, length};
    for (const ColourRange& range : colours)
        cuts << range.start << range.start + range.length;
    for (const StyledRun& run : styles)
        cuts << run.start << run.start + run.length;
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    for (qsizetype i = 0; i + 1 < cuts.size(); ++i) {
        // Ranges may reach outside the text; clamping makes such pieces empty, and they are
        // skipped.
        const int from = std::clamp(cuts[i], 0, length);
        const int to = std::clamp(cuts[i + 1], 0, length);
        if (from < to)
            cursor.insertText(QString::fromUtf8(text.constData() + from, to - from), formatAt(from, colours, styles));
    }
    return cursor.position() - start;
}
