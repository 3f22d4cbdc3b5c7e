/*
 * Checks what stripFormatting makes of a raw line: the plain text, the bold and underline runs
 * over that text, and the number of bells. Two table-driven tests feed it fixed lines, the second
 * with further bytes lying in memory right after the line. A third test feeds it random mixes of
 * codes and checks rules that hold for any input rather than exact results. Runs are compared in a
 * short text form, so a row can state them as a string such as "4+7b 24+3b".
 */
#include "session/FormatCodes.h"

#include <QRandomGenerator>
#include <QTest>

namespace {
// Runs written as "start+length" followed by b (bold) and/or u (underline), joined by spaces.
QByteArray describe(const QList<StyledRun>& runs)
{
    // An empty list joins to an empty string, so a row that expects no runs gives QByteArray().
    // Bold is written before underline, so a run with both reads "2+2bu".
    QByteArrayList parts;
    for (const StyledRun& run : runs)
        parts.append(QByteArray::number(run.start) + '+' + QByteArray::number(run.length) + (run.bold ? "b" : "") +
                     (run.underline ? "u" : ""));
    return parts.join(' ');
}
} // namespace

// Qt Test runs the private slots in the order declared and calls a test once for each row added by
// the slot of the same name ending in _data. Renaming one of a pair without the other leaves the
// test without its rows.
class TestFormatCodes : public QObject
{
    Q_OBJECT

private slots:
    void strip_data();
    void strip();
    void nothingReadPastTheEnd_data();
    void nothingReadPastTheEnd();
    void runsWellFormedForAnyInput();
};

