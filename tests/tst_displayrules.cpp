/*
 * Checks planDisplayLine() through two tables, one for whether a line beeps and one for the colour
 * ranges it gets. Qt Test fills each table from the slot with the _data suffix, then runs the slot
 * of the same name once per row. The beep rows vary both the line and the user's name, while the
 * colour rows keep one name. describe() flattens the ranges into text, so a failing row prints a
 * readable difference.
 */
#include "session/DisplayRules.h"

#include <QTest>

namespace {
// Ranges written as "start+length colour", with " underline" when underlined, joined by "; ".
QByteArray describe(const QList<ColourRange>& ranges)
{
    QByteArrayList parts;
    for (const ColourRange& range : ranges) {
        // A value other than Purple and Maroon reads as blue, so a colour added to LineColour
        // needs a branch of its own here.
        const char* colour = range.colour == LineColour::Purple   ? "purple"
                             : range.colour == LineColour::Maroon ? "maroon"
                                                                  : "blue";
        // The ranges are written in the order of the list, so the colour rows also fix that order:
        // whole line first, address second.
        parts.append(QByteArray::number(range.start) + '+' + QByteArray::number(range.length) + ' ' + colour +
                     (range.underline ? " underline" : ""));
    }
    // An empty list gives an empty string, which is what the rows without colours expect.
    return parts.join("; ");
}
} // namespace

class TestDisplayRules : public QObject
{
    Q_OBJECT

private slots:
    void beep_data();
    void beep();
    void colours_data();
    void colours();
};

// A line beeps when the user's name occurs in it, unless its first word is that name in angle
// brackets, which marks the user's own chat.
void TestDisplayRules::beep_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("userName");
    QTest::addColumn<bool>("expected");
    QTest::addRow("named in another's chat") << QByteArray("<alice> hi bob") << QByteArray("bob") << true;
    QTest::addRow("own chat line") << QByteArray("<bob> hi all") << QByteArray("bob") << false;
    // The bytes between the angle brackets and the nick are not part of the user name, yet the
    // line must still count as the user's own.
    QTest::addRow("own right-to-left nick, isolated in the view")
        << QByteArray("<\xE2\x81\xA8\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D\xE2\x81\xA9> hi \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D")
        << QByteArray("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D") << false;
    QTest::addRow("own chat naming self") << QByteArray("<bob> I am bob") << QByteArray("bob") << false;
    // This row fails if the search for the name starts to ignore letter case while the test for an
    // own line does not.
    QTest::addRow("other letter case") << QByteArray("<Bob> hi all") << QByteArray("bob") << false;
    // "bob" is found inside "bobby", and "<bobby>" is not "<bob>", so a part of a longer word is
    // enough to beep.
    QTest::addRow("longer nick containing name") << QByteArray("<bobby> hello") << QByteArray("bob") << true;
    QTest::addRow("name in Cyrillic")
        << QByteArray("<alice> \xd0\xbf\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82 \xd0\xb8\xd0\xb2\xd0\xb0\xd0\xbd")
        << QByteArray("\xd0\xb8\xd0\xb2\xd0\xb0\xd0\xbd") << true;
    QTest::addRow("own chat in Cyrillic") << QByteArray("<\xd0\xb8\xd0\xb2\xd0\xb0\xd0\xbd> \xf0\x9f\x98\x80 all")
                                          << QByteArray("\xd0\xb8\xd0\xb2\xd0\xb0\xd0\xbd") << false;
    // The exception for own lines covers the "<nick>" form alone: typed lines, actions and
    // owners-only lines that name the user do beep.
    QTest::addRow("typed line naming self") << QByteArray("> bob?") << QByteArray("bob") << true;
    QTest::addRow("action") << QByteArray("* bob waves") << QByteArray("bob") << true;
    QTest::addRow("owners-only line") << QByteArray("-bob-> hi") << QByteArray("bob") << true;
    QTest::addRow("not named") << QByteArray("<alice> hi all") << QByteArray("bob") << false;
    QTest::addRow("name at the very end") << QByteArray("<alice> bo") << QByteArray("bob") << false;
    // The first word here is "<bob>x", which differs from "<bob>", so the line is not taken for
    // the user's own.
    QTest::addRow("first word only compared") << QByteArray("<bob>x hi") << QByteArray("bob") << true;
    // A search for an empty array succeeds in every line, so having no name needs its own answer:
    // no beep.
    QTest::addRow("empty user name") << QByteArray("<alice> hi") << QByteArray() << false;
}

void TestDisplayRules::beep()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, userName);
    QFETCH(bool, expected);
    QCOMPARE(planDisplayLine(line, userName).beep, expected);
}

// The first characters choose the colour: "* " purple, "> " blue, and a dash maroon whatever
// follows it. These lines are ASCII, so the offsets are the same in bytes and in characters.
void TestDisplayRules::colours_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("expected");
    QTest::addRow("chat") << QByteArray("<alice> hi") << QByteArray();
    QTest::addRow("star without space") << QByteArray("*waves") << QByteArray();
    QTest::addRow("lone star") << QByteArray("*") << QByteArray();
    QTest::addRow("greater-than without space") << QByteArray(">x") << QByteArray();
    QTest::addRow("notice") << QByteArray("*** bob joined the party line.") << QByteArray();
    QTest::addRow("action") << QByteArray("* bob waves") << QByteArray("0+11 purple");
    QTest::addRow("dash with any second character") << QByteArray("-x") << QByteArray("0+2 maroon");
    QTest::addRow("lone dash") << QByteArray("-") << QByteArray("0+1 maroon");
    QTest::addRow("owners-only") << QByteArray("-bob-> hi") << QByteArray("0+9 maroon");
    QTest::addRow("typed line") << QByteArray("> hello") << QByteArray("0+7 blue");
    // "* bob sees " takes 11 characters and the address 10, so the marked range stops before "
    // now" while the purple one spans all 25.
    QTest::addRow("address in action") << QByteArray("* bob sees http://a/b now")
                                       << QByteArray("0+25 purple; 11+10 blue underline");
    QTest::addRow("address last in action")
        << QByteArray("* bob sees http://a/b") << QByteArray("0+21 purple; 11+10 blue underline");
    QTest::addRow("address in dash line")
        << QByteArray("- see http://x") << QByteArray("0+14 maroon; 6+8 blue underline");
    QTest::addRow("two addresses, first marked")
        << QByteArray("* a http://x http://y") << QByteArray("0+21 purple; 4+8 blue underline");
    QTest::addRow("https not marked") << QByteArray("* see https://x") << QByteArray("0+15 purple");
    QTest::addRow("address in chat not marked") << QByteArray("<bob> http://x") << QByteArray();
    // The colour covers 2 + 8 = 10 characters, with no second range: addresses are marked in star
    // and dash lines, not in typed ones.
    QTest::addRow("address in typed line not marked") << QByteArray("> http://x") << QByteArray("0+10 blue");
}

void TestDisplayRules::colours()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, expected);
    // No row contains "carol", so the colours are compared on lines that do not name the user.
    QCOMPARE(describe(planDisplayLine(line, "carol").ranges), expected);
}

QTEST_GUILESS_MAIN(TestDisplayRules)
#include "tst_displayrules.moc"
