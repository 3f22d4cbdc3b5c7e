/*
 * Turns a colour meaning and a light or dark flag into a concrete colour, gives a nick a stable
 * one of sixteen hues, and builds a full palette from the same values. themeColour reads a fixed
 * table, and themePalette takes its window, text, base and link colours through it, so a changed
 * entry changes the palette too. A nick goes through nickColourIndex to an index, then through
 * nickColour to a colour. contrastRatio and isDarkBackground rest on luminance. Apart from
 * constant tables no state is kept.
 */
#include "ui/ThemeColours.h"

#include <array>
#include <cmath>

namespace {
struct ColourValues
{
    QColor light;
    QColor dark;
};

// The light values are the original colours, except where they did not reach a contrast of
// 4.5 against their background: green and red on the window colour are a little darker, and
// times are a grey that does.
ColourValues valuesOf(ColourMeaning meaning)
{
    switch (meaning) {
    case ColourMeaning::ViewBackground:
        return {QColor(255, 255, 255), QColor(30, 30, 30)};
    case ColourMeaning::ViewText:
        return {QColor(0, 0, 0), QColor(220, 220, 220)};
    case ColourMeaning::OwnLine:
    case ColourMeaning::Link:
        return {QColor(0, 0, 255), QColor(120, 170, 255)};
    case ColourMeaning::Action:
        return {QColor(128, 0, 128), QColor(220, 150, 220)};
    case ColourMeaning::DashLine:
        return {QColor(128, 0, 0), QColor(235, 140, 130)};
    case ColourMeaning::Time:
        return {QColor(110, 110, 110), QColor(155, 155, 155)};
    case ColourMeaning::FindMatch:
        return {QColor(255, 236, 139), QColor(100, 85, 0)};
    case ColourMeaning::CurrentMatch:
        return {QColor(255, 165, 0), QColor(130, 70, 0)};
    case ColourMeaning::WindowBackground:
        return {QColor(239, 239, 239), QColor(53, 53, 53)};
    case ColourMeaning::Away:
        return {QColor(0, 120, 0), QColor(110, 205, 110)};
    case ColourMeaning::Ignored:
    case ColourMeaning::Alert:
        return {QColor(200, 0, 0), QColor(255, 130, 130)};
    case ColourMeaning::AwayNotice:
        return {QColor(0, 0, 255), QColor(120, 170, 255)};
    case ColourMeaning::UserName:
        return {QColor(0, 0, 128), QColor(150, 170, 255)};
    }
    // Reached only by a value outside the enumerators; both colours are then invalid QColors.
    // Without a default case, a compiler can warn when a new enumerator has no colours.
    return {};
}

// Sixteen hues around the circle, each as light as it may be on white and as dark as it may be
// on the dark view.
const std::array<ColourValues, 16> NickColours{{
    {QColor(226, 18, 18), QColor(233, 99, 99)},
    {QColor(189, 79, 15), QColor(224, 108, 41)},
    {QColor(142, 109, 11), QColor(179, 140, 25)},
    {QColor(94, 123, 10), QColor(140, 179, 25)},
    {QColor(40, 127, 10), QColor(64, 179, 25)},
    {QColor(11, 132, 41), QColor(25, 179, 64)},
    {QColor(10, 127, 88), QColor(25, 179, 128)},
    {QColor(10, 127, 127), QColor(25, 178, 179)},
    {QColor(13, 120, 156), QColor(28, 154, 196)},
    {QColor(17, 112, 208), QColor(63, 145, 228)},
    {QColor(57, 102, 239), QColor(108, 139, 234)},
    {QColor(81, 66, 240), QColor(139, 130, 237)},
    {QColor(139, 66, 240), QColor(166, 117, 235)},
    {QColor(183, 24, 236), QColor(199, 99, 233)},
    {QColor(203, 16, 187), QColor(229, 77, 217)},
    {QColor(217, 18, 117), QColor(231, 90, 161)},
}};

// Undoes the sRGB gamma of a channel from 0 to 255, giving 0 to 1. Values up to 10 (10 / 255 is
// about 0.039) take the straight segment near black, 11 and above the power curve.
double linearChannel(int value)
{
    const double channel = value / 255.0;
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& colour)
{
    // red(), green() and blue() are read from an RGB copy, whatever colour model the caller used.
    // The weights below add up to 1, so white gives 1 and black 0; alpha plays no part.
    const QColor rgb = colour.toRgb();
    return 0.2126 * linearChannel(rgb.red()) + 0.7152 * linearChannel(rgb.green()) + 0.0722 * linearChannel(rgb.blue());
}
} // namespace

