#pragma once

#include "core/WebLinks.h"
#include "session/LineHistory.h"
#include "ui/LineLayout.h"

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QString>
#include <QTextLayout>
#include <QUrl>
#include <algorithm>
#include <functional>
#include <memory>
#include <unordered_map>

class QToolButton;
class FindBar;
class QTimer;

// A read-only view of many lines, built for floods and long sessions: lines are kept compactly
// in a bounded history, wrapped to the view's width, and laid out only while they are on
// screen. At the end it follows new lines; scrolled up, what the user reads stays put and a
// button offers the new lines below; a new line at the end moves what is painted and paints
// only its own rows. Text can be selected and copied, http and https addresses open in the
// desktop's browser, and Ctrl+F searches the history. The colours of the lines' meanings are the
// dark theme's on a dark background (QPalette::Base), and each line can show its arrival time.
class LineView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    // A place in the history: a line's number and a UTF-16 position in its text.
    struct Position
    {
        qint64 line = 0;
        qsizetype column = 0;

        bool operator==(const Position& other) const { return line == other.line && column == other.column; }
        bool operator!=(const Position& other) const { return !(*this == other); }
        bool operator<(const Position& other) const
        {
            return line < other.line || (line == other.line && column < other.column);
        }
    };

    explicit LineView(QWidget* parent = nullptr);
    ~LineView() override;

    // Older lines go, a block at a time, once the view holds more lines than this, or more bytes.
    void setMaxLines(qint64 maxLines);
    void setMaxBytes(qint64 maxBytes);
    // `arrival` is in seconds since 1970; now when it is negative.
    void appendLine(QByteArrayView text, const QList<LineStyle>& styles = {}, qint64 arrival = -1);
    const LineHistory& lines() const { return m_lines; }
    // Empty for a line not held.
    QString lineText(qint64 number) const;
    // The lines held, with a line break between two lines.
    QString toPlainText() const;

    // Shows each line's arrival time before it in this format of QTime ("HH:mm"); none when empty.
    void setTimeFormat(const QString& format);
    QString timeFormat() const { return m_timeFormat; }
    // The time shown before a line; empty while times are not shown.
    QString timeText(qint64 number) const;
    // Colours the nick of chat and action lines by a hash of it; `ownNick` keeps its line's colour.
    void setNickColours(bool colourNicks);
    void setOwnNick(const QByteArray& ownNick);

    bool followsEnd() const { return m_followsEnd; }
    // False while new lines wait for the view to catch up (at most a frame's time).
    bool isUpToDate() const;
    void scrollToEnd();
    // Scrolls so that `line` is the first one shown (the end, when it is among the last lines).
    void scrollToLine(qint64 line);
    // The number of the first line shown, at least partly.
    qint64 firstShownLine();

    // The lines on screen, joined by line breaks, and where in that text a place of the history
    // is (clamped to it) and the reverse: what screen readers are given.
    QString shownText();
    int shownOffsetOf(Position position);
    Position shownPositionAt(int offset);
    // The area of the viewport a character covers; empty when it is not on screen.
    QRect characterArea(Position position);
    // The place nearest to a point of the viewport.
    Position positionNearest(const QPoint& point);

    bool hasSelection() const { return m_selectionAnchor != m_selectionEnd; }
    QString selectedText() const;
    // The selection's two ends, in order.
    Position selectionStart() const { return std::min(m_selectionAnchor, m_selectionEnd); }
    Position selectionEnd() const { return std::max(m_selectionAnchor, m_selectionEnd); }
    void select(Position from, Position to);
    void selectAll();
    void copy() const;

    // Opens an address the user clicked; the desktop's browser unless replaced (tests).
    void setLinkOpener(std::function<void(const QUrl&)> opener) { m_openLink = std::move(opener); }
    // The address under a point of the viewport, or an empty one.
    QUrl linkAt(const QPoint& point);

    FindBar* findBar() const { return m_findBar; }
    void openFindBar();
    // Moves to the next (or previous) match of the find bar's text, case-insensitively, from the
    // current match; wraps around. False when the history has no match.
    bool findNext(bool backwards = false);
    // The match the find bar moved to: its start, and its length (0: none).
    Position currentMatch() const { return m_match; }
    qsizetype currentMatchLength() const { return m_matchLength; }

