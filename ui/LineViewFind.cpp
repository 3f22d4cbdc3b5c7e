// The line view's search: the find bar's text, matched without regard to case.
#include "ui/FindBar.h"
#include "ui/LineView.h"

void LineView::openFindBar()
{
    placeOverlays();
    m_findBar->start();
}

// Emptying m_findText is what takes the match marks away, since highlightsOf() makes them only for
// a non-empty text; the repaint then shows it.
void LineView::closeFindBar()
{
    m_findBar->hide();
    m_findText.clear();
    m_matchLength = 0;
    m_findBar->setMatchNote(QString());
    viewport()->update();
    setFocus();
}

void LineView::findTextChanged()
{
    m_findText = m_findBar->text();
    m_matchLength = 0;
    // Typing searches on from the first line on screen.
    m_match = {firstShownLine(), 0};
    if (m_findText.isEmpty()) {
        m_findBar->setMatchNote(QString());
        viewport()->update();
        return;
    }
    // A forward search starts at column + 1, so -1 lets a match at column 0 of the first shown
    // line count.
    m_match.column = -1;
    // showMatch() repaints after a hit; after a miss the marks of the previous text still have to
    // go.
    if (!findNext(false))
        viewport()->update();
}

bool LineView::findNext(bool backwards)
{
    m_findText = m_findBar->text();
    if (m_findText.isEmpty() || m_lines.count() == 0)
        return false;
    const qint64 first = m_lines.firstNumber();
    const qint64 count = m_lines.count();
    Position from = m_match;
    if (!m_lines.contains(from.line))
        from = {backwards ? m_lines.endNumber() - 1 : first, backwards ? -2 : -1};
    // Every line once, starting with the one of the current match, then around the history.
    for (qint64 step = 0; step <= count; ++step) {
        const qint64 offset = (from.line - first + (backwards ? -step : step) % count + count) % count;
        const qint64 number = first + offset;
        const QString text = lineText(number);
        qsizetype at = -1;
        if (backwards) {
            const qsizetype before = step == 0 ? from.column - 1 : text.size();
            // lastIndexOf() counts a negative start from the end of the text, so a current match
            // at column 0 must skip this line instead of finding a later match in it.
            if (step > 0 || before >= 0)
                at = before < 0 ? -1 : text.lastIndexOf(m_findText, before, Qt::CaseInsensitive);
        } else {
            at = text.indexOf(m_findText, step == 0 ? from.column + 1 : 0, Qt::CaseInsensitive);
        }
        if (at >= 0) {
            m_match = {number, at};
            m_matchLength = m_findText.size();
            showMatch();
            return true;
        }
    }
    m_matchLength = 0;
    m_findBar->setMatchNote(tr("No match"));
    return false;
}

void LineView::showMatch()
{
    m_findBar->setMatchNote(QString());
    const QList<PlacedLine> shown = placeShownLines();
    const bool onScreen = !shown.isEmpty() && m_match.line > shown.first().number && m_match.line < shown.last().number;
    if (!onScreen)
        scrollToLine(std::max(m_lines.firstNumber(), m_match.line - shownRows() / 3));
    viewport()->update();
}