void TestFormatCodes::strip_data()
{
    // The column names and types must match the QFETCH calls in strip(). Run positions count bytes
    // of the stripped text, not of the raw line: in "Hey tester!  My name is Hub." the second run
    // starts at 4 + 7 + 13 = 24.
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("runs");
    QTest::addColumn<int>("bells");

    QTest::addRow("plain") << QByteArray("<bob> hi\r") << QByteArray("<bob> hi\r") << QByteArray() << 0;
    QTest::addRow("empty") << QByteArray() << QByteArray() << QByteArray() << 0;

    // IRC codes, as a raw-mode bot sends them.
    QTest::addRow("recorded raw greeting")
        << QByteArray("Hey \x02tester!\x02  My name is \x02Hub\x02.") << QByteArray("Hey tester!  My name is Hub.")
        << QByteArray("4+7b 24+3b") << 0;
    // The literal is split because a C++ hex escape takes every hex digit that follows: "\x02bc"
    // would be one oversized escape, not a code and two letters. A style still open at the end of
    // the line gives a run up to the last character.
    QTest::addRow("bold to the end") << QByteArray("a\x02"
                                                   "bc")
                                     << QByteArray("abc") << QByteArray("1+2b") << 0;
    QTest::addRow("underline toggle") << QByteArray("\x1f"
                                                    "u\x1f"
                                                    "x")
                                      << QByteArray("ux") << QByteArray("0+1u") << 0;
    // A run carries one combination of styles, so each change starts a new one: "ab" is bold, "cd"
    // is both, "ef" is underlined and "g" is plain.
    QTest::addRow("bold and underline overlap") << QByteArray("\x02"
                                                              "ab\x1f"
                                                              "cd\x02"
                                                              "ef\x1f"
                                                              "g")
                                                << QByteArray("abcdefg") << QByteArray("0+2b 2+2bu 4+2u") << 0;
    QTest::addRow("reset ends all") << QByteArray("\x02\x1f"
                                                  "ab\x0f"
                                                  "cd")
                                    << QByteArray("abcd") << QByteArray("0+2bu") << 0;
    QTest::addRow("empty toggle leaves no run") << QByteArray("a\x02\x02"
                                                              "b")
                                                << QByteArray("ab") << QByteArray() << 0;
    // Bold goes off and on again with no text between, so "a" and "b" touch with equal style and
    // must come out as one run of 2.
    QTest::addRow("adjacent equal runs merged") << QByteArray("\x02"
                                                              "a\x02\x02"
                                                              "b\x02"
                                                              "c")
                                                << QByteArray("abc") << QByteArray("0+2b") << 0;
    QTest::addRow("other styles dropped") << QByteArray("\x16"
                                                        "r\x1d"
                                                        "i\x1e"
                                                        "s\x11"
                                                        "m")
                                          << QByteArray("rism") << QByteArray() << 0;

    QTest::addRow("colour one digit") << QByteArray("\x03"
                                                    "4red")
                                      << QByteArray("red") << QByteArray() << 0;
    QTest::addRow("colour two digits") << QByteArray("\x03"
                                                     "04red")
                                       << QByteArray("red") << QByteArray() << 0;
    // A colour number takes at most two digits: 12 is consumed and the 3 is shown.
    QTest::addRow("colour third digit is text") << QByteArray("\x03"
                                                              "123")
                                                << QByteArray("3") << QByteArray() << 0;
    QTest::addRow("colour with background") << QByteArray("\x03"
                                                          "4,12x")
                                            << QByteArray("x") << QByteArray() << 0;
    QTest::addRow("background third digit is text") << QByteArray("\x03"
                                                                  "4,123")
                                                    << QByteArray("3") << QByteArray() << 0;
    // The comma belongs to the code only when a digit follows it; otherwise it is ordinary
    // punctuation and stays in the text.
    QTest::addRow("comma without digit is text") << QByteArray("\x03"
                                                               "4, hi")
                                                 << QByteArray(", hi") << QByteArray() << 0;
    QTest::addRow("background needs foreground") << QByteArray("\x03"
                                                               ",5x")
                                                 << QByteArray(",5x") << QByteArray() << 0;
    QTest::addRow("bare colour code") << QByteArray("a\x03"
                                                    "b")
                                      << QByteArray("ab") << QByteArray() << 0;
    QTest::addRow("colour code last") << QByteArray("a\x03") << QByteArray("a") << QByteArray() << 0;
    QTest::addRow("colour keeps bold") << QByteArray("\x02\x03"
                                                     "4a")
                                       << QByteArray("a") << QByteArray("0+1b") << 0;
    QTest::addRow("hex colour") << QByteArray("\x04"
                                              "FF00aaX")
                                << QByteArray("X") << QByteArray() << 0;
    QTest::addRow("hex colour with background") << QByteArray("\x04"
                                                              "FF00aa,00ff00X")
                                                << QByteArray("X") << QByteArray() << 0;
    // A hex colour needs exactly six digits. The background has only three before the X, so its
    // comma and digits stay as text while the complete foreground is removed.
    QTest::addRow("short hex background is text") << QByteArray("\x04"
                                                                "FF00aa,00fX")
                                                  << QByteArray(",00fX") << QByteArray() << 0;
    // With four digits instead of six only the code byte goes. Unlike the decimal form, a shorter
    // number is not accepted.
    QTest::addRow("short hex colour is text") << QByteArray("\x04"
                                                            "FF00X")
                                              << QByteArray("FF00X") << QByteArray() << 0;
    QTest::addRow("bare hex colour code") << QByteArray("\x04") << QByteArray() << QByteArray() << 0;

    // ANSI sequences, as a telnet-mode bot sends them.
    QTest::addRow("recorded telnet greeting")
        << QByteArray("Hey \x1b[1mtester!\x1b[0m  My name is \x1b[1mHub\x1b[0m.\r")
        << QByteArray("Hey tester!  My name is Hub.\r") << QByteArray("4+7b 24+3b") << 0;
    QTest::addRow("underline on and off")
        << QByteArray("\x1b[4mu\x1b[24mx") << QByteArray("ux") << QByteArray("0+1u") << 0;
    // Parameters apply from left to right: 1;4 sets both styles, 22 ends bold but leaves
    // underline, and a sequence with no parameter resets everything, so z has no run.
    QTest::addRow("several parameters") << QByteArray("\x1b[1;4mx\x1b[22my\x1b[mz") << QByteArray("xyz")
                                        << QByteArray("0+1bu 1+1u") << 0;
    // The empty parameter before the semicolon counts as 0 and ends bold before 4 starts
    // underline. If it were skipped, the second run would be "1+1bu".
    QTest::addRow("empty parameter resets")
        << QByteArray("\x1b[1mx\x1b[;4my") << QByteArray("xy") << QByteArray("0+1b 1+1u") << 0;
    QTest::addRow("leading zero") << QByteArray("\x1b[01mx") << QByteArray("x") << QByteArray("0+1b") << 0;
    QTest::addRow("colour then bold") << QByteArray("\x1b[31;1mx") << QByteArray("x") << QByteArray("0+1b") << 0;
    // After 38;5 or 48;5 the next number is a palette index, so the 1 and 4 here must not switch
    // on bold or underline.
    QTest::addRow("indexed colour is not bold")
        << QByteArray("\x1b[38;5;1mx\x1b[48;5;4my") << QByteArray("xy") << QByteArray() << 0;
    // 38;2 takes three colour components, here 1, 4 and 1. The sixth number is a parameter again
    // and sets bold.
    QTest::addRow("true colour numbers skipped")
        << QByteArray("\x1b[38;2;1;4;1;1mx") << QByteArray("x") << QByteArray("0+1b") << 0;
    // The number exceeds even 64 bits; it must neither overflow into a style number nor stop the
    // sequence from being removed.
    QTest::addRow("huge number") << QByteArray("\x1b[99999999999999999999mx") << QByteArray("x") << QByteArray() << 0;
    QTest::addRow("private marker ignored") << QByteArray("\x1b[?1mx") << QByteArray("x") << QByteArray() << 0;
    QTest::addRow("intermediate byte ignored") << QByteArray("\x1b[1 mx") << QByteArray("x") << QByteArray() << 0;
    // Sequences with a final byte other than m vanish whole, parameters and final byte included,
    // and leave the styles alone.
    QTest::addRow("other CSI dropped") << QByteArray("a\x1b[2J\x1b[10;5Hb\x1b[K") << QByteArray("ab") << QByteArray()
                                       << 0;
    // Without a bracket, the escape takes just the one byte after it: the parenthesis goes and the
    // b stays.
    QTest::addRow("two-byte escape") << QByteArray("a\x1b(b") << QByteArray("ab") << QByteArray() << 0;
    QTest::addRow("escape last") << QByteArray("a\x1b") << QByteArray("a") << QByteArray() << 0;
    QTest::addRow("unterminated CSI") << QByteArray("a\x1b[1;4") << QByteArray("a") << QByteArray() << 0;
    // A control byte abandons the sequence and is then handled in its own right: the bell is
    // counted, and "mx" is text because the m no longer ends anything.
    QTest::addRow("CSI broken by control byte") << QByteArray("\x1b[1\x07mx") << QByteArray("mx") << QByteArray() << 1;
    // The escape must not swallow the final carriage return as its second byte.
    QTest::addRow("escape keeps trailing CR") << QByteArray("a\x1b\r") << QByteArray("a\r") << QByteArray() << 0;
    // Both kinds of code act on the same style state, so an ANSI reset ends bold begun by an IRC
    // code.
    QTest::addRow("IRC and ANSI mixed") << QByteArray("\x02"
                                                      "a\x1b[0m"
                                                      "b")
                                        << QByteArray("ab") << QByteArray("0+1b") << 0;

    // Control bytes.
    QTest::addRow("recorded note") << QByteArray("\x07Note [tester]: hello note\r")
                                   << QByteArray("Note [tester]: hello note\r") << QByteArray() << 1;
    QTest::addRow("bells counted") << QByteArray("a\x07\x07"
                                                 "b\x07")
                                   << QByteArray("ab") << QByteArray() << 3;
    QTest::addRow("tab kept") << QByteArray("a\tb") << QByteArray("a\tb") << QByteArray() << 0;
    // The literal contains a NUL. QByteArrayLiteral takes its size from the array, whereas the
    // constructor from a char pointer would stop there and drop the rest of the row.
    QTest::addRow("other controls dropped") << QByteArrayLiteral("a\x01"
                                                                 "b\x05"
                                                                 "c\nd\0e\x1c"
                                                                 "f")
                                            << QByteArray("abcdef") << QByteArray() << 0;
    QTest::addRow("inner CR dropped") << QByteArray("a\rb\r") << QByteArray("ab\r") << QByteArray() << 0;
    // Whether a carriage return is the trailing one is decided on the raw line. Here the code is
    // the last byte, so the return is an inner one even though nothing visible follows it.
    QTest::addRow("CR before a code dropped") << QByteArray("a\r\x02") << QByteArray("a") << QByteArray() << 0;
    // The return stays in the text but not in the run, which covers the 4 letters and not 5 bytes.
    QTest::addRow("trailing CR outside runs") << QByteArray("\x02"
                                                            "bold\r")
                                              << QByteArray("bold\r") << QByteArray("0+4b") << 0;
    QTest::addRow("lone CR") << QByteArray("\r") << QByteArray("\r") << QByteArray() << 0;
    // 0x9b is the one-byte form of the CSI introducer, but here it counts as text, so "1m" after
    // it stays too. Bytes above 0x7f pass through without being decoded.
    QTest::addRow("8-bit text kept") << QByteArray("caf\xe9 \x9b"
                                                   "1m")
                                     << QByteArray("caf\xe9 \x9b"
                                                   "1m")
                                     << QByteArray() << 0;
}

