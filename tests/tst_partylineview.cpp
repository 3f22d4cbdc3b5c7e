/*
 * Drives the complete program through its fixture and checks what its line views hold, how they
 * style it and how they scroll. Each test builds its own ViewProgram, feeds it lines through
 * displayLine or, for the notice pane, the session's noticeLine signal, then reads the views back.
 * Style tests go through spansOfLine, which turns a held line into stretches of equal look that
 * can be compared one by one. Tests that depend on scrolling, focus or visibility show the main
 * window first, and those that need finished layout wait for it by running the event loop.
 */
#include "core/BotProfiles.h"
#include "core/SettingsFile.h"
#include "session/PartyLineSession.h"
#include "support/KeyringWaits.h"
#include "support/ProgramFixture.h"
#include "ui/FindBar.h"
#include "ui/LineLayout.h"
#include "ui/LineView.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextLayout>
#include <QToolButton>

namespace {
// The whole program, with the main window's party-line view at hand.
class ViewProgram : public ProgramFixture
{
public:
    // Looks the view up on each call instead of keeping a pointer, so nothing held here has to be
    // renewed after restart().
    LineView* view() const { return control<LineView>("partyLineView"); }
};
} // namespace

// The party-line view: every colour lands on exactly the characters of its line, whatever
// mix of lines with and without carriage returns came before.
class TestPartyLineView : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name plus _data: that one runs first to fill
    // the table, then the test runs once for each row.
    void coloursLandOnTheirCharacters_data();
    void coloursLandOnTheirCharacters();
    void positionNeverDrifts();
    void alertsBeepThreeTimes_data();
    void alertsBeepThreeTimes();
    void boldAndUnderlineFromTheBot();
    void viewFollowsItsEnd();
    void scrolledUpViewStaysPut();
    void findFromAnywhereInTheWindow();
    void historySizesFromSettings_data();
    void historySizesFromSettings();

private:
    // The initialisers here are positional, so the field order matters: underline comes before
    // bold.
    struct Span
    {
        QString text;
        // An invalid colour means that the line sets none and the default text colour applies.
        QColor colour;
        bool underline;
        bool bold;
    };
    // The line as the view draws it: stretches of text that share colour, underline and weight.
    static QList<Span> spansOfLine(const LineView& view, qint64 number);
};

QList<TestPartyLineView::Span> TestPartyLineView::spansOfLine(const LineView& view, qint64 number)
{
    const QString text = view.lineText(number);
    // Lays the line out again from the text and styles the view holds, so the result depends on
    // stored data and not on what is scrolled into sight.
    const auto layout =
        layOutLine(text, view.lines().text(number), view.lines().styles(number), view.font(), 10000, 16);
    QList<Span> spans;
    // Walks UTF-16 units, not characters. An emoji takes two steps, and since both halves carry
    // the same format they join up again in one span.
    for (qsizetype i = 0; i < text.size(); ++i) {
        QTextCharFormat format;
        // Where ranges overlap, the last one that covers the position wins and replaces the
        // earlier format as a whole.
        for (const QTextLayout::FormatRange& range : layout->formats())
            if (i >= range.start && i < range.start + range.length)
                format = range.format;
        // Asks for the property first because the foreground of a format without one would still
        // give a valid black, which could not be told from a colour set on purpose.
        const QColor colour = format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color() : QColor();
        const bool bold = format.fontWeight() == QFont::Bold;
        // Merges equal neighbours, so the number of spans counts visible changes of style, however
        // many format ranges the layout used.
        if (!spans.isEmpty() && spans.last().colour == colour && spans.last().underline == format.fontUnderline() &&
            spans.last().bold == bold)
            spans.last().text += text[i];
        else
            spans.append({QString(text[i]), colour, format.fontUnderline(), bold});
    }
    return spans;
}

