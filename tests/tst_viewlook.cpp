/*
 * Checks how the text views are coloured, stamped with times, copied from and zoomed, from the
 * colour functions alone up to a whole program window. The table-driven colour tests compare
 * values directly; the painting tests grab a view and look for pixels close to an expected colour,
 * so they wait until the view is up to date before they grab. Changes of look go through ViewLook,
 * which also writes them to the settings, where the tests read them back. The theme reaches the
 * application's palette, which outlives a single test, so the tests that change it put the default
 * look back when they finish.
 */
#include "core/MemorySettingsStorage.h"
#include "core/SettingsFile.h"
#include "session/DisplayRules.h"
#include "session/LineStyle.h"
#include "support/DialogTesting.h"
#include "support/ProgramFixture.h"
#include "ui/LineLayout.h"
#include "ui/LineView.h"
#include "ui/MainWindow.h"
#include "ui/OptionsDialog.h"
#include "ui/ThemeColours.h"
#include "ui/ViewLook.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFontDatabase>
#include <QListView>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTextLayout>
#include <QVBoxLayout>
#include <memory>

namespace {
// A window with one view, its look kept in a settings file in memory.
class LookedView
{
public:
    // The look is built after the layout holds the view, and the view is added to the look before
    // the window is shown, so the first painting already has the look's colours and font.
    LookedView() : settings(std::make_unique<MemorySettingsStorage>())
    {
        // The layout and the view are children of `window`, which deletes them; neither is deleted
        // by hand.
        auto* layout = new QVBoxLayout(&window);
        view = new LineView(&window);
        layout->addWidget(view);
        look = std::make_unique<ViewLook>(settings, &window);
        look->addView(view);
        look->addZoomKeys(window);
        window.resize(400, 200);
        window.show();
        window.activateWindow();
        // A widget gets the keyboard focus only in an active window, and the zoom test clicks keys
        // on the focused view.
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    // The next test starts from the desktop's palette again.
    ~LookedView() { look->change(ViewLookSettings()); }

    // Goes the way BotTab::displayLine goes: plan the line, merge the plan's ranges into styled
    // runs, append. "me" stands for the user's own nick, so a line from "bob" counts as somebody
    // else's. `arrival` is in seconds since the epoch, as localTime() gives it; tests that show no
    // times leave it at -1.
    void append(const QByteArray& line, qint64 arrival = -1)
    {
        const DisplayPlan plan = planDisplayLine(line, "me");
        view->appendLine(line, mergeLineStyles(int(line.size()), plan.ranges, {}), arrival);
        // The view catches up in the event loop, which this macro keeps running while it waits.
        // Grabbing or selecting before that could meet the old state.
        QTRY_VERIFY(view->isUpToDate());
    }
    // Grabs the viewport and not the whole view, so that (0, 0) is the corner of the text area,
    // without frame or scroll bars.
    QImage drawn() const { return view->viewport()->grab().toImage(); }
    // Edits a copy of the present settings and hands the whole of it back, so what `edit` leaves
    // alone keeps its value from earlier calls.
    template <typename Edit> void setLook(Edit edit)
    {
        ViewLookSettings changed = look->settings();
        edit(changed);
        look->change(changed);
        QTRY_VERIFY(view->isUpToDate());
    }

    // Members are destroyed from the last to the first: the look goes before the window and the
    // settings it was given.
    SettingsFile settings;
    QWidget window;
    LineView* view = nullptr;
    std::unique_ptr<ViewLook> look;
};

// Sum of the differences in red, green and blue, from 0 for equal colours to 765 for black against
// white. From (128, 0, 128) to black it is 256. Alpha plays no part.
int distance(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// Whether some pixel of `area` is within a small distance of `colour`: text is drawn
// antialiased, but its strokes' middles carry the colour itself.
bool holdsInk(const QImage& image, const QRect& area, const QColor& colour)
{
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence `<=`.
    // The area must lie within the image, since pixelColor() has no colour to give outside it.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (distance(image.pixelColor(x, y), colour) < 40)
                return true;
    return false;
}

// The least light pixel of `area`. The search starts from white, so an area without ink gives
// white, and of two equally dark pixels the first one met stays.
QColor darkestIn(const QImage& image, const QRect& area)
{
    QColor darkest(255, 255, 255);
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y).lightness() < darkest.lightness())
                darkest = image.pixelColor(x, y);
    return darkest;
}

// Builds the moment in the machine's own time zone, so that a view showing local time prints the
// same hour and minute wherever the test runs. The day is arbitrary, as the expected texts hold no
// date.
qint64 localTime(int hour, int minute, int second)
{
    return QDateTime(QDate(2026, 3, 14), QTime(hour, minute, second)).toSecsSinceEpoch();
}
} // namespace

