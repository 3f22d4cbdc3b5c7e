#include "session/LineStyle.h"

#include <algorithm>

namespace {
LineStyle styleAt(int position, const QList<ColourRange>& colours, const QList<StyledRun>& runs)
{
    LineStyle style;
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
        const int end = std::clamp(range.start + range.length, 0, length);
        if (start < end)
            styles.append({start, end - start, range.colour, false, range.underline, false});
        return styles;
    }
    QList<int> cuts;
    cuts.reserve(2 + 2 * (colours.size() + runs.size()));
    cuts << 0 << length;
    for (const ColourRange& range : colours)
        cuts << range.start << range.start + range.length;
    for (const StyledRun& run : runs)
        cuts << run.start << run.start + run.length;
    for (int& cut : cuts)
        cut = std::clamp(cut, 0, length);
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    styles.reserve(cuts.size() - 1);
    for (qsizetype i = 0; i + 1 < cuts.size(); ++i) {
        LineStyle style = styleAt(cuts[i], colours, runs);
        if (!style.colour && !style.bold && !style.underline && !style.italic)
            continue;
        style.start = cuts[i];
        style.length = cuts[i + 1] - cuts[i];
        if (!styles.isEmpty() && samePaint(styles.last(), style) &&
            styles.last().start + styles.last().length == style.start)
            styles.last().length += style.length;
        else
            styles.append(style);
    }
    return styles;
}