void TestPartyLineView::coloursLandOnTheirCharacters_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("colours"); // colour name, "" for the default; "+u" marks underline

    // The carriage return is part of the input but not of the expected text.
    QTest::addRow("chat line") << QByteArray("<alice> hi all\r") << QStringList{"<alice> hi all"} << QStringList{""};
    QTest::addRow("action with address") << QByteArray("* bob sees http://a/b now\r")
                                         << QStringList{"* bob sees ", "http://a/b", " now"}
                                         << QStringList{"#800080", "#0000ff+u", "#800080"};
    // With nothing after the address there must be no third, empty span.
    QTest::addRow("address last on the line")
        << QByteArray("- see http://x\r") << QStringList{"- see ", "http://x"} << QStringList{"#800000", "#0000ff+u"};
    // Just the first address is marked; the second stays in the span of the text that follows the
    // first.
    QTest::addRow("two addresses, first marked")
        << QByteArray("-x http://a http://b") << QStringList{"-x ", "http://a", " http://b"}
        << QStringList{"#800000", "#0000ff+u", "#800000"};
    QTest::addRow("https not marked") << QByteArray("* see https://a\r") << QStringList{"* see https://a"}
                                      << QStringList{"#800080"};
    // A star or a greater-than sign colours the line only with a space after it, while a dash
    // needs none, as the -x row shows.
    QTest::addRow("star without space") << QByteArray("*waves\r") << QStringList{"*waves"} << QStringList{""};
    QTest::addRow("typed line") << QByteArray("> hello") << QStringList{"> hello"} << QStringList{"#0000ff"};
    QTest::addRow("greater-than without space") << QByteArray(">x") << QStringList{">x"} << QStringList{""};
    QTest::addRow("dash line") << QByteArray("-x\r") << QStringList{"-x"} << QStringList{"#800000"};
    // An emoji is two positions of the view, a combining accent one more after its letter.
    QTest::addRow("action in other scripts with address")
        << QByteArray("* b\xc3\xb6"
                      "b \xf0\x9f\x98\x80 e\xcc\x81 http://\xd0\xb4/\xf0\x9f\x98\x80 \xe4\xbd\xa0\r")
        << QStringList{QString::fromUtf8("* b\xc3\xb6"
                                         "b \xf0\x9f\x98\x80 e\xcc\x81 "),
                       QString::fromUtf8("http://\xd0\xb4/\xf0\x9f\x98\x80"), QString::fromUtf8(" \xe4\xbd\xa0")}
        << QStringList{"#800080", "#0000ff+u", "#800080"};
}

void TestPartyLineView::coloursLandOnTheirCharacters()
{
    QFETCH(QByteArray, line);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, colours);
    ViewProgram program;
    // Lines before, with and without carriage returns, so any drift would show.
    const QList<QByteArray> before{
        "<a> one\r", "> typed",    "* b acts http://z/z\r",
        "-c- dash",  "<d> four\r", "* \xf0\x9f\x98\x80 e\xcc\x81 \xd0\xbf\xd1\x80\xd0\xb8 http://\xd1\x8f\r"};
    for (const QByteArray& earlier : before)
        program.tab().displayLine(earlier);
    program.tab().displayLine(line);
    program.tab().displayLine("<e> after\r");

    // Lines are numbered from 0, so the six earlier ones are 0 to 5, the line under test is 6 and
    // the one after it 7.
    const QList<Span> spans = spansOfLine(*program.view(), before.size());
    // A failed QCOMPARE leaves the function, so this also keeps the loop from indexing past the
    // end of texts and colours.
    QCOMPARE(spans.size(), texts.size());
    for (qsizetype i = 0; i < spans.size(); ++i) {
        QCOMPARE(spans[i].text, texts[i]);
        const QString expected = colours[i];
        // For example "#0000ff+u" gives underline true and the colour name "#0000ff".
        const bool underline = expected.endsWith("+u");
        const QString colourName = underline ? expected.chopped(2) : expected;
        // An invalid QColor still names itself "#000000", so it is turned into an empty string to
        // match the "" of the table.
        QCOMPARE(spans[i].colour.isValid() ? spans[i].colour.name() : QString(), colourName);
        QCOMPARE(spans[i].underline, underline);
    }
    // The plain chat line that follows must come out as one span in the default colour, so no
    // style runs on past the end of its line.
    const QList<Span> after = spansOfLine(*program.view(), before.size() + 1);
    QCOMPARE(after.size(), 1);
    QVERIFY(!after[0].colour.isValid());
}