void TestFormatCodes::strip()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, runs);
    QFETCH(int, bells);
    const PlainLine plain = stripFormatting(line);
    QCOMPARE(plain.text, text);
    // Comparing the described form makes a failure print the runs themselves.
    QCOMPARE(describe(plain.runs), runs);
    QCOMPARE(plain.bells, bells);
}

// In each row "beyond" holds bytes that would continue the code or line in "inside", and "text" is
// what must come out when they are ignored.
void TestFormatCodes::nothingReadPastTheEnd_data()
{
    QTest::addColumn<QByteArray>("inside");
    QTest::addColumn<QByteArray>("beyond");
    QTest::addColumn<QByteArray>("text");
    // Reading on would find the 5, take ",5" as a background and lose the comma.
    QTest::addRow("colour comma") << QByteArray("\x03"
                                                "4,")
                                  << QByteArray("5x") << QByteArray(",");
    QTest::addRow("colour digit") << QByteArray("\x03"
                                                "4")
                                  << QByteArray("5x") << QByteArray();
    // Five digits are inside and a sixth lies beyond; counting it would turn the text into a
    // complete colour code.
    QTest::addRow("hex colour") << QByteArray("\x04"
                                              "FF00a")
                                << QByteArray("a") << QByteArray("FF00a");
    QTest::addRow("hex background") << QByteArray("\x04"
                                                  "FF00aa,00ff0")
                                    << QByteArray("0") << QByteArray(",00ff0");
    QTest::addRow("escape") << QByteArray("x\x1b") << QByteArray("ab") << QByteArray("x");
    QTest::addRow("CSI") << QByteArray("x\x1b[1") << QByteArray("mab") << QByteArray("x");
    // The return is the last byte by length. Looking at the c after it would make it an inner one
    // and drop it.
    QTest::addRow("last CR") << QByteArray("ab\r") << QByteArray("c") << QByteArray("ab\r");
}

