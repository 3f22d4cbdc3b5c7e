/*
 * Shows a bounded history of lines, laying out only those that the screen or the scroll position
 * needs. appendLine stores a line and starts a timer; refresh then updates the scroll bar and the
 * button through catchUp, and either scrolls the painted pixels or asks for a whole repaint.
 * paintEvent places the lines, draws them and records in m_painted what it showed, which
 * scrollForNewLines needs the next time. The position is m_followsEnd alone at the end, and
 * m_anchor when scrolled up. Layouts depend on the width, font and colours, so a change of these
 * has to go through forgetLayouts.
 */
#include "ui/LineView.h"

#include "ui/FindBar.h"
#include "ui/GrooveCachingStyle.h"
#include "ui/LineLayout.h"
#include "ui/LineViewAccessible.h"
#include "ui/ThemeColours.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <ctime>

namespace {
// Layouts kept at most, whatever is on screen: a guard against a very tall view of short lines.
constexpr size_t MaxLayoutsKept = 2000;
// The shortest time between two catch-ups of the view with new lines.
constexpr qint64 RefreshIntervalMs = 20;
} // namespace

LineView::LineView(QWidget* parent)
    : QAbstractScrollArea(parent), m_openLink([](const QUrl& url) { QDesktopServices::openUrl(url); })
{
    LineViewAccessible::install();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GrooveCachingStyle::applyTo(*verticalScrollBar());
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setCursor(Qt::IBeamCursor);
    m_rowHeight = std::max(1, fontMetrics().lineSpacing());
    m_look.dark = isDarkBackground(palette().color(QPalette::Base));
    m_fonts = LineFonts(font());

    // Single shot: scheduleRefresh starts it for the first line that waits, and lines that come
    // before it fires share that one refresh.
    m_refreshTimer = new QTimer(this);
    m_refreshTimer->setSingleShot(true);
    connect(m_refreshTimer, &QTimer::timeout, this, &LineView::refresh);

    m_newLinesButton = new QToolButton(this);
    m_newLinesButton->setObjectName(QStringLiteral("newLinesButton"));
    m_newLinesButton->setText(tr("New lines below"));
    m_newLinesButton->setArrowType(Qt::DownArrow);
    m_newLinesButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_newLinesButton->setCursor(Qt::ArrowCursor);
    m_newLinesButton->hide();
    connect(m_newLinesButton, &QToolButton::clicked, this, &LineView::scrollToEnd);

    m_findBar = new FindBar(this);
    m_findBar->hide();
    connect(m_findBar, &FindBar::textChanged, this, &LineView::findTextChanged);
    connect(m_findBar, &FindBar::nextRequested, this, [this] { findNext(false); });
    connect(m_findBar, &FindBar::previousRequested, this, [this] { findNext(true); });
    connect(m_findBar, &FindBar::closeRequested, this, &LineView::closeFindBar);
}

LineView::~LineView() = default;

void LineView::setMaxLines(qint64 maxLines)
{
    m_lines.setMaxLines(maxLines);
}

void LineView::setMaxBytes(qint64 maxBytes)
{
    m_lines.setMaxBytes(maxBytes);
}

void LineView::appendLine(QByteArrayView text, const QList<LineStyle>& styles, qint64 arrival)
{
    const qint64 firstBefore = m_lines.firstNumber();
    // time() reads the kernel's clock without a system call, and costs a fraction of
    // QDateTime::currentSecsSinceEpoch(), which a flood would pay on every line.
    m_lines.append(text, styles, arrival < 0 ? qint64(std::time(nullptr)) : arrival);
    // Counted only while scrolled up; the count decides whether the new-lines button shows, and
    // reaching the end sets it back to 0.
    if (!m_followsEnd)
        ++m_unseenLines;
    // Appending may have dropped old lines, so every place kept by line number has to be moved or
    // given up.
    if (m_lines.firstNumber() != firstBefore) {
        // What the user reads moves only when it was itself dropped.
        if (m_anchor.line < m_lines.firstNumber())
            m_anchor = {m_lines.firstNumber(), 0};
        keepSelectionInHistory();
        // A length of 0 means no match, so m_match itself can keep its old line number.
        if (!m_lines.contains(m_match.line))
            m_matchLength = 0;
    }
    scheduleRefresh();
}

