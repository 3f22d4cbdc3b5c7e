// The lines on screen as one text, for screen readers.
#include "ui/LineView.h"

#include <QAccessible>
#include <QTextLayout>

QString LineView::shownText()
{
    QStringList texts;
    for (const PlacedLine& line : placeShownLines())
        texts.append(line.laidOut->layout->text());
    return texts.join(QLatin1Char('\n'));
}

int LineView::shownOffsetOf(Position position)
{
    const QList<PlacedLine> shown = placeShownLines();
    int offset = 0;
    for (const PlacedLine& line : shown) {
        const int length = int(line.laidOut->layout->text().size());
        if (position.line < line.number)
            return offset;
        if (position.line == line.number)
            return offset + int(std::clamp<qsizetype>(position.column, 0, length));
        offset += length + 1;
    }
    // Positions past the last shown line give the end of the text; the newline counted after that
    // line is taken off again.
    return std::max(0, offset - 1);
}

// The reverse of shownOffsetOf(): with "abc" and "de", offset 5 passes the first line, leaving 5 -
// 4 = 1, column 1 of the second. Offsets outside the text are held to its start or end.
LineView::Position LineView::shownPositionAt(int offset)
{
    const QList<PlacedLine> shown = placeShownLines();
    for (const PlacedLine& line : shown) {
        const int length = int(line.laidOut->layout->text().size());
        if (offset <= length || &line == &shown.last())
            return {line.number, std::clamp(offset, 0, length)};
        offset -= length + 1;
    }
    return {m_lines.firstNumber(), 0};
}

QRect LineView::characterArea(Position position)
{
    for (const PlacedLine& line : placeShownLines()) {
        if (line.number != position.line)
            continue;
        const QTextLayout& layout = *line.laidOut->layout;
        const int column = int(std::clamp<qsizetype>(position.column, 0, layout.text().size()));
        const QTextLine row = layout.lineForTextPosition(column);
        if (!row.isValid())
            return {};
        const qreal left = row.cursorToX(column);
        // The end of the text has no character to measure, so it gets a width of one pixel. In
        // right-to-left text the next gap lies to the left, hence the min and abs below.
        const qreal right = column < layout.text().size() ? row.cursorToX(column + 1) : left + 1;
        return QRectF(textLeft() + std::min(left, right), line.top + row.y(), std::abs(right - left), m_rowHeight)
            .toAlignedRect();
    }
    return {};
}

LineView::Position LineView::positionNearest(const QPoint& point)
{
    // This start value is the answer when no line is shown and positionAt() leaves it alone.
    Position position{m_lines.firstNumber(), 0};
    positionAt(point, position);
    return position;
}

void LineView::announceNewLines()
{
    const qint64 from = std::max(m_announcedEnd, m_lines.firstNumber());
    // Moved on before the checks, so lines that arrive with no screen reader active, or while the
    // view is scrolled back, are not read out later.
    m_announcedEnd = m_lines.endNumber();
    if (!QAccessible::isActive() || !m_followsEnd || from >= m_lines.endNumber())
        return;
    // A flood is not read out whole: the lines a screen holds at most.
    QStringList added;
    // With 500 new lines and 30 rows, only the last 30 lines are announced.
    for (qint64 number = std::max(from, m_lines.endNumber() - shownRows()); number < m_lines.endNumber(); ++number)
        added.append(lineText(number));
    const QString text = added.join(QLatin1Char('\n'));
    QAccessibleTextInsertEvent event(this, int(std::max<qsizetype>(0, shownText().size() - text.size())), text);
    QAccessible::updateAccessibility(&event);
}