// How the views look: themes whose colours all read well, times, nick colours and zoom.
class TestViewLook : public QObject
{
    Q_OBJECT

private slots:
    void everyPairReadsWell_data();
    void everyPairReadsWell();
    void lightKeepsTheOriginalColours_data();
    void lightKeepsTheOriginalColours();
    void nickColoursAreStableAndSpread();
    void nickColourPaintsOnlyOthersNicks();
    void themeSwitchRepaintsWithTheOtherColours();
    void timesShownAndCopied_data();
    void timesShownAndCopied();
    void zoomKeysAreRemembered();
    void optionsSwitchTheWholeWindow();
};

// Makes one row for each colour pair, nick colour and selection, once per theme. The rows come
// from the tables themselves, so a colour added there is tested without a change here.
void TestViewLook::everyPairReadsWell_data()
{
    QTest::addColumn<QColor>("foreground");
    QTest::addColumn<QColor>("background");
    for (const bool dark : {false, true}) {
        const char* theme = dark ? "dark" : "light";
        for (const ColourPair& pair : colourPairs())
            QTest::addRow("%s %s", theme, pair.name)
                << themeColour(pair.foreground, dark) << themeColour(pair.background, dark);
        // Nick colours are not taken from colourPairs(); they are paired here with the view's
        // background, on which nicks are drawn. A row is named like "dark nick 3", which tells the
        // failing index.
        for (int index = 0; index < nickColourCount(); ++index)
            QTest::addRow("%s nick %d", theme, index)
                << nickColour(index, dark) << themeColour(ColourMeaning::ViewBackground, dark);
        QTest::addRow("%s selection", theme)
            << themePalette(dark).color(QPalette::HighlightedText) << themePalette(dark).color(QPalette::Highlight);
    }
}

// Holds each pair to the same limit of 4.5 by which lightKeepsTheOriginalColours() shows a
// replaced colour to be too pale. On failure the message gives both colours by their hex names and
// the ratio with two decimals.
void TestViewLook::everyPairReadsWell()
{
    QFETCH(QColor, foreground);
    QFETCH(QColor, background);
    const double contrast = contrastRatio(foreground, background);
    QVERIFY2(
        contrast >= 4.5,
        qPrintable(QStringLiteral("%1 on %2: %3").arg(foreground.name(), background.name()).arg(contrast, 0, 'f', 2)));
}

// `kept` tells whether the light theme must still use the original colour or must have replaced
// it. The meaning travels as an int and is cast back in the test.
void TestViewLook::lightKeepsTheOriginalColours_data()
{
    QTest::addColumn<int>("meaning");
    QTest::addColumn<QColor>("original");
    QTest::addColumn<bool>("kept");
    QTest::addRow("view") << int(ColourMeaning::ViewBackground) << QColor(255, 255, 255) << true;
    QTest::addRow("text") << int(ColourMeaning::ViewText) << QColor(0, 0, 0) << true;
    QTest::addRow("own line") << int(ColourMeaning::OwnLine) << QColor(0, 0, 255) << true;
    QTest::addRow("link") << int(ColourMeaning::Link) << QColor(0, 0, 255) << true;
    QTest::addRow("action") << int(ColourMeaning::Action) << QColor(128, 0, 128) << true;
    QTest::addRow("dash line") << int(ColourMeaning::DashLine) << QColor(128, 0, 0) << true;
    QTest::addRow("away notice") << int(ColourMeaning::AwayNotice) << QColor(0, 0, 255) << true;
    QTest::addRow("user name") << int(ColourMeaning::UserName) << QColor(0, 0, 128) << true;
    // Too pale on the window colour: replaced.
    QTest::addRow("away") << int(ColourMeaning::Away) << QColor(0, 128, 0) << false;
    QTest::addRow("ignored") << int(ColourMeaning::Ignored) << QColor(255, 0, 0) << false;
    QTest::addRow("lamps") << int(ColourMeaning::Alert) << QColor(255, 0, 0) << false;
}

