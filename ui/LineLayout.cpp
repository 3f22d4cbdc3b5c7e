#include "ui/LineLayout.h"

#include <QColor>
#include <QFont>
#include <QTextLayout>
#include <QTextOption>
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

QTextCharFormat formatOf(const LineStyle& style)
{
    QTextCharFormat format;
    if (style.colour)
        format.setForeground(colourOf(*style.colour));
    if (style.underline)
        format.setFontUnderline(true);
    if (style.bold)
        format.setFontWeight(QFont::Bold);
    if (style.italic)
        format.setFontItalic(true);
    return format;
}
} // namespace

qsizetype utf16Position(QByteArrayView utf8, qsizetype byteOffset)
{
    qsizetype position = 0;
    const qsizetype end = std::clamp<qsizetype>(byteOffset, 0, utf8.size());
    for (qsizetype i = 0; i < end; ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if ((byte & 0xC0) == 0x80)
            continue;
        // A four-byte sequence is a surrogate pair.
        position += byte >= 0xF0 ? 2 : 1;
    }
    return position;
}

std::unique_ptr<QTextLayout> layOutLine(const QString& text, QByteArrayView utf8, const QList<LineStyle>& styles,
                                        const QFont& font, int width, int rowHeight)
{
    auto layout = std::make_unique<QTextLayout>(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    if (!styles.isEmpty()) {
        QList<QTextLayout::FormatRange> formats;
        formats.reserve(styles.size());
        for (const LineStyle& style : styles) {
            const qsizetype from = std::min(utf16Position(utf8, style.start), text.size());
            const qsizetype to = std::min(utf16Position(utf8, qsizetype(style.start) + style.length), text.size());
            if (from < to)
                formats.append({int(from), int(to - from), formatOf(style)});
        }
        layout->setFormats(formats);
    }
    layout->setCacheEnabled(true);
    layout->beginLayout();
    for (int row = 0;; ++row) {
        QTextLine line = layout->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        line.setPosition(QPointF(0, row * rowHeight));
    }
    layout->endLayout();
    return layout;
}
