// The line view's selection, copying, links, keys and context menu.
#include "ui/FindBar.h"
#include "ui/LineView.h"
#include "ui/ThemeColours.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

LineView::Position LineView::startOfHistory() const
{
    return {m_lines.firstNumber(), 0};
}

LineView::Position LineView::endOfHistory() const
{
    // endNumber() is one past the last line, so an empty history has no last line to measure and
    // its end is its start.
    if (m_lines.count() == 0)
        return startOfHistory();
    const qint64 last = m_lines.endNumber() - 1;
    return {last, lineText(last).size()};
}

void LineView::keepSelectionInHistory()
{
    if (!hasSelection())
        return;
    const Position first = startOfHistory();
    if (m_selectionAnchor < first && m_selectionEnd < first)
        m_selectionAnchor = m_selectionEnd = first;
    m_selectionAnchor = std::max(m_selectionAnchor, first);
    m_selectionEnd = std::max(m_selectionEnd, first);
}

void LineView::select(Position from, Position to)
{
    // The ends are limited to the history but not sorted: the anchor may lie after the end, as in
    // a drag upwards, so code that reads the range takes the min and max of the two.
    m_selectionAnchor = std::clamp(from, startOfHistory(), endOfHistory());
    m_selectionEnd = std::clamp(to, startOfHistory(), endOfHistory());
    viewport()->update();
    emit selectionChanged();
}

void LineView::selectAll()
{
    select(startOfHistory(), endOfHistory());
    copyToSelectionClipboard();
}

void LineView::extendSelection(Position to)
{
    // Mouse moves within one character give the same position again; stopping here spares a
    // repaint and a signal for each.
    if (to == m_selectionEnd)
        return;
    m_selectionEnd = to;
    viewport()->update();
    emit selectionChanged();
}

QString LineView::selectedText() const
{
    const Position from = std::min(m_selectionAnchor, m_selectionEnd);
    const Position to = std::max(m_selectionAnchor, m_selectionEnd);
    QStringList parts;
    for (qint64 number = std::max(from.line, m_lines.firstNumber()); number <= to.line && m_lines.contains(number);
         ++number) {
        const QString text = lineText(number);
        // If the selection's first line has left the history, the loop starts at a later line,
        // which is then taken from column 0.
        const qsizetype start = number == from.line ? from.column : 0;
        const qsizetype end = number == to.line ? to.column : text.size();
        // A line copied from its start carries its time when times are shown.
        const QString time = start == 0 ? timeText(number) : QString();
        parts.append(time.isEmpty() ? text.mid(start, end - start)
                                    : time + QLatin1Char(' ') + text.mid(start, end - start));
    }
    return parts.join(QLatin1Char('\n'));
}

void LineView::copy() const
{
    // Without a selection the clipboard keeps what it holds.
    if (hasSelection())
        QApplication::clipboard()->setText(selectedText());
}

void LineView::copyToSelectionClipboard() const
{
    QClipboard* clipboard = QApplication::clipboard();
    // Only some platforms, such as X11, have this second clipboard, which is pasted with the
    // middle mouse button.
    if (hasSelection() && clipboard->supportsSelection())
        clipboard->setText(selectedText(), QClipboard::Selection);
}

QList<QTextLayout::FormatRange> LineView::highlightsOf(qint64 number, const LaidOutLine& line) const
{
    QList<QTextLayout::FormatRange> highlights;
    const qsizetype length = line.layout->text().size();
    // The check also keeps the loop below finite: an empty text is found everywhere and would
    // never move the search on.
    if (!m_findText.isEmpty()) {
        QTextCharFormat match;
        match.setBackground(themeColour(ColourMeaning::FindMatch, m_look.dark));
        match.setForeground(palette().brush(QPalette::Text));
        QTextCharFormat current;
        current.setBackground(themeColour(ColourMeaning::CurrentMatch, m_look.dark));
        current.setForeground(palette().brush(QPalette::Text));
        const QString& text = line.layout->text();
        for (qsizetype at = text.indexOf(m_findText, 0, Qt::CaseInsensitive); at >= 0;
             at = text.indexOf(m_findText, at + m_findText.size(), Qt::CaseInsensitive)) {
            // m_match keeps its place after a failed or closed search, so a m_matchLength of 0 is
            // what says that there is no current match.
            const bool isCurrent = m_matchLength > 0 && m_match.line == number && m_match.column == at;
            highlights.append({int(at), int(m_findText.size()), isCurrent ? current : match});
        }
    }
    if (hasSelection()) {
        const Position from = std::min(m_selectionAnchor, m_selectionEnd);
        const Position to = std::max(m_selectionAnchor, m_selectionEnd);
        if (number >= from.line && number <= to.line) {
            const qsizetype start = number == from.line ? from.column : 0;
            // A selection that goes on past this line covers its end too.
            const qsizetype end = number == to.line ? to.column : length + 1;
            QTextCharFormat selected;
            selected.setBackground(palette().brush(QPalette::Highlight));
            selected.setForeground(palette().brush(QPalette::HighlightedText));
            // Nothing is marked on the last line when the selection ends at its column 0. An empty
            // line in the middle still gets a mark, from 0 to 1.
            if (start < end)
                highlights.append({int(start), int(end - start), selected});
        }
    }
    return highlights;
}

