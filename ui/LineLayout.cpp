/*
 * Turns one line of chat into a wrapped, coloured QTextLayout. layOutLine converts the styles'
 * byte ranges to UTF-16 through utf16Position, gives each a format from formatOf, adds the nick
 * found by nickOf last, and then breaks the text into rows of equal height. LineFonts chooses the
 * font beforehand from the bytes of the same line.
 */
#include "ui/LineLayout.h"

#include "core/TextEncoding.h"
#include "ui/ThemeColours.h"

#include <QColor>
#include <QFont>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>

namespace {
// Needs a style whose colour is set, which formatOf checks first. Blue has two meanings, and the
// underline decides between them.
ColourMeaning meaningOf(const LineStyle& style)
{
    switch (*style.colour) {
    case LineColour::Purple:
        return ColourMeaning::Action;
    case LineColour::Maroon:
        return ColourMeaning::DashLine;
    case LineColour::Blue:
        break;
    }
    return style.underline ? ColourMeaning::Link : ColourMeaning::OwnLine;
}

// Sets just the properties the style asks for, so the rest stay as the layout's font and the
// painter's pen give them.
QTextCharFormat formatOf(const LineStyle& style, bool dark)
{
    QTextCharFormat format;
    if (style.colour)
        format.setForeground(themeColour(meaningOf(style), dark));
    if (style.underline)
        format.setFontUnderline(true);
    if (style.bold)
        format.setFontWeight(QFont::Bold);
    if (style.italic)
        format.setFontItalic(true);
    return format;
}
} // namespace

LineFonts::LineFonts(const QFont& font) : m_shaped(font), m_unshaped(font)
{
    m_unshaped.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
}

// Empty text counts as Latin. A single byte of 0xCC or more, as in Greek, is enough to choose the
// shaped font.
const QFont& LineFonts::fontFor(QByteArrayView utf8) const
{
    // U+0300 is 0xCC 0x80: every character from it up starts with a byte of 0xCC or more.
    const bool latin = std::all_of(utf8.begin(), utf8.end(), [](char byte) { return quint8(byte) < 0xCC; });
    return latin ? m_unshaped : m_shaped;
}

NickSpan nickOf(QByteArrayView utf8)
{
    qsizetype start = 0;
    qsizetype end = -1;
    if (utf8.startsWith('<')) {
        start = 1;
        end = utf8.indexOf('>');
        // A chat nick holds no space: "< bob >" or "<3 you" is not a nick.
        if (end > 0 && utf8.sliced(1, end - 1).contains(' '))
            end = -1;
    } else if (utf8.startsWith("* ")) {
        start = 2;
        end = utf8.indexOf(' ', start);
        if (end < 0)
            end = utf8.size();
    }
    // Catches a missing '>' and an empty name: in "<>" start and end are both 1. "<bob> hi" gives
    // start 1 and end 4, so a length of 3.
    if (end <= start)
        return {};
    return {start, end - start};
}

qsizetype utf16Position(QByteArrayView utf8, qsizetype byteOffset)
{
    const qsizetype end = std::clamp<qsizetype>(byteOffset, 0, utf8.size());
    // An ASCII byte is one UTF-16 unit.
    const qsizetype ascii = asciiPrefixLength(utf8.first(end));
    qsizetype position = ascii;
    // Counts lead bytes only, so an offset inside a character counts that character whole: in "aé"
    // the offsets 2 and 3 both give 2.
    for (qsizetype i = ascii; i < end; ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if ((byte & 0xC0) == 0x80)
            continue;
        // A four-byte sequence is a surrogate pair.
        position += byte >= 0xF0 ? 2 : 1;
    }
    return position;
}

std::unique_ptr<QTextLayout> layOutLine(const QString& text, QByteArrayView utf8, const QList<LineStyle>& styles,
                                        const QFont& font, int width, int rowHeight, const LineLook& look)
{
    auto layout = std::make_unique<QTextLayout>(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    QList<QTextLayout::FormatRange> formats;
    formats.reserve(styles.size() + 1);
    for (const LineStyle& style : styles) {
        // Both ends are held to the text's length, so a style that lies past the end comes out
        // empty and is dropped.
        const qsizetype from = std::min(utf16Position(utf8, style.start), text.size());
        const qsizetype to = std::min(utf16Position(utf8, qsizetype(style.start) + style.length), text.size());
        if (from < to)
            formats.append({int(from), int(to - from), formatOf(style, look.dark)});
    }
    if (look.nickColours) {
        const NickSpan nick = nickOf(utf8);
        const QByteArrayView name = utf8.sliced(nick.start, nick.length);
        if (nick.length > 0 && QByteArrayView(look.ownNick).compare(name, Qt::CaseInsensitive) != 0) {
            // Painted over the line's own colour; its bold and underline stay.
            QTextCharFormat format;
            format.setForeground(nickColour(nickColourIndex(name), look.dark));
            const qsizetype from = utf16Position(utf8, nick.start);
            formats.append({int(from), int(utf16Position(utf8, nick.start + nick.length) - from), format});
        }
    }
    if (!formats.isEmpty())
        layout->setFormats(formats);
    // Keeps the layout information after endLayout, since the view draws the same layout again at
    // later paints.
    layout->setCacheEnabled(true);
    layout->beginLayout();
    for (int row = 0;; ++row) {
        QTextLine line = layout->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        // Rows are spaced by the fixed height, whatever the line's own: at 16 pixels row 2 starts
        // at 32. LineView counts on this when it multiplies rows by its row height.
        line.setPosition(QPointF(0, row * rowHeight));
    }
    layout->endLayout();
    return layout;
}
