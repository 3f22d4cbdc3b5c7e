/*
 * Shows a small line view in a real window and checks it the way a user meets it: through appended
 * lines, keys, mouse events, the clipboard, the find bar and the accessibility interface. A helper
 * owns the view, and the tests let the event loop run until the view is up to date before they
 * read it. Two tests do without the helper: one compares glyphs laid out with different fonts, the
 * other compares scroll bar pictures pixel by pixel. The scroll bar rows share one style object,
 * so their order is part of the test.
 */
#include "ui/FindBar.h"
#include "ui/GrooveCachingStyle.h"
#include "ui/LineLayout.h"
#include "ui/LineView.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QGlyphRun>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTextLayout>
#include <QToolButton>
#include <memory>

namespace {
// A view on screen, small enough that a few dozen lines fill it.
class ShownView
{
public:
    // Limit and size are set before the window appears, so the first layout already uses them. The
    // link opener is replaced by one that records, which lets a test compare exactly which
    // addresses a click opened.
    explicit ShownView(qint64 maxLines = 100000, int width = 320, int height = 160)
    {
        m_view.setMaxLines(maxLines);
        m_view.resize(width, height);
        m_view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_view));
        m_view.setLinkOpener([this](const QUrl& url) { opened.append(url); });
    }

    // The arrow reaches the line view itself and the dot reaches this helper: `view->appendLine()`
    // adds one line, while `view.append()` adds numbered lines and waits for them.
    LineView* operator->() { return &m_view; }
    LineView& view() { return m_view; }
    void append(int count, const QByteArray& prefix = "line ")
    {
        for (int i = 0; i < count; ++i)
            m_view.appendLine(prefix + QByteArray::number(m_view.lines().endNumber()));
        // Runs the event loop until the view has caught up, once for the whole batch, so positions
        // read afterwards include the new lines.
        QTRY_VERIFY(m_view.isUpToDate());
    }
    // The points of the first row of the view whose character belongs to an address.
    QList<QUrl> linksAcrossFirstRow()
    {
        // Probes pixel by pixel at half the font height and merges neighbouring hits on the same
        // address. Plain text between hits is skipped, so the same address twice in a row on the
        // line would be listed once.
        QList<QUrl> links;
        const int y = m_view.fontMetrics().height() / 2;
        for (int x = 0; x < m_view.viewport()->width(); ++x) {
            const QUrl url = m_view.linkAt(QPoint(x, y));
            if (!url.isEmpty() && (links.isEmpty() || links.last() != url))
                links.append(url);
        }
        return links;
    }
    QPoint pointOnLink(const QUrl& url)
    {
        // Returns a point two pixels in from the first hit, clear of the edge of the character. If
        // the address is not on the first row, the result is the null point (0, 0).
        const int y = m_view.fontMetrics().height() / 2;
        for (int x = 0; x < m_view.viewport()->width(); ++x)
            if (m_view.linkAt(QPoint(x, y)) == url)
                return QPoint(x + 2, y);
        return {};
    }

    QList<QUrl> opened;

private:
    // Declared after `opened`, so it is destroyed first and its link opener never outlives the
    // list it writes to.
    LineView m_view;
};

// The areas of a widget painted while it lives.
class PaintedAreas : public QObject
{
public:
    explicit PaintedAreas(QWidget& widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The rectangle is the bounding box of what is being painted, so the number of entries is
        // the number of paint events and the heights tell how much was redrawn.
        if (event->type() == QEvent::Paint)
            areas.append(static_cast<QPaintEvent*>(event)->rect());
        // Returning false passes the event on; returning true would keep the widget from painting
        // at all.
        return false;
    }
    QList<QRect> areas;
};

// Needs a find bar with a child named "matchLabel"; the lookup result is used without a null
// check.
QString findNote(LineView& view)
{
    return view.findBar()->findChild<QLabel*>("matchLabel")->text();
}
} // namespace