QColor themeColour(ColourMeaning meaning, bool dark)
{
    const ColourValues values = valuesOf(meaning);
    return dark ? values.dark : values.light;
}

const QList<ColourPair>& colourPairs()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The list is written by hand: a meaning drawn on a new background needs its own entry.
    static const QList<ColourPair> pairs{
        {"text", ColourMeaning::ViewText, ColourMeaning::ViewBackground},
        {"own line", ColourMeaning::OwnLine, ColourMeaning::ViewBackground},
        {"action", ColourMeaning::Action, ColourMeaning::ViewBackground},
        {"dash line", ColourMeaning::DashLine, ColourMeaning::ViewBackground},
        {"link", ColourMeaning::Link, ColourMeaning::ViewBackground},
        {"time", ColourMeaning::Time, ColourMeaning::ViewBackground},
        {"find match", ColourMeaning::ViewText, ColourMeaning::FindMatch},
        {"current match", ColourMeaning::ViewText, ColourMeaning::CurrentMatch},
        {"away user", ColourMeaning::Away, ColourMeaning::WindowBackground},
        {"ignored user", ColourMeaning::Ignored, ColourMeaning::WindowBackground},
        {"away-notice user", ColourMeaning::AwayNotice, ColourMeaning::WindowBackground},
        {"lit lamp and away indicator", ColourMeaning::Alert, ColourMeaning::WindowBackground},
        {"user name", ColourMeaning::UserName, ColourMeaning::WindowBackground},
    };
    return pairs;
}

int nickColourCount()
{
    return int(NickColours.size());
}

QColor nickColour(int index, bool dark)
{
    // The index wraps round instead of running off the table: 16 gives entry 0 again, and -1,
    // converted to unsigned, gives entry 15.
    const ColourValues& values = NickColours[size_t(index) % NickColours.size()];
    return dark ? values.dark : values.light;
}

int nickColourIndex(QByteArrayView nick)
{
    // FNV-1a over the nick in lower case: the same in every run, on every machine.
    quint32 hash = 2166136261u;
    for (char c : nick) {
        // Only the letters A to Z are folded, without the locale, which could make the result
        // differ between machines.
        const char lower = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
        // The cast keeps bytes from 0x80 up from being sign-extended where char is signed, which
        // would change the hash. The product wraps at 32 bits by design.
        hash = (hash ^ quint8(lower)) * 16777619u;
    }
    // With sixteen hues this is the hash's lowest four bits: "A" and "a" both give 12, and an
    // empty nick gives 5. Another table size would give most nicks a different colour.
    return int(hash % quint32(NickColours.size()));
}

double contrastRatio(const QColor& a, const QColor& b)
{
    const double first = luminance(a);
    const double second = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. Black and
    // white give 1.05 / 0.05 = 21, two equal colours give 1.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

bool isDarkBackground(const QColor& background)
{
    // True below a luminance of about 0.18, not 0.5: mid grey (128, 128, 128) has about 0.22 and
    // counts as light.
    return contrastRatio(background, Qt::white) > contrastRatio(background, Qt::black);
}

QPalette themePalette(bool dark)
{
    const QColor window = themeColour(ColourMeaning::WindowBackground, dark);
    const QColor text = themeColour(ColourMeaning::ViewText, dark);
    const QColor base = themeColour(ColourMeaning::ViewBackground, dark);
    // The arguments are, in order, window text, button, light, dark, mid, text, bright text, base
    // and window. The bevel shades are derived from the window colour, so they follow the theme.
    QPalette palette(text, window, window.lighter(130), window.darker(160), window.darker(130), text,
                     QColor(255, 255, 255), base, window);
    // setColor without a colour group sets the active, inactive and disabled groups alike.
    palette.setColor(QPalette::AlternateBase, dark ? QColor(42, 42, 42) : QColor(247, 247, 247));
    palette.setColor(QPalette::Highlight, dark ? QColor(47, 101, 202) : QColor(35, 110, 175));
    palette.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
    palette.setColor(QPalette::ToolTipBase, dark ? window : QColor(255, 255, 220));
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, themeColour(ColourMeaning::Time, dark));
    palette.setColor(QPalette::Link, themeColour(ColourMeaning::Link, dark));
    palette.setColor(QPalette::LinkVisited, themeColour(ColourMeaning::Action, dark));
    // Only these three text roles differ in the disabled group; its backgrounds stay those of the
    // enabled widgets.
    const QColor disabled = dark ? QColor(128, 128, 128) : QColor(120, 120, 120);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabled);
    return palette;
}
