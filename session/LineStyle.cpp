/*
 * Flattens overlapping colour ranges and styled runs into ordered, separate stretches. Each start
 * and end, clamped to the line, becomes a cut. No range or run begins or ends between two
 * neighbouring cuts, so the style at the left cut holds for the whole piece.
 */
#include "session/LineStyle.h"

#include <QVarLengthArray>
#include <algorithm>

namespace {
LineStyle styleAt(int position, const QList<ColourRange>& colours, const QList<StyledRun>& runs)
{
    LineStyle style;
    // The loop goes on past a match, so the last range covering the position decides the colour.
    for (const ColourRange& range : colours)
        if (position >= range.start && position - range.start < range.length) {
            style.colour = range.colour;
            style.underline = style.underline || range.underline;
        }
    for (const StyledRun& run : runs)
        if (position >= run.start && position - run.start < run.length) {
            style.underline = style.underline || run.underline;
            style.bold = style.bold || run.bold;
            style.italic = style.italic || run.italic;
        }
    return style;
}

bool samePaint(const LineStyle& a, const LineStyle& b)
{
    return a.colour == b.colour && a.bold == b.bold && a.underline == b.underline && a.italic == b.italic;
}
} // namespace

QList<LineStyle> mergeLineStyles(int length, const QList<ColourRange>& colours, const QList<StyledRun>& runs)
{
    QList<LineStyle> styles;
    if (colours.isEmpty() && runs.isEmpty())
        return styles;
    // Most coloured lines have one range and no runs: it is its own stretch.
    if (colours.size() == 1 && runs.isEmpty()) {
        const ColourRange& range = colours.first();
        const int start = std::clamp(range.start, 0, length);
        // With length 10, a range at 8 of length 5 gives 8 to 10; one starting at 12 gives 10 to
        // 10 and is dropped.
        const int end = std::clamp(range.start + range.length, 0, length);
        if (start < end)
            styles.append({start, end - start, range.colour, false, range.underline, false});
        return styles;
    }
    // The places where a stretch may begin or end, in order; few enough to stay off the heap.
    QVarLengthArray<int, 16> cuts;
    const auto cut = [&cuts, length](int position) { cuts.append(std::clamp(position, 0, length)); };
    cut(0);
    cut(length);
    for (const ColourRange& range : colours) {
        cut(range.start);
        cut(range.start + range.length);
    }
    for (const StyledRun& run : runs) {
        cut(run.start);
        cut(run.start + run.length);
    }
    std::sort(cuts.begin(), cuts.end());
    // Equal cuts would make empty pieces. With length 10, a colour over 2 to 6 and bold over 4 to
    // 8 cut at 0, 2, 4, 6, 8 and 10: coloured, coloured bold, then bold.
    const auto end = std::unique(cuts.begin(), cuts.end());
    const qsizetype count = end - cuts.begin();
    styles.reserve(count - 1);
    for (qsizetype i = 0; i + 1 < count; ++i) {
        LineStyle style = styleAt(cuts[i], colours, runs);
        if (!style.colour && !style.bold && !style.underline && !style.italic)
            continue;
        style.start = cuts[i];
        style.length = cuts[i + 1] - cuts[i];
        LineStyle* const last = styles.isEmpty() ? nullptr : &styles.last();
        // Equal paint is not enough to join: a plain piece skipped in between leaves a gap that
        // must stay plain.
        if (last && samePaint(*last, style) && last->start + last->length == style.start)
            last->length += style.length;
        else
            styles.append(style);
    }
    return styles;
}