// Finds the text position nearest to a viewport point, and fails only when no line is shown. A
// point above a line gives its start, one below the last line gives that line's end. The optional
// character is stricter: it stays -1 unless the point is really on a character.
bool LineView::positionAt(const QPoint& point, Position& position, qsizetype* character)
{
    const QList<PlacedLine> shown = placeShownLines();
    if (shown.isEmpty())
        return false;
    if (character)
        *character = -1;
    for (const PlacedLine& line : shown) {
        const int bottom = line.top + line.laidOut->rows * m_rowHeight;
        // Comparing addresses picks out the last line, which also takes the points below it.
        if (point.y() >= bottom && &line != &shown.last())
            continue;
        const QTextLayout& layout = *line.laidOut->layout;
        if (point.y() < line.top) {
            position = {line.number, 0};
        } else if (point.y() >= bottom) {
            position = {line.number, layout.text().size()};
        } else {
            // A wrapped line has several rows of equal height: with rows of 16 pixels, a point 40
            // below the line's top is in row 40 / 16 = 2, the third.
            const QTextLine row =
                layout.lineAt(std::clamp((point.y() - line.top) / m_rowHeight, 0, layout.lineCount() - 1));
            const qreal x = point.x() - textLeft();
            // xToCursor() gives the nearest gap between characters, which may be on either side of
            // the one pointed at. With characters 10 wide, x = 27 gives gap 3 at 30, so the
            // character is 2; x = 23 gives gap 2 at 20, and again character 2.
            const int cursor = row.xToCursor(x);
            position = {line.number, cursor};
            // The character under the point: the one after the nearest gap, or the one before it.
            const int under = x >= row.cursorToX(cursor) ? cursor : cursor - 1;
            if (character && x >= 0 && x < row.naturalTextWidth() && under >= row.textStart() &&
                under < row.textStart() + row.textLength())
                *character = under;
        }
        return true;
    }
    return false;
}

QUrl LineView::linkAt(const QPoint& point)
{
    Position position;
    qsizetype character = -1;
    // Blank space beside the text has a nearest position but no character, so it does not count as
    // part of a link.
    if (!positionAt(point, position, &character) || character < 0)
        return {};
    const LaidOutLine& line = laidOut(position.line);
    for (const TextSpan& link : line.links) {
        if (!link.contains(character))
            continue;
        const QUrl url(line.layout->text().mid(link.start, link.length), QUrl::TolerantMode);
        const QString scheme = url.scheme().toLower();
        const bool web = scheme == QLatin1String("http") || scheme == QLatin1String("https");
        // Links with a scheme other than http or https come back empty, which callers take as no
        // link: they are neither opened by a click nor offered in the menu.
        return url.isValid() && web ? url : QUrl();
    }
    return {};
}

// A word here is a run of anything but white space, so punctuation belongs to it: in "see foo.bar,
// now", column 6 selects columns 4 to 12, "foo.bar,". Between two spaces the selection is empty.
void LineView::selectWordAt(Position position)
{
    const QString text = lineText(position.line);
    qsizetype start = std::min(position.column, text.size());
    qsizetype end = start;
    while (start > 0 && !text[start - 1].isSpace())
        --start;
    while (end < text.size() && !text[end].isSpace())
        ++end;
    select({position.line, start}, {position.line, end});
    copyToSelectionClipboard();
}

void LineView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    Position position;
    if (!positionAt(event->position().toPoint(), position))
        return;
    // The link is only remembered here. mouseReleaseEvent() opens it, once it is clear that the
    // press did not start a drag.
    m_pressedLink = linkAt(event->position().toPoint());
    // With Shift the old anchor stays, so the click extends the selection up to the point.
    if (!(event->modifiers() & Qt::ShiftModifier))
        m_selectionAnchor = position;
    m_selecting = true;
    m_selectionEnd = position;
    viewport()->update();
    emit selectionChanged();
}

