/*
 * Checks a line store with two limits, a count of lines and a budget of bytes, and the function
 * that merges colour ranges and text runs into one list of styles. The store tests derive a line's
 * text, styles or arrival time from its number, so the expected content can be computed again for
 * whatever number is still kept, and a mix-up between lines shows. Numbers start at 0 and go on
 * counting while old lines are dropped: firstNumber() moves up, endNumber() equals the count of
 * lines appended. Styles are compared as text made by describe().
 */
#include "session/LineHistory.h"
#include "session/LineStyle.h"
#include "session/OwnLines.h"

#include <QTest>

// Qt's metatype system has to know a list type before addColumn() and QFETCH can carry it, as the
// table of mergedStyles() needs.
Q_DECLARE_METATYPE(QList<ColourRange>)
Q_DECLARE_METATYPE(QList<StyledRun>)

// The lines a view keeps: bounded, numbered for good, each with its own styles; and the styles
// made from the display rules and the bot's formatting codes.
class TestLineHistory : public QObject
{
    Q_OBJECT

private slots:
    void keepsTextAndStylesOfEachLine();
    void dropsOldestLinesInBlocks_data();
    void dropsOldestLinesInBlocks();
    void memoryStaysFlatOnceFull();
    void byteBudgetDropsOldestBlocks_data();
    void byteBudgetDropsOldestBlocks();
    void keepsArrivalTimes();
    void mergedStyles_data();
    void mergedStyles();

private:
    static QByteArray lineText(qint64 number) { return "<u" + QByteArray::number(number) + "> line"; }
    // Each line's name is blue and its number bold, so that a style moved to another line shows.
    static QList<LineStyle> lineStyles(qint64 number)
    {
        // Counts "<u", the digits and ">": number 42 gives "<u42>", 5 bytes. The bold style starts
        // at 2 and takes 5 - 3 = 2 bytes, just the digits, so it overlaps the blue one.
        const int nameLength = int(QByteArray::number(number).size()) + 3;
        return {{0, nameLength, LineColour::Blue, false, false}, {2, nameLength - 3, std::nullopt, true, false}};
    }
    static QString describe(const QList<LineStyle>& styles);
};

// Writes a style as start+length, then its colour number and flags, so that a failed comparison
// prints something readable. A style without a colour has no "c" part, which keeps it apart from
// colour 0.
QString TestLineHistory::describe(const QList<LineStyle>& styles)
{
    QStringList parts;
    for (const LineStyle& style : styles)
        parts.append(QStringLiteral("%1+%2%3%4%5%6")
                         .arg(style.start)
                         .arg(style.length)
                         .arg(style.colour ? QStringLiteral(" c%1").arg(int(*style.colour)) : QString())
                         .arg(style.bold ? " b" : "")
                         .arg(style.underline ? " u" : "")
                         .arg(style.italic ? " i" : ""));
    return parts.join(QStringLiteral(", "));
}

void TestLineHistory::keepsTextAndStylesOfEachLine()
{
    LineHistory history(100);
    history.append("", {});
    // Styles count bytes, not characters: "emoji " takes 6 bytes and the emoji itself 4 in UTF-8,
    // hence 6+4.
    history.append(QByteArrayView("emoji \xf0\x9f\x98\x80"), {{6, 4, LineColour::Purple, false, true}});
    // The macro takes the size from the literal, so the zero byte stays inside: 3 + 1 + 6 = 10
    // bytes. Text measured up to the first zero would come back with 3.
    history.append(QByteArrayLiteral("nul\0inside"), {});
    QCOMPARE(history.firstNumber(), 0);
    QCOMPARE(history.endNumber(), 3);
    QCOMPARE(history.text(0), QByteArrayView(""));
    QCOMPARE(history.styles(0).size(), 0);
    QCOMPARE(history.text(1), QByteArrayView("emoji \xf0\x9f\x98\x80"));
    QCOMPARE(describe(history.styles(1)), QString("6+4 c0 u"));
    QCOMPARE(history.text(2).size(), 10);
    QVERIFY(history.contains(2));
    QVERIFY(!history.contains(3));
}