QString LineView::lineText(qint64 number) const
{
    if (!m_lines.contains(number))
        return QString();
    return QString::fromUtf8(m_lines.text(number));
}

QString LineView::toPlainText() const
{
    QString text;
    for (qint64 number = m_lines.firstNumber(); number < m_lines.endNumber(); ++number) {
        // The break goes before each line but the first, so the text does not end in one.
        if (number > m_lines.firstNumber())
            text += QLatin1Char('\n');
        text += lineText(number);
    }
    return text;
}

void LineView::setTimeFormat(const QString& format)
{
    if (format == m_timeFormat)
        return;
    m_timeFormat = format;
    relayOut();
}

QString LineView::timeText(qint64 number) const
{
    if (m_timeFormat.isEmpty() || !m_lines.contains(number))
        return QString();
    // The arrival is stored in seconds since 1970 and shown in local time.
    return QDateTime::fromSecsSinceEpoch(m_lines.arrival(number)).toString(m_timeFormat);
}

void LineView::setNickColours(bool colourNicks)
{
    if (colourNicks == m_look.nickColours)
        return;
    m_look.nickColours = colourNicks;
    relayOut();
}

void LineView::setOwnNick(const QByteArray& ownNick)
{
    if (ownNick == m_look.ownNick)
        return;
    m_look.ownNick = ownNick;
    // Without nick colours the own nick changes nothing on screen; it is stored and takes effect
    // when setNickColours turns them on.
    if (m_look.nickColours)
        relayOut();
}

// The order matters: the row height, fonts, look and time width are inputs of the layouts, and
// forgetLayouts computes the text width from the time width. The refresh comes last because it
// lays lines out again.
void LineView::relayOut()
{
    m_rowHeight = std::max(1, fontMetrics().lineSpacing());
    m_fonts = LineFonts(font());
    m_look.dark = isDarkBackground(palette().color(QPalette::Base));
    // The widest time the format gives, and a space after it.
    m_timeWidth = m_timeFormat.isEmpty()
                      ? 0
                      : fontMetrics().horizontalAdvance(QTime(23, 58, 58).toString(m_timeFormat) + QLatin1Char(' '));
    forgetLayouts();
    refresh();
}

bool LineView::isUpToDate() const
{
    return !m_refreshTimer->isActive();
}

void LineView::scrollToEnd()
{
    m_followsEnd = true;
    m_unseenLines = 0;
    refresh();
}

void LineView::scrollToLine(qint64 line)
{
    // The inner maximum keeps the upper bound from falling below the lower one when the history is
    // empty, which std::clamp does not allow.
    setAnchor({std::clamp(line, m_lines.firstNumber(), std::max(m_lines.firstNumber(), m_lines.endNumber() - 1)), 0});
}

qint64 LineView::firstShownLine()
{
    const QList<PlacedLine> shown = placeShownLines();
    return shown.isEmpty() ? m_lines.firstNumber() : shown.first().number;
}

// Returns the cached layout of a line or makes it. The reference survives later insertions into
// the map, but not the removal of its entry, so it is for use at once and not for keeping.
LineView::LaidOutLine& LineView::laidOut(qint64 number)
{
    const auto found = m_layouts.find(number);
    if (found != m_layouts.end())
        return found->second;
    // A full cache is emptied whole; the lines still needed are laid out again when next asked
    // for.
    if (m_layouts.size() >= MaxLayoutsKept)
        m_layouts.clear();
    const QString text = lineText(number);
    LaidOutLine line;
    line.layout = layOutLine(text, m_lines.text(number), m_lines.styles(number), m_fonts.fontFor(m_lines.text(number)),
                             m_layoutWidth, m_rowHeight, m_look);
    // A line takes at least one row, so the loops that add up rows always advance.
    line.rows = std::max(1, line.layout->lineCount());
    line.links = findWebLinks(text);
    return m_layouts.emplace(number, std::move(line)).first->second;
}

void LineView::forgetLayouts()
{
    m_layouts.clear();
    m_painted.valid = false;
    // A viewport 400 wide with times 40 wide leaves 400 - 8 - 40 = 352 for the text. The minimum
    // of 1 also marks the width as set, since 0 means not yet computed.
    m_layoutWidth = std::max(1, viewport()->width() - 2 * TextMargin - m_timeWidth);
}