// The line view on its own: a bounded history that keeps what the user reads in place, and
// what users expect of a chat view: selection and copy, links, search.
class TestLineView : public QObject
{
    Q_OBJECT

private slots:
    void droppingKeepsStylesOfWhatRemains();
    void scrolledUpStaysPutWhileLinesArrive();
    void followsTheEndAndKeysScroll();
    void selectionAcrossWrappedLinesIsCopied();
    void mouseDragSelectsAcrossLines();
    void linksOpenExactlyTheirAddress();
    void findMovesThroughMatches();
    void screenReadersGetTheShownText();
    // QTest calls a slot ending in `_data` first and then runs the slot of the same name once for
    // each row it added.
    void newLinesAtTheEndPaintOnlyTheirRows_data();
    void newLinesAtTheEndPaintOnlyTheirRows();
    void scriptsThatNeedShapingAreShaped_data();
    void scriptsThatNeedShapingAreShaped();
    void scrollBarLooksAsItsStyleDrawsIt_data();
    void scrollBarLooksAsItsStyleDrawsIt();

private:
    // One test object serves all rows, so a member keeps its cached groove from row to row. A
    // local style would start every row with an empty cache, and a stale picture could never show
    // up.
    std::unique_ptr<GrooveCachingStyle> m_barStyle;
};

// Appends 100 styled lines to a view limited to 32, then checks that each line kept still has its
// own text, colour and weight, though the lines before it are gone.
void TestLineView::droppingKeepsStylesOfWhatRemains()
{
    ShownView view(32);
    for (int i = 0; i < 100; ++i) {
        const QByteArray text = "<n" + QByteArray::number(i) + "> said " + QByteArray(i % 7, 'x');
        view->appendLine(text, {{1, int(QByteArray::number(i).size()) + 1, LineColour::Blue, i % 2 == 0, false}});
    }
    QTRY_VERIFY(view->isUpToDate());
    QVERIFY(view->lines().count() <= 32);
    // Dropping lines does not renumber the rest: the end number counts all lines ever appended,
    // while the first number moves up.
    QCOMPARE(view->lines().endNumber(), 100);
    for (qint64 number = view->lines().firstNumber(); number < 100; ++number) {
        const QString text = view->lineText(number);
        QVERIFY(text.startsWith(QStringLiteral("<n%1> said").arg(number)));
        // Lays the line out from the stored text and styles, so the check covers what would be
        // drawn and not just what is stored.
        const auto layout =
            layOutLine(text, view->lines().text(number), view->lines().styles(number), view->font(), 300, 16);
        QCOMPARE(layout->formats().size(), 1);
        const QTextLayout::FormatRange range = layout->formats().first();
        QCOMPARE(text.mid(range.start, range.length), QStringLiteral("n%1").arg(number));
        QCOMPARE(range.format.foreground().color(), QColor(0, 0, 255));
        QCOMPARE(range.format.fontWeight() == QFont::Bold, number % 2 == 0);
    }
    // Line breaks stand between lines and not after the last, so n lines give n - 1 of them.
    QCOMPARE(view->toPlainText().count(QLatin1Char('\n')), view->lines().count() - 1);
}

void TestLineView::scrolledUpStaysPutWhileLinesArrive()
{
    ShownView view(160);
    view.append(150);
    QVERIFY(view->followsEnd());
    view->scrollToLine(100);
    QCOMPARE(view->firstShownLine(), 100);
    QVERIFY(!view->followsEnd());
    auto* newLines = view->findChild<QToolButton*>("newLinesButton");
    QVERIFY(!newLines->isVisible());

    // Older lines are dropped above: what the user reads does not move.
    view.append(40);
    // 190 lines have arrived and at most 160 are kept, so at least numbers 0 to 29 are gone.
    QVERIFY(view->lines().firstNumber() > 0);
    QCOMPARE(view->firstShownLine(), 100);
    QCOMPARE(view->verticalScrollBar()->value(), 100 - view->lines().firstNumber());
    QVERIFY(newLines->isVisible());

    // Once the lines read are dropped too, the view shows the oldest line kept.
    view.append(200);
    QCOMPARE(view->firstShownLine(), view->lines().firstNumber());
    QVERIFY(!view->followsEnd());

    newLines->click();
    QVERIFY(view->followsEnd());
    QVERIFY(!newLines->isVisible());
    QCOMPARE(view->verticalScrollBar()->value(), view->verticalScrollBar()->maximum());
    view.append(5);
    QVERIFY(view->followsEnd());
    QVERIFY(view->firstShownLine() > view->lines().endNumber() - 20);
}