void TestLineHistory::dropsOldestLinesInBlocks_data()
{
    QTest::addColumn<int>("maxLines");
    QTest::addColumn<int>("appended");
    QTest::addRow("one line") << 1 << 5;
    QTest::addRow("small") << 10 << 95;
    QTest::addRow("not full") << 1000 << 999;
    QTest::addRow("just over") << 1000 << 1001;
    QTest::addRow("many blocks") << 20000 << 71234;
}

void TestLineHistory::dropsOldestLinesInBlocks()
{
    QFETCH(int, maxLines);
    QFETCH(int, appended);
    LineHistory history(maxLines);
    for (qint64 number = 0; number < appended; ++number)
        history.append(lineText(number), lineStyles(number));
    QCOMPARE(history.endNumber(), appended);
    // With a limit of 20000 a block is 1250 lines, so between 18751 and 20000 must remain. With a
    // limit of 10 the division gives 0, the block becomes 1 line, and exactly 10 must remain.
    QVERIFY(history.count() <= maxLines);
    // Dropping goes a block (a sixteenth of the limit) at a time, never more.
    QVERIFY(history.count() >= std::min(appended, maxLines - std::max(1, maxLines / 16) + 1));
    // Samples the kept lines in steps of 97; the newest line, which the steps can miss, is checked
    // after the loop.
    for (qint64 number = history.firstNumber(); number < history.endNumber(); number += 97) {
        QCOMPARE(history.text(number), QByteArrayView(lineText(number)));
        QCOMPARE(describe(history.styles(number)), describe(lineStyles(number)));
    }
    const qint64 last = history.endNumber() - 1;
    QCOMPARE(describe(history.styles(last)), describe(lineStyles(last)));
}

void TestLineHistory::memoryStaysFlatOnceFull()
{
    LineHistory history(10000);
    qint64 number = 0;
    for (; number < 20000; ++number)
        history.append(lineText(number), lineStyles(number));
    // Measured after twice the limit, when dropping is already under way. The second loop goes on
    // from the same number, so the growth measured is that of a full history.
    const qint64 full = history.memoryUsed();
    for (; number < 500000; ++number)
        history.append(lineText(number), lineStyles(number));
    // Later lines have longer numbers: a few bytes more each.
    QVERIFY2(history.memoryUsed() < full * 12 / 10, qPrintable(QString::number(history.memoryUsed())));
}

void TestLineHistory::byteBudgetDropsOldestBlocks_data()
{
    QTest::addColumn<int>("maxLines");
    QTest::addColumn<int>("maxBytes");
    QTest::addColumn<int>("lineLength");
    QTest::addColumn<int>("styleCount");
    QTest::addColumn<int>("appended");
    // A line costs 4096 + 20 = 4116 bytes here, so 242 lines fit the budget and the limit of 20000
    // lines is never reached.
    QTest::addRow("long notices") << 20000 << 1000000 << 4096 << 0 << 20000;
    QTest::addRow("styles count too") << 20000 << 1000000 << 100 << 500 << 3000;
    QTest::addRow("lines limit first") << 100 << 1000000 << 10 << 1 << 1000;
    // One line costs 520 bytes against a budget of 100, and still the newest line has to stay.
    QTest::addRow("budget below one line") << 1000 << 100 << 500 << 0 << 50;
}

void TestLineHistory::byteBudgetDropsOldestBlocks()
{
    QFETCH(int, maxLines);
    QFETCH(int, maxBytes);
    QFETCH(int, lineLength);
    QFETCH(int, styleCount);
    QFETCH(int, appended);
    LineHistory history(maxLines, maxBytes);
    const QList<LineStyle> styles(styleCount, LineStyle{0, 1, LineColour::Blue, true, false});
    for (int number = 0; number < appended; ++number) {
        // The number leads the text and padding fills it up to exactly lineLength, which must
        // therefore have room for the longest number and its space.
        QByteArray text = QByteArray::number(number) + ' ';
        text += QByteArray(lineLength - text.size(), 'x');
        history.append(text, styles, number);
    }
    // The cost of a line as the budget counts it: its text, its styles and a flat 20 bytes. The
    // comparison is exact, so a change to that sum in the history has to be repeated here.
    const qint64 lineBytes = lineLength + styleCount * qint64(sizeof(LineStyle)) + 20;
    QCOMPARE(history.bytesKept(), history.count() * lineBytes);
    // At most the budget, or the newest line alone; the oldest go a sixteenth of the budget at a time.
    QVERIFY(history.count() >= 1);
    QVERIFY(history.bytesKept() <= std::max<qint64>(maxBytes, lineBytes));
    QVERIFY(history.count() <= maxLines);
    // For the long notices this is 242 lines, and 242 - 15 - 1 = 226 is the fewest allowed. Where
    // the limit of 100 lines rules, it is 100 - 6 = 94.
    const qint64 budgetLines = maxBytes / lineBytes;
    QVERIFY(history.count() >= std::min<qint64>(maxLines - maxLines / 16, budgetLines - budgetLines / 16 - 1));
    QCOMPARE(history.endNumber(), appended);
    const qint64 first = history.firstNumber();
    QVERIFY(history.text(first).startsWith(QByteArray::number(first) + ' '));
    QCOMPARE(history.arrival(first), first);
    QCOMPARE(history.styles(appended - 1).size(), styleCount);
    // Memory follows the budget: no block holds more than it needs once full.
    QVERIFY2(history.memoryUsed() < std::max<qint64>(maxBytes, lineBytes) * 2 + 64 * 1024,
             qPrintable(QString::number(history.memoryUsed())));
}