void TestPartyLineView::positionNeverDrifts()
{
    ViewProgram program;
    // Emoji take two positions of the view and combining accents one of their own.
    const QList<QByteArray> kinds{"<\xf0\x9f\x98\x80> e\xcc\x81 \xe4\xbd\xa0\r",
                                  "* b act http://u/v w\r",
                                  "-c- dash\r",
                                  "> typed",
                                  "-x http://only",
                                  "<e> no cr"};
    // 4999 leaves 1 when divided by the six kinds, so the checks at 0, 4999, 9998 and so on fall
    // on kinds 0, 1, 2, 3, 4, 5 and 0: each kind is once the last line when the position is
    // compared.
    for (int i = 0; i < 30000; ++i) {
        program.tab().displayLine(kinds[i % kinds.size()]);
        // The position counts each line held and the line break after it.
        if (i % 4999 == 0)
            QCOMPARE(program.tab().viewPosition(), program.view()->toPlainText().size() + 1);
    }
    // The last check in the loop is at 29994, so this one covers the five lines after it. The
    // added 1 is the break after the last line, which the plain text does not end with.
    QCOMPARE(program.tab().viewPosition(), program.view()->toPlainText().size() + 1);
    // None of the lines may have been dropped, or the sums above would compare a shortened
    // history.
    QCOMPARE(program.view()->lines().count(), 30000);
    QCOMPARE(program.view()->lineText(29999), QString("<e> no cr"));
    // 29995 leaves 1 when divided by 6, so this is the action line; its span 0 is "* b act " and
    // span 1 the address.
    QCOMPARE(spansOfLine(*program.view(), 29999 - 4)[1].text, QString("http://u/v"));
}

void TestPartyLineView::alertsBeepThreeTimes_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("beeps");
    // The rows rest on the user name being bob, which the test checks before it displays the line.
    QTest::addRow("named by another") << QByteArray("<alice> hi bob\r") << 3;
    QTest::addRow("own chat line") << QByteArray("<bob> hi all\r") << 0;
    QTest::addRow("other case") << QByteArray("<Bob> hi all\r") << 0;
    // The name counts inside a longer word too, and bobby is not taken for the user's own nick.
    QTest::addRow("contained in a nick") << QByteArray("<bobby> hello\r") << 3;
    QTest::addRow("typed with own name") << QByteArray("> bob?") << 3;
    QTest::addRow("own line alone") << QByteArray("<bob>\r") << 0;
}

void TestPartyLineView::alertsBeepThreeTimes()
{
    QFETCH(QByteArray, line);
    QFETCH(int, beeps);
    ViewProgram program;
    // The user name of the connection, as "&Connect" chooses it from the profile.
    const std::optional<ConnectionTarget> chosen =
        KeyringWaits::connectionTargetNow(program.profiles(), program.profiles().currentName());
    // Stops the test before the optional is dereferenced. A different name would also let the rows
    // that expect 0 pass for the wrong reason.
    QVERIFY(chosen);
    QCOMPARE(chosen->userName, QByteArray("bob"));
    program.tab().displayLine(line);
    // Read with no event loop run in between, so the count has to be complete when displayLine
    // returns.
    QCOMPARE(program.tab().beepsSounded(), beeps);
}