void TestViewLook::lightKeepsTheOriginalColours()
{
    QFETCH(int, meaning);
    QFETCH(QColor, original);
    QFETCH(bool, kept);
    const QColor light = themeColour(ColourMeaning(meaning), false);
    // Compared with `kept` in both directions: a colour marked as replaced fails here if it still
    // equals the original.
    QCOMPARE(light == original, kept);
    // A replacement needs its reason: the original must really miss the limit on the window
    // colour.
    if (!kept)
        QVERIFY(contrastRatio(original, themeColour(ColourMeaning::WindowBackground, false)) < 4.5);
}

void TestViewLook::nickColoursAreStableAndSpread()
{
    // The same in every run and for every letter case.
    QCOMPARE(nickColourIndex("bob"), 4);
    // The exact indices are pinned on purpose. A change in how a nick picks its colour would give
    // people other colours than before, and shows up here.
    QCOMPARE(nickColourIndex("Alice"), 7);
    QCOMPARE(nickColourIndex("dave@Leaf"), 13);
    QCOMPARE(nickColourIndex("BOB"), nickColourIndex("bob"));
    QVERIFY(nickColourCount() >= 12);

    const QList<QByteArray> nicks{"alice", "bob",    "carol",   "dave", "eve",    "frank",   "grace",  "heidi",
                                  "ivan",  "judy",   "mallory", "nia",  "oscar",  "peggy",   "rupert", "sybil",
                                  "trent", "victor", "walter",  "Wiz",  "tester", "tester2", "Guppy",  "egghead"};
    // Compares each nick with the ones after it, so a pair is counted once: 24 nicks give 24 * 23
    // / 2 = 276 pairs.
    int pairs = 0;
    int differing = 0;
    for (qsizetype i = 0; i < nicks.size(); ++i)
        for (qsizetype j = i + 1; j < nicks.size(); ++j) {
            ++pairs;
            differing += nickColourIndex(nicks[i]) != nickColourIndex(nicks[j]) ? 1 : 0;
        }
    // At least 85 percent of the pairs must differ, kept in whole numbers by multiplying both
    // sides: of 276 pairs, 235 pass (23500 against 23460) and 234 do not.
    QVERIFY2(differing * 100 >= pairs * 85, qPrintable(QStringLiteral("%1 of %2").arg(differing).arg(pairs)));
}

void TestViewLook::nickColourPaintsOnlyOthersNicks()
{
    // Lays out one line with both switches of LineLook on and returns the text colour at `column`.
    // When ranges overlap the last one wins, and without a match the result is an invalid
    // QColor(), which means the view's default text colour. The lines are plain ASCII, so byte and
    // text columns agree.
    const auto colourAt = [](const QByteArray& line, const QByteArray& ownNick, qsizetype column) {
        const DisplayPlan plan = planDisplayLine(line, ownNick);
        const auto layout =
            layOutLine(QString::fromUtf8(line), line, mergeLineStyles(int(line.size()), plan.ranges, {}),
                       QApplication::font(), 400, 16, LineLook{true, true, ownNick});
        QColor colour;
        for (const QTextLayout::FormatRange& range : layout->formats())
            if (column >= range.start && column < range.start + range.length &&
                range.format.hasProperty(QTextFormat::ForegroundBrush))
                colour = range.format.foreground().color();
        return colour;
    };
    // Column 2 is the "o" of "Bob", and column 7 the "i" of "hi". The nick takes the colour of
    // "bob" although it is written with a capital.
    QCOMPARE(colourAt("<Bob> hi there", "me", 2), nickColour(nickColourIndex("bob"), true));
    QCOMPARE(colourAt("<Bob> hi there", "me", 7), QColor());
    // An action keeps its colour beside the nick.
    QCOMPARE(colourAt("* carol waves", "me", 3), nickColour(nickColourIndex("carol"), true));
    // Column 9 lies in "waves", behind the nick.
    QCOMPARE(colourAt("* carol waves", "me", 9), themeColour(ColourMeaning::Action, true));
    // The user's own nick, and lines that hold no nick, keep their colours.
    QCOMPARE(colourAt("<ME> hi", "me", 2), QColor());
    // A space follows the "<", so this is no nick, though it stands in the same brackets.
    QCOMPARE(colourAt("< spaced > hi", "me", 3), QColor());
    // The name between the dashes stays in the colour of the whole dash line.
    QCOMPARE(colourAt("-dave- hi", "me", 2), themeColour(ColourMeaning::DashLine, true));
}