void TestLineHistory::keepsArrivalTimes()
{
    LineHistory history(10);
    const qint64 times[] = {0, 1700000000, 4102444800, -5, 5000000000};
    for (qint64 time : times)
        history.append("x", {}, time);
    QCOMPARE(history.arrival(0), 0);
    QCOMPARE(history.arrival(1), 1700000000);
    // Above 2147483647, so this value would not survive in a signed 32-bit number.
    QCOMPARE(history.arrival(2), 4102444800);
    // Out of range: clamped rather than wrapped around.
    QCOMPARE(history.arrival(3), 0);
    QCOMPARE(history.arrival(4), 4294967295);
}

void TestLineHistory::mergedStyles_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QList<ColourRange>>("colours");
    QTest::addColumn<QList<StyledRun>>("runs");
    QTest::addColumn<QString>("styles");
    QTest::addRow("nothing") << 10 << QList<ColourRange>{} << QList<StyledRun>{} << "";
    QTest::addRow("whole line") << 10 << QList<ColourRange>{{0, 10, LineColour::Maroon, false}} << QList<StyledRun>{}
                                << "0+10 c1";
    QTest::addRow("later colour over earlier")
        << 20 << QList<ColourRange>{{0, 20, LineColour::Purple, false}, {5, 4, LineColour::Blue, true}}
        << QList<StyledRun>{} << "0+5 c0, 5+4 c2 u, 9+11 c0";
    // The run covers 3 to 6 and the blue range 5 to 8, so the line is cut at 3, 5, 7 and 9,
    // wherever a colour or a flag changes.
    QTest::addRow("bold across a colour change")
        << 20 << QList<ColourRange>{{0, 20, LineColour::Purple, false}, {5, 4, LineColour::Blue, true}}
        << QList<StyledRun>{{3, 4, true, false}} << "0+3 c0, 3+2 c0 b, 5+2 c2 b u, 7+2 c2 u, 9+11 c0";
    // Neighbours that look the same are joined into one style.
    QTest::addRow("runs alone, touching")
        << 10 << QList<ColourRange>{} << QList<StyledRun>{{0, 2, true, false}, {2, 2, true, false}} << "0+4 b";
    QTest::addRow("the program's own line in italics, a colour over it")
        << 12 << QList<ColourRange>{{2, 3, LineColour::Blue, false}} << OwnLines::runs(12) << "0+2 i, 2+3 c2 i, 5+7 i";
    // Both ends are cut to the line: 3+10 becomes 3+2 on 5 bytes, and a run from -4 over 6 ends at
    // 2. Byte 2 has no style and gets no entry.
    QTest::addRow("beyond the line") << 5 << QList<ColourRange>{{3, 10, LineColour::Blue, false}}
                                     << QList<StyledRun>{{-4, 6, false, true}} << "0+2 u, 3+2 c2";
}

void TestLineHistory::mergedStyles()
{
    QFETCH(int, length);
    QFETCH(QList<ColourRange>, colours);
    QFETCH(QList<StyledRun>, runs);
    QFETCH(QString, styles);
    QCOMPARE(describe(mergeLineStyles(length, colours, runs)), styles);
}

QTEST_GUILESS_MAIN(TestLineHistory)
#include "tst_linehistory.moc"