void LineView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    // The button is checked as well as m_selecting, so that a release that never arrived does not
    // leave the selection following the pointer.
    if (m_selecting && (event->buttons() & Qt::LeftButton)) {
        // Dragging past an edge scrolls the view to select beyond it.
        if (point.y() < 0)
            scrollByRows(-1);
        else if (point.y() >= viewport()->height())
            scrollByRows(1);
        Position position;
        // Brings the point back inside after the scroll, so the selection grows to the line that
        // has just come in at the edge. Each move event scrolls one row.
        const QPoint inside(point.x(), std::clamp(point.y(), 0, viewport()->height() - 1));
        if (positionAt(inside, position))
            extendSelection(position);
        return;
    }
    viewport()->setCursor(linkAt(point).isEmpty() ? Qt::IBeamCursor : Qt::PointingHandCursor);
}

void LineView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    m_selecting = false;
    // Taken out before the member is cleared, so a later release cannot open the same link again.
    const QUrl pressed = m_pressedLink;
    m_pressedLink = QUrl();
    // A click opens the link only if it selected nothing and was released over the link it was
    // pressed on.
    if (!hasSelection() && !pressed.isEmpty() && linkAt(event->position().toPoint()) == pressed) {
        m_openLink(pressed);
        return;
    }
    copyToSelectionClipboard();
}

// Qt sends the second press of a double click here instead of to mousePressEvent(), so m_selecting
// stays off and moving the mouse does not change the selected word.
void LineView::mouseDoubleClickEvent(QMouseEvent* event)
{
    Position position;
    if (event->button() == Qt::LeftButton && positionAt(event->position().toPoint(), position))
        selectWordAt(position);
}

void LineView::wheelEvent(QWheelEvent* event)
{
    // A usual wheel notch is 120 units, which makes 3 rows. Turning the wheel away from the user
    // is positive and scrolls towards older lines, hence the minus below.
    const int steps = event->angleDelta().y() / 40;
    if (steps != 0)
        scrollByRows(-steps);
    event->accept();
}

void LineView::keyPressEvent(QKeyEvent* event)
{
    // Paging moves one row less than the view holds, so one row stays in sight for the reader, and
    // at least one row in a very low view.
    if (event == QKeySequence::Copy)
        copy();
    else if (event == QKeySequence::SelectAll)
        selectAll();
    else if (event == QKeySequence::Find)
        openFindBar();
    else if (event == QKeySequence::FindNext)
        findNext(false);
    else if (event == QKeySequence::FindPrevious)
        findNext(true);
    else if (event == QKeySequence::MoveToStartOfDocument)
        scrollToLine(m_lines.firstNumber());
    else if (event == QKeySequence::MoveToEndOfDocument)
        scrollToEnd();
    else if (event->key() == Qt::Key_PageUp)
        scrollByRows(-std::max(1, shownRows() - 1));
    else if (event->key() == Qt::Key_PageDown)
        scrollByRows(std::max(1, shownRows() - 1));
    else if (event->key() == Qt::Key_Up)
        scrollByRows(-1);
    else if (event->key() == Qt::Key_Down)
        scrollByRows(1);
    else if (event->key() == Qt::Key_Escape && m_findBar->isVisible())
        closeFindBar();
    else {
        // An ignored key goes on to the parent widgets. Escape is taken only while the find bar is
        // open, so otherwise it is left for them.
        event->ignore();
        return;
    }
    event->accept();
}

void LineView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    const QUrl link = linkAt(viewport()->mapFrom(this, event->pos()));
    if (!link.isEmpty())
        connect(menu.addAction(tr("Copy link address")), &QAction::triggered, this,
                [link] { QApplication::clipboard()->setText(link.toString()); });
    QAction* copyAction = menu.addAction(tr("Copy"), this, &LineView::copy);
    // The shortcuts set here go with the menu when it closes; keyPressEvent() handles the keys at
    // other times.
    copyAction->setShortcut(QKeySequence::Copy);
    copyAction->setEnabled(hasSelection());
    menu.addAction(tr("Select all"), this, &LineView::selectAll)->setShortcut(QKeySequence::SelectAll);
    menu.addSeparator();
    menu.addAction(tr("Find..."), this, &LineView::openFindBar)->setShortcut(QKeySequence::Find);
    // exec() returns only when the menu has closed, which is why the menu can be a local variable.
    menu.exec(event->globalPos());
}