void TestPartyLineView::boldAndUnderlineFromTheBot()
{
    ViewProgram program;
    program.tab().displayLine("* bob says hi http://a now\r", {{2, 3, true, false}, {14, 8, false, false}});
    const QList<Span> spans = spansOfLine(*program.view(), 0);
    const QList<Span> expected{{"* ", QColor(128, 0, 128), false, false},
                               {"bob", QColor(128, 0, 128), false, true},
                               {" says hi ", QColor(128, 0, 128), false, false},
                               {"http://a", QColor(0, 0, 255), true, false},
                               {" now", QColor(128, 0, 128), false, false}};
    QCOMPARE(spans.size(), expected.size());
    for (qsizetype i = 0; i < spans.size(); ++i) {
        QCOMPARE(spans[i].text, expected[i].text);
        QCOMPARE(spans[i].colour, expected[i].colour);
        QCOMPARE(spans[i].underline, expected[i].underline);
        QCOMPARE(spans[i].bold, expected[i].bold);
    }
}

void TestPartyLineView::viewFollowsItsEnd()
{
    ViewProgram program;
    program.mainWindow()->show();
    for (int i = 0; i < 200; ++i)
        program.tab().displayLine("<a> line " + QByteArray::number(i) + '\r');
    program.tab().displayLine("<a> last\r");
    const QScrollBar* bar = program.view()->verticalScrollBar();
    // Layout may still be pending after displayLine, so this runs the event loop until the view
    // has caught up.
    QTRY_VERIFY(program.view()->isUpToDate());
    // Without something to scroll, the next comparison would pass as 0 equal to 0.
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), bar->maximum());
    QVERIFY(program.view()->followsEnd());
    // The lines are 0 to 200, so a first line above 150 means that at most the last 50 are in
    // sight.
    QVERIFY(program.view()->firstShownLine() > 150);
}

void TestPartyLineView::scrolledUpViewStaysPut()
{
    ViewProgram program;
    program.mainWindow()->show();
    for (int i = 0; i < 200; ++i)
        program.tab().displayLine("<a> line " + QByteArray::number(i) + '\r');
    // A scroll bar clamps its value to its range, so setting 20 before the range has grown would
    // not stick.
    QTRY_VERIFY(program.view()->verticalScrollBar()->maximum() > 0);
    program.view()->verticalScrollBar()->setValue(20);
    QCOMPARE(program.view()->firstShownLine(), 20);
    auto* newLines = program.view()->findChild<QToolButton*>("newLinesButton");
    // Being scrolled up is not enough to show the button; lines must arrive meanwhile.
    QVERIFY(!newLines->isVisible());
    for (int i = 0; i < 50; ++i)
        program.tab().displayLine("<a> more\r");
    QTRY_VERIFY(program.view()->isUpToDate());
    QCOMPARE(program.view()->firstShownLine(), 20);
    QCOMPARE(program.view()->verticalScrollBar()->value(), 20);
    QVERIFY(newLines->isVisible());
    newLines->click();
    QVERIFY(program.view()->followsEnd());
    QVERIFY(!newLines->isVisible());
    // Compared without waiting, so the jump to the end must be done when click() returns.
    QCOMPARE(program.view()->verticalScrollBar()->value(), program.view()->verticalScrollBar()->maximum());
}