void TestLineView::followsTheEndAndKeysScroll()
{
    ShownView view;
    view.append(100);
    const qint64 atEnd = view->firstShownLine();
    QTest::keyClick(&view.view(), Qt::Key_PageUp);
    QVERIFY(!view->followsEnd());
    QVERIFY(view->firstShownLine() < atEnd);
    QTest::keyClick(&view.view(), Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(view->firstShownLine(), 0);
    QTest::keyClick(&view.view(), Qt::Key_Down);
    QCOMPARE(view->firstShownLine(), 1);
    QWheelEvent wheel(QPointF(10, 10), view->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
    QCOMPARE(view->firstShownLine(), 4);
    QTest::keyClick(&view.view(), Qt::Key_End, Qt::ControlModifier);
    QVERIFY(view->followsEnd());
    // No lines arrived in between, so the end is the same place as at the start.
    QCOMPARE(view->firstShownLine(), atEnd);
    // Scrolling down past the end follows again.
    QTest::keyClick(&view.view(), Qt::Key_PageUp);
    QTest::keyClick(&view.view(), Qt::Key_PageDown);
    // One page up needs one page down to return; the second press pushes beyond the end, so the
    // result does not hang on how exactly the pages match.
    QTest::keyClick(&view.view(), Qt::Key_PageDown);
    QVERIFY(view->followsEnd());
}

void TestLineView::selectionAcrossWrappedLinesIsCopied()
{
    // At 120 pixels wide the long line takes several rows. Those row breaks belong to the display
    // and must not turn up in the copied text.
    ShownView view(1000, 120, 200);
    const QByteArray longLine = "first words of a line far too long for so narrow a view, wrapped over rows";
    view->appendLine("short one");
    view->appendLine(longLine);
    view->appendLine("\xc3\xa9t\xc3\xa9 \xf0\x9f\x98\x80 third");
    view->appendLine("fourth");
    QTRY_VERIFY(view->isUpToDate());
    view->select({1, 6}, {2, 6});
    QVERIFY(view->hasSelection());
    view->copy();
    QCOMPARE(QApplication::clipboard()->text(),
             QString::fromUtf8(longLine.mid(6) + "\n\xc3\xa9t\xc3\xa9 \xf0\x9f\x98\x80"));
    // Backwards selections read the same.
    view->select({2, 6}, {1, 6});
    // Nothing has been copied since, so the clipboard still holds the forward selection to compare
    // with.
    QCOMPARE(view->selectedText(), QApplication::clipboard()->text());

    QTest::keyClick(&view.view(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&view.view(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), view->toPlainText());
    QCOMPARE(view->toPlainText().count(QLatin1Char('\n')), 3);
}

void TestLineView::mouseDragSelectsAcrossLines()
{
    ShownView view(1000, 200, 200);
    view.append(5, "some words on line ");
    QWidget* viewport = view->viewport();
    const int row = view->fontMetrics().lineSpacing();
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(5, row / 2));
    QMouseEvent move(QEvent::MouseMove, QPointF(60, row * 2 + row / 2), viewport->mapToGlobal(QPointF(60, row * 2.5)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(60, row * 2 + row / 2));
    const QStringList lines = view->selectedText().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], view->lineText(0));
    QCOMPARE(lines[1], view->lineText(1));
    QVERIFY(view->lineText(2).startsWith(lines[2]));
    QVERIFY(!lines[2].isEmpty());
    QVERIFY(view.opened.isEmpty());
}

void TestLineView::linksOpenExactlyTheirAddress()
{
    ShownView view(1000, 600, 100);
    // The comma and the exclamation mark that follow the addresses are not part of them, and the
    // ftp address is not offered as a link.
    view->appendLine("see http://example.org/a?b=1, ftp://no.pe and https://x.y/z!");
    QTRY_VERIFY(view->isUpToDate());
    const QList<QUrl> links = view.linksAcrossFirstRow();
    QCOMPARE(links, (QList<QUrl>{QUrl("http://example.org/a?b=1"), QUrl("https://x.y/z")}));

    const QPoint onLink = view.pointOnLink(links[1]);
    // With no button held this is a plain hover, which has to change the cursor without opening
    // anything.
    QMouseEvent hover(QEvent::MouseMove, onLink, view->viewport()->mapToGlobal(onLink), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &hover);
    QCOMPARE(view->viewport()->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, onLink);
    QCOMPARE(view.opened, QList<QUrl>{links[1]});

    // A click beside an address, or a drag that starts on one, opens nothing.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(3, onLink.y()));
    const QPoint onFirst = view.pointOnLink(links[0]);
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, onFirst);
    QMouseEvent drag(QEvent::MouseMove, onFirst + QPoint(40, 0), view->viewport()->mapToGlobal(onFirst + QPoint(40, 0)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &drag);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, onFirst + QPoint(40, 0));
    QCOMPARE(view.opened.size(), 1);
    // The press on the address began a selection instead, so text that is a link can still be
    // selected by dragging.
    QVERIFY(view->hasSelection());
}