void TestViewLook::themeSwitchRepaintsWithTheOtherColours()
{
    LookedView shown;
    shown.append("* carol waves at everyone here");
    // As high as one row of text, so that ink is looked for in the appended line.
    const QRect firstRow(0, 0, shown.view->viewport()->width(), shown.view->fontMetrics().height());
    QImage light = shown.drawn();
    // Two pixels from the right edge the short line has ended, which leaves bare background to
    // sample.
    QCOMPARE(light.pixelColor(light.width() - 2, 2), QColor(255, 255, 255));
    QVERIFY(holdsInk(light, firstRow, QColor(128, 0, 128)));

    shown.setLook([](ViewLookSettings& settings) { settings.theme = Theme::Dark; });
    QVERIFY(shown.look->isDark());
    const QImage dark = shown.drawn();
    QCOMPARE(dark.pixelColor(dark.width() - 2, 2), themeColour(ColourMeaning::ViewBackground, true));
    QVERIFY(holdsInk(dark, firstRow, themeColour(ColourMeaning::Action, true)));
    // The old purple must be gone as well: text left from the earlier painting would pass the
    // check for the new colour but not this one.
    QVERIFY(!holdsInk(dark, firstRow, QColor(128, 0, 128)));
    QVERIFY(isDarkBackground(QApplication::palette().color(QPalette::Window)));

    shown.setLook([](ViewLookSettings& settings) { settings.theme = Theme::Light; });
    light = shown.drawn();
    QCOMPARE(light.pixelColor(light.width() - 2, 2), QColor(255, 255, 255));
    QVERIFY(holdsInk(light, firstRow, QColor(128, 0, 128)));
    // The setting holds the theme's name, even though light may look the same as the desktop's own
    // theme.
    QCOMPARE(shown.settings.readString("CONFIG", "THEME", ""), QByteArray("LIGHT"));
}

// The same two lines are copied in each row. `seconds` counts only when times are shown, as the
// test sets it in that branch alone.
void TestViewLook::timesShownAndCopied_data()
{
    QTest::addColumn<bool>("showTimes");
    QTest::addColumn<bool>("seconds");
    QTest::addColumn<QString>("copied");
    QTest::addRow("no times") << false << false << "<bob> hi\n* carol waves";
    QTest::addRow("HH:MM") << true << false << "09:05 <bob> hi\n13:45 * carol waves";
    QTest::addRow("HH:MM:SS") << true << true << "09:05:07 <bob> hi\n13:45:12 * carol waves";
}