// Besides the lines on screen it keeps those of the last page: endAnchor needs their rows at each
// paint and refresh, even when the user reads far above.
void LineView::keepOnlyLayoutsOf(qint64 firstShown, qint64 endShown)
{
    bool fits = false;
    // This may add layouts to the map, so it has to come before the loop that holds an iterator.
    const qint64 endPage = m_followsEnd ? firstShown : endAnchor(fits).line;
    for (auto it = m_layouts.begin(); it != m_layouts.end();) {
        const bool shown = it->first >= firstShown && it->first < endShown;
        if (shown || it->first >= endPage)
            ++it;
        else
            it = m_layouts.erase(it);
    }
}

int LineView::shownRows() const
{
    // Counts whole rows only: 100 pixels at 16 a row give 6. A view lower than one row still
    // counts as one.
    return std::max(1, viewport()->height() / m_rowHeight);
}

// Walks back from the last line until the rows fill the view, so the cost depends on the view's
// height and not on the history. With 10 rows wanted and last lines of 5, 4 and 3 rows counted
// backwards, the sum reaches 12 at the third, which is returned with 2 rows hidden. If the lines
// run out first, everything fits and the view starts at the first line.
LineView::Anchor LineView::endAnchor(bool& fits)
{
    const int wanted = shownRows();
    int rows = 0;
    for (qint64 number = m_lines.endNumber() - 1; number >= m_lines.firstNumber(); --number) {
        rows += laidOut(number).rows;
        if (rows >= wanted) {
            fits = false;
            return {number, rows - wanted};
        }
    }
    fits = true;
    return {m_lines.firstNumber(), 0};
}

LineView::Anchor LineView::currentAnchor()
{
    // While the view follows the end m_anchor is not kept up to date, so the place is worked out
    // from the last lines.
    if (!m_followsEnd)
        return m_anchor;
    bool fits = false;
    return endAnchor(fits);
}

// A place at or past the end's own turns into following the end, so scrolling down far enough
// resumes it; any other place stops it. When all lines fit there is nowhere to scroll, and the
// view follows.
void LineView::setAnchor(Anchor anchor)
{
    bool fits = false;
    const Anchor end = endAnchor(fits);
    const bool atEnd =
        fits || anchor.line > end.line || (anchor.line == end.line && anchor.hiddenRows >= end.hiddenRows);
    m_followsEnd = atEnd;
    if (atEnd)
        m_unseenLines = 0;
    else
        m_anchor = anchor;
    refresh();
}

void LineView::scrollByRows(int rows)
{
    Anchor anchor = currentAnchor();
    // Going up from the top of a line enters the one above at its last row: if that has 3 rows, 2
    // of them are hidden. It stops at the first line held.
    for (; rows < 0; ++rows) {
        if (anchor.hiddenRows > 0)
            --anchor.hiddenRows;
        else if (anchor.line > m_lines.firstNumber())
            anchor = {anchor.line - 1, laidOut(anchor.line - 1).rows - 1};
        else
            break;
    }
    // This may step one past the last line; setAnchor takes that as the end.
    for (; rows > 0 && anchor.line < m_lines.endNumber(); --rows)
        if (++anchor.hiddenRows >= laidOut(anchor.line).rows)
            anchor = {anchor.line + 1, 0};
    setAnchor(anchor);
}

QList<LineView::PlacedLine> LineView::placeShownLines()
{
    QList<PlacedLine> placed;
    // Before the first forgetLayouts the width is 0 and nothing can be wrapped.
    if (m_lines.count() == 0 || m_layoutWidth <= 0)
        return placed;
    const int height = viewport()->height();
    // Scrolled up, the view starts at its anchor; only the end's place needs the last lines.
    bool fits = false;
    const Anchor anchor = m_followsEnd ? endAnchor(fits) : m_anchor;
    // Filled from the bottom up, so a height that is no multiple of the row height cuts a row at
    // the top, not the newest one. With 100 pixels and rows of 16, a last line of one row gets its
    // top at 84.
    if (m_followsEnd && !fits) {
        // The last line's last row sits on the view's bottom edge.
        int top = height;
        for (qint64 number = m_lines.endNumber() - 1; number >= m_lines.firstNumber() && top > 0; --number) {
            LaidOutLine& line = laidOut(number);
            top -= line.rows * m_rowHeight;
            placed.prepend({number, top, &line});
        }
        return placed;
    }
    // Hidden rows put the first line's top above the viewport: 2 rows of 16 give -32. This also
    // serves the end when every line fits, starting at 0.
    int top = -anchor.hiddenRows * m_rowHeight;
    for (qint64 number = anchor.line; number < m_lines.endNumber() && top < height; ++number) {
        LaidOutLine& line = laidOut(number);
        placed.append({number, top, &line});
        top += line.rows * m_rowHeight;
    }
    return placed;
}