void TestLineView::findMovesThroughMatches()
{
    ShownView view;
    for (int i = 0; i < 300; ++i)
        view->appendLine(i % 50 == 7 ? "an APPLE and an apple, line " + QByteArray::number(i)
                                     : "nothing here " + QByteArray::number(i));
    QTRY_VERIFY(view->isUpToDate());
    QVERIFY(view->followsEnd());
    view->scrollToLine(0);
    QTest::keyClick(&view.view(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(view->findBar()->isVisible());
    auto* edit = view->findBar()->findChild<QLineEdit*>("findEdit");
    QVERIFY(edit->hasFocus());
    // No Return is pressed: typing alone has to find the match. The letters arrive one by one, and
    // the growing text must still end on the first match and not have moved past it.
    QTest::keyClicks(edit, "apple");
    QCOMPARE(view->currentMatch(), (LineView::Position{7, 3}));
    QCOMPARE(view->currentMatchLength(), 5);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(view->currentMatch(), (LineView::Position{7, 16}));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(view->currentMatch(), (LineView::Position{57, 3}));
    QVERIFY(view->firstShownLine() <= 57);
    QVERIFY(view->firstShownLine() > 7);
    QTest::keyClick(edit, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(view->currentMatch(), (LineView::Position{7, 16}));
    QTest::keyClick(edit, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(edit, Qt::Key_Return, Qt::ShiftModifier);
    // Backwards from the first match wraps to the last one.
    QCOMPARE(view->currentMatch(), (LineView::Position{257, 16}));
    // Wrapping round leaves the note empty; it is text without any match that fills it.
    QCOMPARE(findNote(view.view()), QString());

    edit->setText("pear");
    QCOMPARE(view->currentMatchLength(), 0);
    QCOMPARE(findNote(view.view()), QString("No match"));
    QTest::keyClick(edit, Qt::Key_Escape);
    QVERIFY(!view->findBar()->isVisible());
    QVERIFY(view->hasFocus());
}

void TestLineView::screenReadersGetTheShownText()
{
    ShownView view(1000, 300, 100);
    view.append(30);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&view.view());
    QVERIFY(accessible);
    QAccessibleTextInterface* text = accessible->textInterface();
    QVERIFY(text);
    QVERIFY(accessible->state().readOnly);
    QVERIFY(accessible->state().multiLine);
    const QString shown = text->text(0, text->characterCount());
    QCOMPARE(shown, accessible->text(QAccessible::Value));
    QVERIFY(shown.endsWith(QStringLiteral("\nline 29")));
    const QStringList lines = shown.split(QLatin1Char('\n'));
    QCOMPARE(lines.first(), view->lineText(view->firstShownLine()));
    QVERIFY(lines.size() < 30);

    // Offset of the second shown line: the length of the first plus one for the line break. After
    // a first line of 7 characters it is 8, and the four characters from there read "line".
    const int second = int(lines.first().size()) + 1;
    text->setSelection(0, second, second + 4);
    QCOMPARE(view->selectedText(), QString("line"));
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(start, second);
    QCOMPARE(end, second + 4);
    QCOMPARE(text->cursorPosition(), second + 4);

    const QRect character = text->characterRect(second + 2);
    QVERIFY(!character.isEmpty());
    // Goes from an offset to a rectangle and back. The point lies one pixel inside the left edge,
    // so it belongs to this character and not to the one before or after.
    QCOMPARE(text->offsetAtPoint(QPoint(character.left() + 1, character.center().y())), second + 2);
    text->removeSelection(0);
    QVERIFY(!view->hasSelection());
}

void TestLineView::newLinesAtTheEndPaintOnlyTheirRows_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<QByteArray>("added");
    QTest::addColumn<bool>("wraps");
    // In a full view the old rows have to move up to make room; with two lines there is free space
    // below and nothing moves. The 60 letters without a space make a line that needs more than one
    // row.
    QTest::addRow("full view, one row") << 40 << QByteArray("short") << false;
    QTest::addRow("full view, wrapped line") << 40 << "long " + QByteArray(60, 'w') << true;
    QTest::addRow("view not yet full") << 2 << QByteArray("short") << false;
}

void TestLineView::newLinesAtTheEndPaintOnlyTheirRows()
{
    QFETCH(int, before);
    QFETCH(QByteArray, added);
    QFETCH(bool, wraps);
    ShownView view;
    view.append(before);
    // Lets paints still pending from the first lines finish, since they would otherwise be counted
    // as caused by the new one.
    QCoreApplication::processEvents();
    PaintedAreas painted(*view->viewport());
    view->appendLine(added);
    QTRY_VERIFY(view->isUpToDate());
    QTRY_VERIFY(!painted.areas.isEmpty());
    const int rowHeight = view->fontMetrics().lineSpacing();
    // Works out the expected number of rows with the font and width for this line, so the test
    // does not depend on the metrics of the installed font.
    const int rows = layOutLine(QString::fromUtf8(added), added, {}, LineFonts(view->font()).fontFor(added),
                                view->viewport()->width() - 8, rowHeight)
                         ->lineCount();
    QCOMPARE(rows > 1, wraps);
    QCOMPARE(painted.areas.size(), 1);
    // One paint exactly as high as the new rows means that the rest of the view was not drawn
    // again: a line of two rows may cost two row heights.
    QCOMPARE(painted.areas.first().height(), rows * rowHeight);
    // What the moved pixels and the new rows show on screen is what a whole paint draws.
    const auto onScreen = [&view] {
        QWidget* viewport = view->viewport();
        const QPoint origin = viewport->mapTo(viewport->window(), QPoint());
        // Reads the pixels that are on screen. Rendering the widget into an image would paint it
        // afresh and hide any mistake in the moved pixels.
        return viewport->screen()
            ->grabWindow(viewport->window()->winId(), origin.x(), origin.y(), viewport->width(), viewport->height())
            .toImage();
    };
    // Has to be taken before `repaint()`, which redraws the whole viewport at once and replaces
    // the moved pixels.
    const QImage moved = onScreen();
    view->viewport()->repaint();
    QCOMPARE(moved, onScreen());
}

void TestLineView::scriptsThatNeedShapingAreShaped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("shaped");
    QTest::addRow("ASCII") << QStringLiteral("<alice> hello everyone") << false;
    QTest::addRow("Latin-1 and Latin Extended")
        << QStringLiteral("<j\u00FCrgen> \u00E7a va, \u0142\u00F3d\u017A?") << false;
    // The letters take their joined forms; DejaVu Sans, which the tests install, has them.
    QTest::addRow("Arabic") << QStringLiteral("<omar> \u0645\u0631\u062D\u0628\u0627 \u0628\u0643\u0645") << true;
    // The accent is a character of its own that has to be placed over the "e", unlike the
    // ready-made accented letters in the Latin row.
    QTest::addRow("combining mark") << QStringLiteral("<bob> cafe\u0301") << true;
    // These letters neither join nor combine; the row fixes that the exemption from shaping does
    // not reach beyond Latin.
    QTest::addRow("Cyrillic") << QStringLiteral("<ivan> \u043F\u0440\u0438\u0432\u0435\u0442") << true;
}

// Latin lines are laid out without the shaping they can do without; other scripts are shaped.
void TestLineView::scriptsThatNeedShapingAreShaped()
{
    QFETCH(QString, text);
    QFETCH(bool, shaped);
    const QFont font(QStringLiteral("DejaVu Sans"));
    const LineFonts fonts(font);
    const QByteArray utf8 = text.toUtf8();
    // Collects the glyph numbers of all runs. The width of 2000 pixels keeps these short texts
    // from wrapping.
    const auto glyphsOf = [&](const QFont& layoutFont) {
        QList<quint32> glyphs;
        for (const QGlyphRun& run : layOutLine(text, utf8, {}, layoutFont, 2000, 20)->glyphRuns())
            glyphs += run.glyphIndexes();
        return glyphs;
    };
    // Whichever font is chosen, the glyphs must equal those of the unchanged font, so leaving out
    // shaping may not alter what is shown.
    QCOMPARE(glyphsOf(fonts.fontFor(utf8)), glyphsOf(font));
    QCOMPARE(!(fonts.fontFor(utf8).styleStrategy() & QFont::PreferNoShaping), shaped);
}

void TestLineView::scrollBarLooksAsItsStyleDrawsIt_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("active");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("dark");
    // The style flags travel as plain integers, because that is the type of the column, and are
    // turned back into flags when the option is filled.
    const int normal = QStyle::State_Enabled | QStyle::State_Active;
    const QSize tall(16, 300);
    // The rows run in order against one style, so that each finds the groove of the one before.
    QTest::addRow("at the top") << tall << 0 << 0 << normal << false;
    // Size, palette and state are as in the row before and just the slider has moved, so a kept
    // groove can be used again, with no trace of the old slider in it.
    QTest::addRow("slider moved") << tall << 500 << 0 << normal << false;
    QTest::addRow("at the end") << tall << 1000 << 0 << normal << false;
    QTest::addRow("slider hovered") << tall << 1000 << int(QStyle::SC_ScrollBarSlider)
                                    << (normal | QStyle::State_MouseOver) << false;
    QTest::addRow("page hovered") << tall << 1000 << int(QStyle::SC_ScrollBarSubPage)
                                  << (normal | QStyle::State_MouseOver) << false;
    QTest::addRow("slider pressed") << tall << 700 << int(QStyle::SC_ScrollBarSlider) << (normal | QStyle::State_Sunken)
                                    << false;
    QTest::addRow("taller") << QSize(16, 500) << 700 << 0 << normal << false;
    // Same size and value as the row before, with other colours: a groove remembered by size alone
    // would come out light.
    QTest::addRow("dark palette") << QSize(16, 500) << 700 << 0 << normal << true;
    QTest::addRow("window inactive") << QSize(16, 500) << 300 << 0 << int(QStyle::State_Enabled) << true;
    QTest::addRow("disabled") << QSize(16, 500) << 300 << 0 << 0 << false;
    QTest::addRow("horizontal") << QSize(300, 16) << 300 << 0 << (normal | QStyle::State_Horizontal) << false;
    // Repeats the first row after the size, palette, state and orientation have all changed, so a
    // picture left from any of those rows would show.
    QTest::addRow("back at the top") << tall << 0 << 0 << normal << false;
}