void TestViewLook::timesShownAndCopied()
{
    QFETCH(bool, showTimes);
    QFETCH(bool, seconds);
    QFETCH(QString, copied);
    LookedView shown;
    // The lines arrive before the times are switched on: they keep their own times.
    shown.append("<bob> hi", localTime(9, 5, 7));
    // Minutes and seconds differ between the two lines, so a time given to the wrong line would
    // show in the copied text.
    shown.append("* carol waves", localTime(13, 45, 12));
    if (showTimes)
        shown.setLook([seconds](ViewLookSettings& settings) {
            settings.showTimes = true;
            settings.timesWithSeconds = seconds;
        });
    shown.view->selectAll();
    QCOMPARE(shown.view->selectedText(), copied);
    // A copy from the middle of a line holds no time.
    shown.view->select({1, 2}, {1, 7});
    // Positions are line and column, both from 0, with the end left out: columns 2 to 6 of "*
    // carol waves" are "carol". The same numbers serve with times on, so a time takes up no
    // columns.
    QCOMPARE(shown.view->selectedText(), QString("carol"));

    // The times are drawn in their muted colour where the text starts without them: the darkest
    // ink there is the times' grey, or the text's black.
    const QImage drawn = shown.drawn();
    // As wide as "00:00", which also lies within a time with seconds, and as high as the viewport,
    // so both lines are searched.
    const QRect timeColumn(0, 0, shown.view->fontMetrics().horizontalAdvance("00:00"), drawn.height());
    const QColor darkest = darkestIn(drawn, timeColumn);
    // The two checks exclude each other: with times on the darkest ink must be near the grey and
    // away from black, with times off the reverse.
    QCOMPARE(distance(darkest, themeColour(ColourMeaning::Time, false)) < 40, showTimes);
    QCOMPARE(distance(darkest, QColor(0, 0, 0)) < 40, !showTimes);
}