void LineView::paintEvent(QPaintEvent* event)
{
    // An active timer means lines not yet taken in. Catching up here stops it, so the scroll bar
    // and the painted lines agree.
    if (m_refreshTimer->isActive()) {
        catchUp();
        // Lines came since the last paint: what this paint leaves out moved too.
        if (event->rect() != viewport()->rect())
            viewport()->update();
    }
    QPainter painter(viewport());
    const QColor textColour = palette().color(QPalette::Text);
    const QColor timeColour = themeColour(ColourMeaning::Time, m_look.dark);
    const int ascent = fontMetrics().ascent();
    const QList<PlacedLine> shown = placeShownLines();
    for (const PlacedLine& line : shown) {
        const QRect area(0, line.top, viewport()->width(), line.laidOut->rows * m_rowHeight);
        // After a scroll the event covers just the uncovered rows, and the lines outside them are
        // not drawn again.
        if (!area.intersects(event->rect()))
            continue;
        if (m_timeWidth > 0) {
            painter.setPen(timeColour);
            painter.drawText(QPoint(TextMargin, line.top + ascent), timeText(line.number));
        }
        painter.setPen(textColour);
        line.laidOut->layout->draw(&painter, QPointF(textLeft(), line.top), highlightsOf(line.number, *line.laidOut),
                                   event->rect());
    }
    bool fits = false;
    endAnchor(fits);
    // Records the state that scrollForNewLines compares with. It is valid only when following the
    // end, since new lines move nothing on screen when scrolled up.
    m_painted = {m_followsEnd, m_followsEnd && !fits, m_lines.firstNumber(), m_lines.endNumber(),
                 shown.isEmpty() ? 0 : shown.last().top + shown.last().laidOut->rows * m_rowHeight};
    if (!shown.isEmpty())
        keepOnlyLayoutsOf(shown.first().number, shown.last().number + 1);
}

bool LineView::scrollForNewLines()
{
    // The painted state has to be one the new lines can be added to: still following, visible, and
    // ending no later than the history does.
    if (!m_painted.valid || !m_followsEnd || !isVisible() || m_painted.end > m_lines.endNumber())
        return false;
    bool fits = false;
    endAnchor(fits);
    const QRect area = viewport()->rect();
    // The view was full and still is. New lines of 1 and 3 rows at 16 pixels move the picture up
    // by 64; lines dropped at the start of the history do not matter here.
    if (m_painted.bottomAligned && !fits) {
        int rows = 0;
        for (qint64 number = m_painted.end; number < m_lines.endNumber() && rows * m_rowHeight < area.height();
             ++number)
            rows += laidOut(number).rows;
        // Nothing painted would remain in view, so a whole repaint is asked for.
        if (rows * m_rowHeight >= area.height())
            return false;
        // The toolkit moves the pixels and paints the rows it uncovered.
        viewport()->scroll(0, -rows * m_rowHeight);
    } else if (!m_painted.bottomAligned && fits && m_painted.first == m_lines.firstNumber()) {
        // All lines still fit, so nothing moves and only the new rows below nextTop need paint.
        // The first line must be the same, since a dropped one would shift all the others.
        int rows = 0;
        for (qint64 number = m_painted.end; number < m_lines.endNumber(); ++number)
            rows += laidOut(number).rows;
        viewport()->update(QRect(0, m_painted.nextTop, area.width(), rows * m_rowHeight));
        m_painted.nextTop += rows * m_rowHeight;
    } else {
        // The view has just gone from fitting to full, or lost its first line, so what is painted
        // is in the wrong place.
        return false;
    }
    // The next call counts from here, even if no paint comes between.
    m_painted.end = m_lines.endNumber();
    return true;
}