void TestPartyLineView::findFromAnywhereInTheWindow()
{
    ViewProgram program;
    program.mainWindow()->show();
    // Keyboard focus goes only to widgets of an active window, and both setFocus calls below rely
    // on it.
    QVERIFY(QTest::qWaitForWindowActive(program.mainWindow()));
    auto* input = program.control<QLineEdit>("inputLine");
    auto* pane = program.control<LineView>("noticePane");
    input->setFocus();
    QTest::keyClick(input, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(program.view()->findBar()->isVisible());
    QVERIFY(!pane->findBar()->isVisible());
    // Sent to whichever widget has the focus now, since opening the find bar may have taken it
    // from the input line.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!program.view()->findBar()->isVisible());

    // The notice pane has a find bar of its own, and the shortcut pressed there must open that one
    // and leave the party-line view's closed.
    pane->setFocus();
    QTest::keyClick(pane, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(pane->findBar()->isVisible());
    QVERIFY(!program.view()->findBar()->isVisible());
}

void TestPartyLineView::historySizesFromSettings_data()
{
    QTest::addColumn<QByteArray>("viewLines");
    QTest::addColumn<QByteArray>("noticeLines");
    QTest::addColumn<int>("viewKept");
    QTest::addColumn<int>("noticesKept");
    QTest::addColumn<QByteArray>("viewMegabytes");
    QTest::addColumn<QByteArray>("noticeMegabytes");
    QTest::addColumn<int>("viewBudget");
    QTest::addColumn<int>("noticeBudget");
    QTest::addRow("set") << QByteArray("64") << QByteArray("32") << 64 << 32 << QByteArray("3") << QByteArray("1") << 3
                         << 1;
    // Here 300 is the number of lines the test writes, not a limit: with the default sizes all of
    // them fit.
    QTest::addRow("defaults") << QByteArray() << QByteArray() << 300 << 300 << QByteArray() << QByteArray() << 32 << 8;
    // Text, a negative number and zero are each refused, and the same defaults apply as when
    // nothing is set.
    QTest::addRow("not numbers") << QByteArray("lots") << QByteArray("-5") << 300 << 300 << QByteArray("big")
                                 << QByteArray("0") << 32 << 8;
}

void TestPartyLineView::historySizesFromSettings()
{
    QFETCH(QByteArray, viewLines);
    QFETCH(QByteArray, noticeLines);
    QFETCH(int, viewKept);
    QFETCH(int, noticesKept);
    QFETCH(QByteArray, viewMegabytes);
    QFETCH(QByteArray, noticeMegabytes);
    QFETCH(int, viewBudget);
    QFETCH(int, noticeBudget);
    ViewProgram program;
    // An empty value marks the defaults row, which leaves the settings untouched and needs no
    // restart.
    if (!viewLines.isEmpty()) {
        program.settings.file().writeString("CONFIG", "VIEWLINES", viewLines);
        program.settings.file().writeString("CONFIG", "NOTICELINES", noticeLines);
        program.settings.file().writeString("CONFIG", "VIEWMB", viewMegabytes);
        program.settings.file().writeString("CONFIG", "NOTICEMB", noticeMegabytes);
        // The sizes are written first and the program restarted after, so that it starts up with
        // them; the notice pane is looked up only later for the same reason.
        program.restart();
    }
    for (int i = 0; i < 300; ++i) {
        program.tab().displayLine("<a> line " + QByteArray::number(i) + '\r');
        emit program.botSession().partyLineSession()->noticeLine("*** notice " + QByteArray::number(i), {});
    }
    auto* pane = program.control<LineView>("noticePane");
    // The oldest lines go a block (a sixteenth of the limit) at a time.
    QVERIFY(program.view()->lines().count() <= viewKept);
    // With a limit of 64 a block is 4 lines, so 61 to 64 must remain; with 32 it is 2, so 31 or
    // 32.
    QVERIFY(program.view()->lines().count() > viewKept - viewKept / 16);
    QVERIFY(pane->lines().count() <= noticesKept);
    QVERIFY(pane->lines().count() > noticesKept - noticesKept / 16);
    // Numbers are not reassigned when old lines go: the last line is still 299 though as few as 61
    // may be held.
    QCOMPARE(program.view()->lineText(299), QString("<a> line 299"));
    QCOMPARE(pane->lineText(299), QString("*** notice 299"));
    // The setting is in units of 1048576 bytes, so 3 gives 3145728.
    QCOMPARE(program.view()->lines().maxBytes(), viewBudget * 1048576LL);
    QCOMPARE(pane->lines().maxBytes(), noticeBudget * 1048576LL);
}

// Supplies main() with an application object and runs the private slots. The moc file is included
// because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(TestPartyLineView)
#include "tst_partylineview.moc"