signals:
    void selectionChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Room between the text and the view's left and right edges.
    static constexpr int TextMargin = 4;
    // Where the text of the lines starts, after the times.
    int textLeft() const { return TextMargin + m_timeWidth; }

    struct LaidOutLine
    {
        std::unique_ptr<QTextLayout> layout;
        int rows = 1;
        QList<TextSpan> links;
    };
    // A line on screen: its number, the top of its first row in the viewport, and its layout.
    struct PlacedLine
    {
        qint64 number = 0;
        int top = 0;
        LaidOutLine* laidOut = nullptr;
    };
    // The first line shown and how many of its rows are above the view.
    struct Anchor
    {
        qint64 line = 0;
        int hiddenRows = 0;
    };

    LaidOutLine& laidOut(qint64 number);
    void forgetLayouts();
    void keepOnlyLayoutsOf(qint64 firstShown, qint64 endShown);
    QList<PlacedLine> placeShownLines();
    // Where the view starts when it shows the end; `fits` when every line fits in the view.
    Anchor endAnchor(bool& fits);
    Anchor currentAnchor();
    void setAnchor(Anchor anchor);
    // Moves the view by rows, up when negative.
    void scrollByRows(int rows);
    int rowHeight() const { return m_rowHeight; }
    int shownRows() const;
    void scheduleRefresh();
    // Lays every line out afresh: the font, the colours or the room for the text changed.
    void relayOut();
    // Moves what is painted up by the rows of the lines added since, so that only they are
    // painted; false when the view has to be painted whole.
    bool scrollForNewLines();
    // Brings the scroll bar, the new-lines button and screen readers up to date with the lines.
    void catchUp();
    void refresh();
    void updateScrollBar();
    void placeOverlays();
    void updateNewLinesButton();
    // Tells screen readers of the lines that came since the last time, when the view follows them.
    void announceNewLines();

    // Selection and find matches painted over a line.
    QList<QTextLayout::FormatRange> highlightsOf(qint64 number, const LaidOutLine& line) const;
    // The place nearest to a point of the viewport; `character`, when asked, is the character
    // under the point, or -1 when the point is beside the text.
    bool positionAt(const QPoint& point, Position& position, qsizetype* character = nullptr);
    void extendSelection(Position to);
    void selectWordAt(Position position);
    void copyToSelectionClipboard() const;
    Position startOfHistory() const;
    Position endOfHistory() const;
    void keepSelectionInHistory();

    void findTextChanged();
    void closeFindBar();
    void showMatch();

    // What the viewport shows as of its last paint or scroll, when it followed the end: whether
    // the last line sat on the bottom edge (else every line fitted, from the top), the lines
    // shown, and the top of the row below the last one.
    struct PaintedEnd
    {
        bool valid = false;
        bool bottomAligned = false;
        qint64 first = 0;
        qint64 end = 0;
        int nextTop = 0;
    };

    LineHistory m_lines;
    std::unordered_map<qint64, LaidOutLine> m_layouts;
    LineLook m_look;
    LineFonts m_fonts;
    QString m_timeFormat;
    int m_timeWidth = 0;
    PaintedEnd m_painted;
    int m_rowHeight = 16;
    int m_layoutWidth = 0;
    bool m_followsEnd = true;
    Anchor m_anchor;
    QTimer* m_refreshTimer = nullptr;
    QElapsedTimer m_sinceRefresh;
    bool m_settingScrollBar = false;
    qint64 m_unseenLines = 0;
    QToolButton* m_newLinesButton = nullptr;
    qint64 m_announcedEnd = 0;

    Position m_selectionAnchor;
    Position m_selectionEnd;
    bool m_selecting = false;
    QUrl m_pressedLink;
    std::function<void(const QUrl&)> m_openLink;

    FindBar* m_findBar = nullptr;
    QString m_findText;
    Position m_match;
    qsizetype m_matchLength = 0;
};