// The view's scroll bar keeps its groove's picture; what it paints is what its style paints.
void TestLineView::scrollBarLooksAsItsStyleDrawsIt()
{
    QFETCH(QSize, size);
    QFETCH(int, value);
    QFETCH(int, active);
    QFETCH(int, state);
    QFETCH(bool, dark);
    if (QApplication::style()->name() != QLatin1String("fusion"))
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("fusion")));
    if (!m_barStyle)
        m_barStyle = std::make_unique<GrooveCachingStyle>();
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("fusion")));

    QStyleOptionSlider option;
    option.rect = QRect(QPoint(), size);
    option.palette = fusion->standardPalette();
    if (dark) {
        option.palette.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
        option.palette.setColor(QPalette::Button, QColor(0x40, 0x40, 0x40));
        option.palette.setColor(QPalette::WindowText, Qt::white);
    }
    option.state = QStyle::State(state);
    option.orientation = (state & QStyle::State_Horizontal) ? Qt::Horizontal : Qt::Vertical;
    option.minimum = 0;
    option.maximum = 1000;
    option.pageStep = 100;
    option.singleStep = 1;
    option.sliderPosition = value;
    // Position and value are equal, as on a bar that is not being dragged.
    option.sliderValue = value;
    option.subControls = QStyle::SC_All;
    // All parts are drawn; this marks the one under the mouse or pressed, and 0 marks none.
    option.activeSubControls = QStyle::SubControls(active);
    const auto painted = [&option](const QStyle& style) {
        QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
        // A new image has undefined contents. Filling it makes pixels the style leaves alone equal
        // in both pictures, and the loud colour makes them easy to spot.
        image.fill(Qt::magenta);
        QPainter painter(&image);
        style.drawComplexControl(QStyle::CC_ScrollBar, &option, &painter);
        return image;
    };
    QCOMPARE(painted(*m_barStyle), painted(*fusion));
}

// The test class is declared in a source file, so the code moc generates for it has to be included
// here at the end.
QTEST_MAIN(TestLineView)
#include "tst_lineview.moc"
