/*
 * Checks the conversion between twelve console mode boxes and a string of sign and letter pairs,
 * in both directions. Each test takes its rows from the matching _data slot, turns the box
 * patterns into ConsoleModes, calls the conversion and compares the result as text. The build test
 * fixes the exact string written, the apply test how a string changes boxes that already have a
 * state, and the round trip that the two functions agree on letters and order.
 */
#include "core/ConsoleModeString.h"

#include <QTest>

namespace {
// Modes written as 12 characters, 'x' for a ticked box and '.' for an unticked one.
ConsoleModes modesFrom(const char* pattern)
{
    ConsoleModes modes{};
    for (int i = 0; i < ConsoleModeCount; ++i)
        modes[i] = pattern[i] == 'x';
    return modes;
}

// The inverse of modesFrom, so that a failed comparison prints the pattern and shows which box
// differs.
QByteArray patternOf(const ConsoleModes& modes)
{
    QByteArray pattern;
    for (bool ticked : modes)
        pattern.append(ticked ? 'x' : '.');
    return pattern;
}
} // namespace

class TestConsoleMode : public QObject
{
    Q_OBJECT

private slots:
    void build_data();
    void build();
    void apply_data();
    void apply();
    void roundTrip_data();
    void roundTrip();
};

void TestConsoleMode::build_data()
{
    QTest::addColumn<QByteArray>("boxes");
    QTest::addColumn<QByteArray>("expected");
    // Every box is written, unticked ones with a minus, and the position in the pattern selects
    // the letter: index 0 is m, index 8 is o, index 11 is d.
    QTest::addRow("none ticked") << QByteArray("............") << QByteArray("-m-p-k-j-b-s-w-c-o-x-r-d");
    QTest::addRow("all ticked") << QByteArray("xxxxxxxxxxxx") << QByteArray("+m+p+k+j+b+s+w+c+o+x+r+d");
    QTest::addRow("first and last") << QByteArray("x..........x") << QByteArray("+m-p-k-j-b-s-w-c-o-x-r+d");
    QTest::addRow("other bot notices") << QByteArray("........x...") << QByteArray("-m-p-k-j-b-s-w-c+o-x-r-d");
}

void TestConsoleMode::build()
{
    QFETCH(QByteArray, boxes);
    QFETCH(QByteArray, expected);
    QCOMPARE(consoleModeString(modesFrom(boxes.constData())), expected);
}

void TestConsoleMode::apply_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("after");
    QTest::addRow("+m-p over none") << QByteArray("............") << QByteArray("+m-p") << QByteArray("x...........");
    // Boxes the string does not name keep their state: only p, at index 1, is cleared here.
    QTest::addRow("+m-p over all") << QByteArray("xxxxxxxxxxxx") << QByteArray("+m-p") << QByteArray("x.xxxxxxxxxx");
    QTest::addRow("upper-case letter") << QByteArray("............") << QByteArray("+M") << QByteArray("............");
    // The final '-' has no letter after it, so d stays ticked.
    QTest::addRow("odd length ignores the last sign")
        << QByteArray("xxxxxxxxxxxx") << QByteArray("-m-p-k-j-b-s-w-c-o-x-r-") << QByteArray("...........x");
    QTest::addRow("single character") << QByteArray("x...........") << QByteArray("-") << QByteArray("x...........");
    QTest::addRow("empty") << QByteArray("x.x.........") << QByteArray("") << QByteArray("x.x.........");
    // Split into pairs this is FA, LS and a lone E; none starts with a sign, so nothing changes.
    QTest::addRow("FALSE") << QByteArray("xxxxxxxxxxxx") << QByteArray("FALSE") << QByteArray("xxxxxxxxxxxx");
    QTest::addRow("TRUE") << QByteArray("............") << QByteArray("TRUE") << QByteArray("............");
    QTest::addRow("unknown letter is skipped")
        << QByteArray("............") << QByteArray("+q+d") << QByteArray("...........x");
    // The whole pair "*m" is passed over, and reading goes on at "+p".
    QTest::addRow("other sign is skipped")
        << QByteArray("............") << QByteArray("*m+p") << QByteArray(".x..........");
    // The pairs are " +", "m+" and a lone "p", so no sign stands first in any of them.
    QTest::addRow("no resynchronising after a leading space")
        << QByteArray("............") << QByteArray(" +m+p") << QByteArray("............");
    // m is ticked and then cleared, which leaves only o at index 8.
    QTest::addRow("later pair wins") << QByteArray("............") << QByteArray("+m-m+o")
                                     << QByteArray("........x...");
    QTest::addRow("any order") << QByteArray("............") << QByteArray("+d+m") << QByteArray("x..........x");
}

void TestConsoleMode::apply()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, after);
    ConsoleModes modes = modesFrom(before.constData());
    applyConsoleModeString(value, modes);
    QCOMPARE(patternOf(modes), after);
}

void TestConsoleMode::roundTrip_data()
{
    QTest::addColumn<QByteArray>("boxes");
    QTest::addRow("none") << QByteArray("............");
    QTest::addRow("all") << QByteArray("xxxxxxxxxxxx");
    QTest::addRow("alternate") << QByteArray("x.x.x.x.x.x.");
    QTest::addRow("other alternate") << QByteArray(".x.x.x.x.x.x");
}

void TestConsoleMode::roundTrip()
{
    QFETCH(QByteArray, boxes);
    const ConsoleModes original = modesFrom(boxes.constData());
    // Read back over the opposite state, so that every box has to be set by the string.
    ConsoleModes read{};
    for (int i = 0; i < ConsoleModeCount; ++i)
        read[i] = !original[i];
    applyConsoleModeString(consoleModeString(original), read);
    QCOMPARE(patternOf(read), boxes);
}

QTEST_GUILESS_MAIN(TestConsoleMode)
#include "tst_consolemode.moc"