// Steps the zoom with the keys and follows it into the view's font, the settings and a second
// ViewLook that starts from the same settings.
void TestViewLook::zoomKeysAreRemembered()
{
    LookedView shown;
    // The size before zooming; the later checks are relative to it, so they hold for whatever font
    // the desktop has.
    const qreal points = shown.view->font().pointSizeF();
    shown.view->setFocus();
    QTest::keyClick(shown.view, Qt::Key_Plus, Qt::ControlModifier);
    // Ctrl with "=" zooms in like Ctrl with "+", which many keyboards reach only with Shift. Two
    // steps make two points.
    QTest::keyClick(shown.view, Qt::Key_Equal, Qt::ControlModifier);
    QCOMPARE(shown.view->font().pointSizeF(), points + 2);
    QCOMPARE(shown.settings.readString("CONFIG", "VIEWZOOM", ""), QByteArray("2"));
    QTest::keyClick(shown.view, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(shown.view->font().pointSizeF(), points + 1);

    // The next run starts zoomed.
    ViewLook again(shown.settings);
    // Declared after `again`, so the view is destroyed before the look it was added to.
    LineView other;
    again.addView(&other);
    QCOMPARE(other.font().pointSizeF(), points + 1);

    // Going back to the base size stores a plain 0 and does not remove the key.
    QTest::keyClick(shown.view, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(shown.view->font().pointSizeF(), points);
    QCOMPARE(shown.settings.readString("CONFIG", "VIEWZOOM", ""), QByteArray("0"));
}

// Takes a change of look the user's way, through the options dialog and its OK button, then checks
// the painted window, the other pane, the user list and the stored settings.
void TestViewLook::optionsSwitchTheWholeWindow()
{
    ProgramFixture program;
    MainWindow* window = program.mainWindow();
    window->resize(640, 420);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Three users in three states: alice is away, bob is plain, carol is ignored.
    for (const QByteArray& key : {QByteArray("alice@Hub"), QByteArray("bob@Hub"), QByteArray("carol@Hub")})
        window->currentTab()->botSession().model().users().append(key);
    window->currentTab()->botSession().model().awayList() = {"alice@Hub"};
    window->currentTab()->botSession().model().ignoreList() = {"carol@Hub"};
    // One line for each colouring rule, ended by a carriage return that displayLine() cuts off
    // again.
    for (const QByteArray& line :
         {QByteArray("<alice> hi all"), QByteArray("* carol waves"), QByteArray("-dave- see http://eggheads.org/ now"),
          QByteArray("> my own line"), QByteArray("<bob> hello alice")})
        window->currentTab()->displayLine(line + '\r');
    auto* view = program.control<LineView>("partyLineView");
    QTRY_VERIFY(view->isUpToDate());
    // The side panes are paced to one repaint in 20 ms (SidePaneRepaintMs in BotTab.cpp), so 50 ms
    // lets them catch up before the screenshot.
    QTest::qWait(50);
    SaveScreenshot(*window, QStringLiteral("main-light"));

    // The views' page of the options: dark, times and nick colours, applied by OK.
    OptionsDialog* options = program.optionsDialog();
    options->show();
    QVERIFY(QTest::qWaitForWindowExposed(options));
    auto* tabs = options->findChild<QTabWidget*>(QStringLiteral("tabs"));
    // The page is reached by its place at the end, and the next check fails if another page has
    // been added behind it.
    tabs->setCurrentIndex(tabs->count() - 1);
    QCOMPARE(tabs->tabText(tabs->currentIndex()), QString("Views"));
    // The theme's number serves as the index, so the box must list the themes in the order of the
    // enum.
    options->findChild<QComboBox*>(QStringLiteral("themeBox"))->setCurrentIndex(int(Theme::Dark));
    options->findChild<QCheckBox*>(QStringLiteral("showTimesBox"))->setChecked(true);
    options->findChild<QCheckBox*>(QStringLiteral("nickColoursBox"))->setChecked(true);
    // The desktop's fixed-width font in one click, two points larger.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    options->findChild<QPushButton*>(QStringLiteral("fixedFontButton"))->click();
    auto* size = options->findChild<QSpinBox*>(QStringLiteral("fontSizeBox"));
    QCOMPARE(size->value(), fixed.pointSize());
    size->setValue(fixed.pointSize() + 2);
    SaveScreenshot(*options, QStringLiteral("options-views"));
    options->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    QTRY_VERIFY(view->isUpToDate());

    QCOMPARE(view->timeFormat(), QString("HH:mm"));
    QCOMPARE(view->font().family(), fixed.family());
    QCOMPARE(view->font().pointSize(), fixed.pointSize() + 2);
    QCOMPARE(program.control<LineView>("noticePane")->font(), view->font());
    // The size is stored in two parts: the font with its own size, and the two points added to it
    // as zoom, under the key that the zoom keys write.
    QCOMPARE(program.settings.file().readString("CONFIG", "VIEWZOOM", ""), QByteArray("2"));
    const QImage drawn = view->viewport()->grab().toImage();
    QCOMPARE(drawn.pixelColor(drawn.width() - 2, drawn.height() - 2), themeColour(ColourMeaning::ViewBackground, true));
    auto* list = program.control<QListView>("userList");
    // The new palette reaches the list through the event loop, so this comparison is retried.
    QTRY_COMPARE(list->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window));
    QTest::qWait(50);
    SaveScreenshot(*window, QStringLiteral("main-dark"));
    const QImage users = list->viewport()->grab().toImage();
    // Row 0 is alice, the away user, who was appended first.
    const QRect away = list->visualRect(list->model()->index(0, 0));
    // Near the right edge of the row, past the text, the list must show the application's window
    // colour.
    QCOMPARE(users.pixelColor(away.right() - 1, away.center().y()), QApplication::palette().color(QPalette::Window));
    QVERIFY(isDarkBackground(QApplication::palette().color(QPalette::Window)));
    QVERIFY(holdsInk(users, away, themeColour(ColourMeaning::Away, true)));
    QCOMPARE(program.settings.file().readString("CONFIG", "THEME", ""), QByteArray("DARK"));
    QCOMPARE(program.settings.file().readString("CONFIG", "SHOWTIMES", ""), QByteArray("TRUE"));

    // Back to the desktop's look, at once.
    ViewLookSettings desktop;
    // Default settings show no times, hence the empty format below, and leave the theme to the
    // desktop. The last check expects that desktop to be light.
    window->viewLook().change(desktop);
    QCOMPARE(view->timeFormat(), QString());
    QVERIFY(!isDarkBackground(QApplication::palette().color(QPalette::Window)));
}

// Creates the application object that the widgets, palettes and fonts here need before the first
// test runs.
QTEST_MAIN(TestViewLook)
#include "tst_viewlook.moc"