// The line's bytes continue in memory past its end; they must make no difference.
void TestFormatCodes::nothingReadPastTheEnd()
{
    QFETCH(QByteArray, inside);
    QFETCH(QByteArray, beyond);
    QFETCH(QByteArray, text);
    // fromRawData copies nothing, so storage must outlive the parsed line. Both parts share one
    // buffer, which puts the extra bytes directly behind the end instead of a terminating NUL.
    const QByteArray storage = inside + beyond;
    const PlainLine plain = stripFormatting(QByteArray::fromRawData(storage.constData(), inside.size()));
    QCOMPARE(plain.text, text);
    QCOMPARE(plain.runs.size(), 0);
}

// Random mixes of codes and text: runs lie inside the text in order, are never empty, never
// cover the trailing CR, and neighbours that touch differ in style.
void TestFormatCodes::runsWellFormedForAnyInput()
{
    // The alphabet favours code bytes and the digits, separators and letters that complete them,
    // so short lines often hold whole or broken sequences. NUL is added by count because the
    // string constructor would stop at it.
    const QByteArray alphabet = QByteArray("\x02\x1f\x0f\x03\x04\x1b\x07\r[;m014,aF") + QByteArray(1, '\0');
    // The fixed seed gives the same lines on each run, so a failure can be repeated.
    QRandomGenerator random(20240601);
    for (int round = 0; round < 5000; ++round) {
        QByteArray line;
        // Lengths run from 0 to 39, which includes the empty line.
        const int length = random.bounded(40);
        for (int i = 0; i < length; ++i)
            line.append(alphabet[random.bounded(int(alphabet.size()))]);
        const PlainLine plain = stripFormatting(line);
        // Runs must end before a trailing carriage return: for "ab\r" the limit is 2, not 3.
        const int visible = int(plain.text.size()) - (plain.text.endsWith('\r') ? 1 : 0);
        QVERIFY(plain.text.size() <= line.size());
        QVERIFY(plain.text.count('\r') <= 1);
        int previousEnd = 0;
        for (qsizetype i = 0; i < plain.runs.size(); ++i) {
            const StyledRun& run = plain.runs[i];
            // Failures print the line in hex, since most of its bytes are unprintable.
            QVERIFY2(run.length > 0 && run.start >= previousEnd && run.start + run.length <= visible, line.toHex());
            QVERIFY2(run.bold || run.underline, line.toHex());
            // Equal styles are allowed when plain text separates two runs. When they touch, 0+2b
            // followed by 2+3b should have been the single run 0+5b.
            if (i > 0 && run.start == previousEnd) {
                const StyledRun& before = plain.runs[i - 1];
                QVERIFY2(before.bold != run.bold || before.underline != run.underline, line.toHex());
            }
            previousEnd = run.start + run.length;
        }
    }
}

// The guiless main creates a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TestFormatCodes)
#include "tst_formatcodes.moc"
