/*
 * Checks how a stream of reads becomes lines: append() returns the lines that a read completes,
 * and the unfinished rest stays pending for the next read. The line feed is dropped, a carriage
 * return is kept, and a piece longer than MaxLineLength is cut without splitting a UTF-8
 * character. The last test covers handleInBatches(), which passes a list of lines through a small
 * buffer that is used again for each batch.
 */
#include "core/TextEncoding.h"
#include "session/LineCutter.h"
#include "session/SessionLimits.h"

#include <QTest>

class TestLineCutter : public QObject
{
    Q_OBJECT

private slots:
    void cutting_data();
    void cutting();
    void longLines_data();
    void longLines();
    void longLineByteByByte();
    void batches();
};

void TestLineCutter::cutting_data()
{
    QTest::addColumn<QList<QByteArray>>("reads");
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::addColumn<QByteArray>("pending");

    QTest::addRow("lines keep their carriage return")
        << QList<QByteArray>{"a\r\nb\r\n"} << QList<QByteArray>{"a\r", "b\r"} << QByteArray();
    // The carriage return and its line feed come in different reads. The line is complete only
    // with the third read, whose "next" stays pending.
    QTest::addRow("a line split over reads comes out whole")
        << QList<QByteArray>{"<bob> he", "llo\r", "\nnext"} << QList<QByteArray>{"<bob> hello\r"} << QByteArray("next");
    QTest::addRow("line feeds alone give empty lines")
        << QList<QByteArray>{"\n", "\n"} << QList<QByteArray>{"", ""} << QByteArray();
    QTest::addRow("a read without line feed waits")
        << QList<QByteArray>{"abc", "def"} << QList<QByteArray>{} << QByteArray("abcdef");
    QTest::addRow("several lines in one read")
        << QList<QByteArray>{"x", "1\n2\n3\n4"} << QList<QByteArray>{"x1", "2", "3"} << QByteArray("4");
}

void TestLineCutter::cutting()
{
    QFETCH(QList<QByteArray>, reads);
    QFETCH(QList<QByteArray>, lines);
    QFETCH(QByteArray, pending);

    LineCutter cutter;
    QList<QByteArray> cut;
    // The lines of all reads are collected, so a row states what comes out but not which read
    // released it.
    for (const QByteArray& read : reads)
        cut += cutter.append(read);
    QCOMPARE(cut, lines);
    QCOMPARE(cutter.pending(), pending);
    // takePending() returns the rest and also empties it, while pending() only looks.
    QCOMPARE(cutter.takePending(), pending);
    QVERIFY(cutter.pending().isEmpty());
}

void TestLineCutter::longLines_data()
{
    QTest::addColumn<QByteArray>("read");
    QTest::addColumn<QList<qsizetype>>("lineSizes");
    QTest::addColumn<qsizetype>("pendingSize");

    const qsizetype max = MaxLineLength;
    QTest::addRow("longest line whole") << QByteArray(max, 'x') + '\n' << QList<qsizetype>{max} << qsizetype(0);
    // A piece of exactly the limit is not cut yet, as the next byte may be its line feed. One byte
    // more forces the cut.
    QTest::addRow("longest piece waits") << QByteArray(max, 'x') << QList<qsizetype>{} << max;
    QTest::addRow("one byte more is cut") << QByteArray(max + 1, 'x') << QList<qsizetype>{max} << qsizetype(1);
    // Three full pieces and the 5 bytes before the line feed make four lines; "ab" stays pending.
    QTest::addRow("cut into pieces, rest kept")
        << QByteArray(3 * max + 5, 'x') + "\nab" << QList<qsizetype>{max, max, max, 5} << qsizetype(2);
    // The cut never splits a character: one that the limit would cut goes to the next piece.
    const QByteArray emoji("\xf0\x9f\x98\x80");
    // The character would end 2 bytes past the limit, so the cut falls before it. The next piece
    // holds its 4 bytes and the "y", which makes 5.
    QTest::addRow("cut before a four-byte character") << QByteArray(max - 2, 'x') + emoji + "y\n"
                                                      << QList<qsizetype>{max - 2, 5} << qsizetype(0);
    // Cut at max - 1, the rest is 2 + max bytes long and is cut once more, into max and 2.
    QTest::addRow("cut before a two-byte character")
        << QByteArray(max - 1, 'x') + "\xc3\xa9" + QByteArray(max, 'z') + '\n'
        << QList<qsizetype>{max - 1, max, 2} << qsizetype(0);
    QTest::addRow("character ending at the limit stays") << QByteArray(max - 4, 'x') + emoji + "y\n"
                                                         << QList<qsizetype>{max, 1} << qsizetype(0);
}

void TestLineCutter::longLines()
{
    QFETCH(QByteArray, read);
    QFETCH(QList<qsizetype>, lineSizes);
    QFETCH(qsizetype, pendingSize);

    LineCutter cutter;
    QList<qsizetype> sizes;
    qsizetype total = 0;
    for (const QByteArray& line : cutter.append(read)) {
        sizes.append(line.size());
        total += line.size();
    }
    QCOMPARE(sizes, lineSizes);
    QCOMPARE(cutter.pending().size(), pendingSize);
    // No byte is lost or doubled: each one is in a line, is pending, or is a dropped line feed.
    QCOMPARE(total + pendingSize + read.count('\n'), read.size());
    for (const QByteArray& line : LineCutter().append(read))
        QVERIFY(line.count('x') == line.size() || isValidUtf8(line));
}

void TestLineCutter::longLineByteByByte()
{
    LineCutter cutter;
    QList<QByteArray> lines;
    // There is no line feed at all, so both lines come from the limit alone, and 10 bytes remain.
    for (qsizetype i = 0; i < 2 * MaxLineLength + 10; ++i) {
        lines += cutter.append(QByteArray(1, char('a' + i % 26)));
        QVERIFY(cutter.pending().size() <= MaxLineLength);
    }
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0).size(), MaxLineLength);
    // Byte i is the letter i % 26, so the second line must begin with the byte at index
    // MaxLineLength.
    QCOMPARE(lines.at(1).at(0), char('a' + MaxLineLength % 26));
    QCOMPARE(cutter.pending().size(), qsizetype(10));
}

// Lines pass through the batch in batches that never overrun it, every line once, in order.
void TestLineCutter::batches()
{
    QList<QByteArray> lines;
    for (int i = 0; i < 120; ++i)
        lines.append("line " + QByteArray::number(i));

    QList<qsizetype> handled;
    QList<QByteArray> batch;
    handleInBatches(lines, batch, [&handled, &lines, &batch](QByteArray& line, qsizetype index) {
        // The handler gets the buffer's own element. Two full batches and 18 lines make 120, so a
        // batch has 51 lines and index 51 is back in slot 0.
        QCOMPARE(&line, &batch[index % LineBatchSize]);
        QCOMPARE(line, lines.at(index));
        line.chop(1);
        handled.append(index);
    });

    // A comparison that fails inside the handler leaves only the handler, before the index is
    // noted, so the count shows it as well.
    QCOMPARE(handled.size(), lines.size());
    for (qsizetype i = 0; i < handled.size(); ++i)
        QCOMPARE(handled.at(i), i);
    // 120 lines: two full batches, then 18 lines in a buffer emptied first.
    QCOMPARE(batch.size(), 18);
    QCOMPARE(batch.last(), QByteArray("line 11"));
}

// Needs no display, as nothing in these tests uses a window.
QTEST_GUILESS_MAIN(TestLineCutter)
#include "tst_linecutter.moc"