void LineView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Only a change of width wraps the lines anew; a change of height keeps the layouts but still
    // makes the painted state useless, as the bottom edge moved.
    if (viewport()->width() - 2 * TextMargin - m_timeWidth != m_layoutWidth)
        forgetLayouts();
    m_painted.valid = false;
    placeOverlays();
    refresh();
}

void LineView::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    m_painted.valid = false;
    refresh();
}

void LineView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange)
        relayOut();
}

void LineView::scrollContentsBy(int, int)
{
    // updateScrollBar is setting the bar from the anchor; taking its value back would lose the
    // anchor's hidden rows.
    if (m_settingScrollBar)
        return;
    const QScrollBar* bar = verticalScrollBar();
    if (bar->value() >= bar->maximum())
        scrollToEnd();
    else
        setAnchor({m_lines.firstNumber() + bar->value(), 0});
}

void LineView::scheduleRefresh()
{
    if (m_refreshTimer->isActive())
        return;
    // During a flood the view catches up at most once a frame: laying out and painting after
    // every arrival would cost more than the arrivals themselves.
    const qint64 sinceLast = m_sinceRefresh.isValid() ? m_sinceRefresh.elapsed() : RefreshIntervalMs;
    // With the last refresh 5 ms ago it waits 15 more; after 20 ms or longer, or before the first
    // one, it waits 0 and runs once control returns to the event loop.
    m_refreshTimer->start(int(std::max<qint64>(0, RefreshIntervalMs - sinceLast)));
}

void LineView::catchUp()
{
    // Stopped even for a hidden view, where showEvent does the work later.
    m_refreshTimer->stop();
    m_sinceRefresh.start();
    // A hidden view lays nothing out; it catches up when shown.
    if (!isVisible())
        return;
    // Has to come before the scroll bar's update, which already lays out the last lines at this
    // width.
    if (m_layoutWidth <= 0)
        forgetLayouts();
    updateScrollBar();
    updateNewLinesButton();
    announceNewLines();
}

// Catching up comes first, because scrolling the pixels relies on a layout width that is set and
// on a current position.
void LineView::refresh()
{
    catchUp();
    if (!scrollForNewLines())
        viewport()->update();
}

void LineView::updateScrollBar()
{
    bool fits = false;
    const Anchor end = endAnchor(fits);
    const qint64 first = m_lines.firstNumber();
    // The range ends at the line the last page starts with: a first line of 100 and a last page
    // from 140 give 0 to 40. It is 0 when all lines fit.
    const int maximum = fits ? 0 : int(end.line - first);
    const int value = m_followsEnd ? maximum : int(std::min(m_anchor.line, end.line) - first);
    QScrollBar* bar = verticalScrollBar();
    // Set before the range, because changing the range can change the value too and so reach
    // scrollContentsBy.
    m_settingScrollBar = true;
    bar->setRange(0, maximum);
    bar->setPageStep(shownRows());
    bar->setSingleStep(1);
    bar->setValue(value);
    m_settingScrollBar = false;
}

void LineView::placeOverlays()
{
    const QRect area = viewport()->geometry();
    const QSize button = m_newLinesButton->sizeHint();
    m_newLinesButton->setGeometry(area.x() + (area.width() - button.width()) / 2, area.bottom() - button.height() - 4,
                                  button.width(), button.height());
    const QSize bar = m_findBar->sizeHint();
    // Half the view's width, but no less than the bar's hint and no more than the view: 800 with a
    // hint of 300 gives 400, and 250 gives 250.
    const int barWidth = std::min(area.width(), std::max(bar.width(), area.width() / 2));
    // QRect::right() is the last pixel inside, so the 1 brings the bar's right edge level with the
    // viewport's.
    m_findBar->setGeometry(area.right() - barWidth + 1, area.y(), barWidth, bar.height());
}

void LineView::updateNewLinesButton()
{
    const bool wanted = !m_followsEnd && m_unseenLines > 0;
    if (wanted == m_newLinesButton->isVisible())
        return;
    if (wanted) {
        // Placed anew each time it appears.
        placeOverlays();
        m_newLinesButton->show();
        m_newLinesButton->raise();
    } else {
        m_newLinesButton->hide();
    }
}
