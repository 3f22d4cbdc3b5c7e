/*
 * Fixes the exact behaviour of small byte-text routines: prefix and substring search, finding
 * addresses, cutting, picking the nth word and converting booleans. Most tests are a table slot
 * plus a test slot run once per row, while the later ones use long inputs and texts whose memory
 * goes on past their end. The texts are mostly QByteArray, so positions and lengths count bytes;
 * findWebLinks works on QString and counts UTF-16 units. The word rows check copyWord, wordAt and
 * firstWords together, so a change to one must be matched in the others.
 */
#include "core/TextHelpers.h"
#include "core/WebLinks.h"

#include <QTest>

namespace {
// A text whose bytes continue in memory past its end: a routine that reads beyond the text's
// length sees `beyond` and answers differently.
struct Bounded
{
    // Must stay declared before text: members are initialised in declaration order, and text
    // points into this buffer.
    QByteArray storage;
    QByteArray text;
    // fromRawData copies nothing, so text is valid only while storage lives. A Bounded made inside
    // a call lasts until that full expression ends, which is long enough for the call to read it.
    Bounded(const QByteArray& inside, const QByteArray& beyond)
        : storage(inside + beyond), text(QByteArray::fromRawData(storage.constData(), inside.size()))
    {
    }
};

// Numbers the words from 1 to match the word routines: spaced(3) gives "w1 w2 w3", with no space
// at either end.
QByteArray spaced(int words)
{
    QByteArray text;
    for (int i = 1; i <= words; ++i)
        text += (i > 1 ? " w" : "w") + QByteArray::number(i);
    return text;
}
} // namespace

class TestTextHelpers : public QObject
{
    Q_OBJECT

private slots:
    void webLinks_data();
    void webLinks();
    void beginsWith_data();
    void beginsWith();
    void findSubText_data();
    void findSubText();
    void findUrl_data();
    void findUrl();
    void dropLeft_data();
    void dropLeft();
    void stripEnds_data();
    void stripEnds();
    void extractWord_data();
    void extractWord();
    void boolToText();
    void textToBool_data();
    void textToBool();
    void longTexts();
    void nothingReadPastTheEnd();
};

void TestTextHelpers::beginsWith_data()
{
    QTest::addColumn<QByteArray>("prefix");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("expected");
    QTest::addRow("chat line") << QByteArray("<") << QByteArray("<bob> hi") << true;
    QTest::addRow("text equal to prefix") << QByteArray("<") << QByteArray("<") << true;
    QTest::addRow("dash equal") << QByteArray("-") << QByteArray("-") << true;
    // A text shorter than the prefix can't match, even though all its bytes agree.
    QTest::addRow("text shorter than prefix") << QByteArray("---") << QByteArray("--") << false;
    QTest::addRow("star without space") << QByteArray("* ") << QByteArray("*") << false;
    QTest::addRow("empty text") << QByteArray("<") << QByteArray() << false;
    QTest::addRow("case differs") << QByteArray("*** Bob") << QByteArray("*** bob joined") << false;
    QTest::addRow("mismatch after first") << QByteArray("* ") << QByteArray("*waves") << false;
    // QByteArrayLiteral takes the length from the literal and so keeps the NUL; QByteArray built
    // from a plain char pointer would stop there.
    QTest::addRow("NUL compared as byte") << QByteArrayLiteral("a\0b") << QByteArrayLiteral("a\0bc") << true;
    QTest::addRow("NUL differs from end") << QByteArrayLiteral("a\0") << QByteArray("ab") << false;
    QTest::addRow("empty prefix") << QByteArray() << QByteArray("text") << true;
}

void TestTextHelpers::beginsWith()
{
    QFETCH(QByteArray, prefix);
    QFETCH(QByteArray, text);
    QFETCH(bool, expected);
    QCOMPARE(textStartsWith(prefix, text), expected);
}

void TestTextHelpers::findSubText_data()
{
    QTest::addColumn<QByteArray>("needle");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("found");
    // Compared only when found is true; the 0 in the other rows is filler.
    QTest::addColumn<int>("position");
    QTest::addRow("after chat prefix") << QByteArray("bob") << QByteArray("<alice> hi bob") << true << 11;
    QTest::addRow("text equals needle") << QByteArray("bob") << QByteArray("bob") << true << 0;
    QTest::addRow("needle cut off at end") << QByteArray("bob") << QByteArray("hi bo") << false << 0;
    QTest::addRow("leftmost of two") << QByteArray("ab") << QByteArray("xabyab") << true << 1;
    QTest::addRow("case differs") << QByteArray("bob") << QByteArray("<Bob> hi all") << false << 0;
    QTest::addRow("inside longer word") << QByteArray("bob") << QByteArray("<bobby> hello") << true << 1;
    // At 0 the first two letters match and the third fails. The search must go on at 1, not behind
    // the part already matched, or it misses the hit.
    QTest::addRow("overlapping start") << QByteArray("aab") << QByteArray("aaab") << true << 1;
    QTest::addRow("after NUL") << QByteArray("bob") << QByteArrayLiteral("x\0bob") << true << 2;
    QTest::addRow("empty text") << QByteArray("bob") << QByteArray() << false << 0;
    QTest::addRow("empty needle") << QByteArray() << QByteArray("text") << true << 0;
}

void TestTextHelpers::findSubText()
{
    QFETCH(QByteArray, needle);
    QFETCH(QByteArray, text);
    QFETCH(bool, found);
    QFETCH(int, position);
    // No row expects -1, so a routine that reports a hit without setting the position fails.
    int actual = -1;
    QCOMPARE(findText(needle, text, actual), found);
    if (found)
        QCOMPARE(actual, position);
}

void TestTextHelpers::findUrl_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("length");
    QTest::addRow("address then word") << QByteArray("* bob sees http://a/b now") << true << 11 << 10;
    QTest::addRow("address last") << QByteArray("- see http://x") << true << 6 << 8;
    QTest::addRow("no address") << QByteArray("* no address") << false << 0 << 0;
    // Only a space or the end of the line closes an address here: the CR makes it 9 bytes instead
    // of 8. The tab row below rests on the same rule.
    QTest::addRow("trailing CR belongs to address") << QByteArray("- see http://x\r") << true << 6 << 9;
    QTest::addRow("only the first") << QByteArray("- http://a http://bb") << true << 2 << 8;
    QTest::addRow("https not found") << QByteArray("- see https://x") << false << 0 << 0;
    QTest::addRow("upper case not found") << QByteArray("- see HTTP://x") << false << 0 << 0;
    // The scheme alone counts as an address of 7 bytes, whereas findWebLinks leaves it out.
    QTest::addRow("bare scheme") << QByteArray("http://") << true << 0 << 7;
    QTest::addRow("tab is not a space") << QByteArray("http://a\tb c") << true << 0 << 10;
}

void TestTextHelpers::findUrl()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, found);
    QFETCH(int, position);
    QFETCH(int, length);
    int actualPosition = -1;
    int actualLength = -1;
    QCOMPARE(findWebAddress(line, actualPosition, actualLength), found);
    if (found) {
        QCOMPARE(actualPosition, position);
        QCOMPARE(actualLength, length);
    } else {
        // A failed search must leave the length as the caller set it.
        QCOMPARE(actualLength, -1);
    }
}

void TestTextHelpers::dropLeft_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArray>("expected");
    QTest::addRow("user key") << QByteArray("bob@Alpha") << 4 << QByteArray("Alpha");
    QTest::addRow("count equals length") << QByteArray("abc") << 3 << QByteArray();
    // A count beyond the end empties the text, and a negative one leaves it as it is; callers need
    // not clamp.
    QTest::addRow("count beyond length") << QByteArray("abc") << 7 << QByteArray();
    QTest::addRow("zero") << QByteArray("abc") << 0 << QByteArray("abc");
    QTest::addRow("negative") << QByteArray("abc") << -2 << QByteArray("abc");
    QTest::addRow("empty text") << QByteArray() << 2 << QByteArray();
    QTest::addRow("NUL kept") << QByteArrayLiteral("a\0b") << 1 << QByteArrayLiteral("\0b");
}

void TestTextHelpers::dropLeft()
{
    QFETCH(QByteArray, text);
    QFETCH(int, count);
    QFETCH(QByteArray, expected);
    dropFirstChars(text, count);
    QCOMPARE(text, expected);
}

// trimSpaces takes off the first and the last byte whatever they are, so "(Alpha)" gives "Alpha"
// and "abc" gives "b". With two bytes or fewer nothing remains.
void TestTextHelpers::stripEnds_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");
    QTest::addRow("bot tag") << QByteArray("(Alpha)") << QByteArray("Alpha");
    QTest::addRow("three characters") << QByteArray("abc") << QByteArray("b");
    QTest::addRow("two characters") << QByteArray("ab") << QByteArray();
    QTest::addRow("one character") << QByteArray("a") << QByteArray();
    QTest::addRow("empty") << QByteArray() << QByteArray();
}

void TestTextHelpers::stripEnds()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    // Starts with old content so that rows expecting an empty result prove that it is overwritten.
    QByteArray result = "stale";
    trimSpaces(text, result);
    QCOMPARE(result, expected);
}

void TestTextHelpers::extractWord_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<char>("separator");
    QTest::addColumn<int>("number");
    QTest::addColumn<QByteArray>("expected");
    QTest::addRow("middle word") << QByteArray("ab cd ef") << ' ' << 2 << QByteArray("cd");
    // Between words a run of separators counts as one, so "cd" is word 2 and not word 4.
    QTest::addRow("run of separators") << QByteArray("ab   cd") << ' ' << 2 << QByteArray("cd");
    QTest::addRow("one-character words") << QByteArray("x y z") << ' ' << 2 << QByteArray("y");
    QTest::addRow("a b, 2") << QByteArray("a b") << ' ' << 2 << QByteArray("b");
    QTest::addRow("a b c, 2") << QByteArray("a b c") << ' ' << 2 << QByteArray("b");
    QTest::addRow("last word") << QByteArray("one two three") << ' ' << 3 << QByteArray("three");
    QTest::addRow("beyond last word") << QByteArray("one two three") << ' ' << 9 << QByteArray();
    QTest::addRow("first word") << QByteArray("<bob> hi") << ' ' << 1 << QByteArray("<bob>");
    // Leading separators do count, up to a point: one puts a single empty word in front, making
    // "ab" word 2. Two put two empty words in front, making it word 3, and with three it is still
    // word 3.
    QTest::addRow("one leading separator, 1") << QByteArray(" ab cd") << ' ' << 1 << QByteArray();
    QTest::addRow("one leading separator, 2") << QByteArray(" ab cd") << ' ' << 2 << QByteArray("ab");
    QTest::addRow("two leading separators, 1") << QByteArray("  ab cd") << ' ' << 1 << QByteArray();
    QTest::addRow("two leading separators, 2") << QByteArray("  ab cd") << ' ' << 2 << QByteArray();
    QTest::addRow("two leading separators, 3") << QByteArray("  ab cd") << ' ' << 3 << QByteArray("ab");
    QTest::addRow("two leading separators, 4") << QByteArray("  ab cd") << ' ' << 4 << QByteArray("cd");
    QTest::addRow("three leading separators, 3") << QByteArray("   ab") << ' ' << 3 << QByteArray("ab");
    QTest::addRow("after trailing separator") << QByteArray("ab ") << ' ' << 2 << QByteArray();
    QTest::addRow("beyond single word") << QByteArray("ab") << ' ' << 3 << QByteArray();
    // Words are numbered from 1; 0 gives an empty result, just like a number past the last word.
    QTest::addRow("word zero") << QByteArray("ab cd") << ' ' << 0 << QByteArray();
    QTest::addRow("empty text") << QByteArray() << ' ' << 1 << QByteArray();
    QTest::addRow("single word") << QByteArray("ab") << ' ' << 1 << QByteArray("ab");
    QTest::addRow("only separators") << QByteArray("   ") << ' ' << 1 << QByteArray();
    QTest::addRow("user key nick") << QByteArray("bob@Alpha") << '@' << 1 << QByteArray("bob");
    QTest::addRow("user key bot") << QByteArray("bob@Alpha") << '@' << 2 << QByteArray("Alpha");
    QTest::addRow("line feed separator") << QByteArray("first line\nsecond") << '\n' << 1 << QByteArray("first line");
    QTest::addRow("trailing CR belongs to last word") << QByteArray("a bc\r") << ' ' << 2 << QByteArray("bc\r");
    QTest::addRow("line feed is ordinary") << QByteArray("a\nb c") << ' ' << 1 << QByteArray("a\nb");
    // A NUL cuts the returned word short but does not start a new one: in "ab\0cd ef" word 1 is
    // "ab", "cd" is dropped, and word 2 is "ef".
    QTest::addRow("NUL ends word") << QByteArrayLiteral("ab\0cd ef") << ' ' << 1 << QByteArray("ab");
    QTest::addRow("NUL does not separate") << QByteArrayLiteral("ab\0cd ef") << ' ' << 2 << QByteArray("ef");
    QTest::addRow("word starting with NUL") << QByteArrayLiteral("ab \0cd") << ' ' << 2 << QByteArray();
}

void TestTextHelpers::extractWord()
{
    QFETCH(QByteArray, text);
    QFETCH(char, separator);
    QFETCH(int, number);
    QFETCH(QByteArray, expected);
    QByteArray result = "stale";
    copyWord(text, separator, number, result);
    QCOMPARE(result, expected);
    QCOMPARE(wordAt(text, separator, number), expected);
    // The list has as many entries as asked for, even when the text has fewer words: asking for 9
    // of three words gives 9, the last one empty. The entries are views, so text must outlive
    // them.
    const QList<QByteArrayView> words = firstWords(text, separator, qMax(number, 0));
    QCOMPARE(words.size(), qMax(number, 0));
    // For number 0 the list is empty, and constLast() must not be called on an empty list.
    if (number > 0)
        QCOMPARE(words.constLast().toByteArray(), expected);
}

void TestTextHelpers::boolToText()
{
    QByteArray result;
    boolText(true, result);
    QCOMPARE(result, QByteArray("TRUE"));
    // Reuses the same result, so the second call has to replace "TRUE" and not append to it.
    boolText(false, result);
    QCOMPARE(result, QByteArray("FALSE"));
}

void TestTextHelpers::textToBool_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("expected");
    QTest::addRow("TRUE") << QByteArray("TRUE") << true;
    QTest::addRow("true") << QByteArray("true") << true;
    QTest::addRow("True") << QByteArray("True") << true;
    QTest::addRow("tRuE") << QByteArray("tRuE") << true;
    QTest::addRow("FALSE") << QByteArray("FALSE") << false;
    // Only the four letters in any case mean true. Nothing is trimmed, and other usual spellings
    // such as "1" or "YES" count as false.
    QTest::addRow("space before") << QByteArray(" TRUE") << false;
    QTest::addRow("space after") << QByteArray("TRUE ") << false;
    QTest::addRow("1") << QByteArray("1") << false;
    QTest::addRow("YES") << QByteArray("YES") << false;
    QTest::addRow("empty") << QByteArray() << false;
    // The NUL is part of the length, so this is a five-byte text and not "TRUE".
    QTest::addRow("NUL after") << QByteArrayLiteral("TRUE\0") << false;
    // C9 is an accented E in Latin-1; it must not be folded to a plain one.
    QTest::addRow("accented letter unchanged") << QByteArray("TRU\xc9") << false;
}

void TestTextHelpers::textToBool()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, expected);
    QCOMPARE(isTrueText(text), expected);
}

void TestTextHelpers::longTexts()
{
    // 300 does not fit in one byte, and the 70000 below does not fit in 16 bits, so a counter or
    // position kept too narrow shows up.
    const QByteArray padding(300, '.');
    int position = -1;
    QVERIFY(findText("bob", padding + "bob", position));
    QCOMPARE(position, 300);
    QVERIFY(findText("bob", QByteArray(70000, 'x') + "bob", position));
    QCOMPARE(position, 70000);

    int length = -1;
    QVERIFY(findWebAddress("* " + padding + " http://" + padding + " end", position, length));
    // Two bytes of "* ", 300 dots and a space come before the address, hence 303; its length is 7
    // for the scheme plus 300 dots.
    QCOMPARE(position, 303);
    QCOMPARE(length, 307);

    QVERIFY(textStartsWith(padding, padding + "x"));
    // Both are 301 bytes long and differ only in the last, so the comparison has to run to the
    // very end.
    QVERIFY(!textStartsWith(padding + "x", padding + "y"));

    const QByteArray words = spaced(300);
    // 256 held in a single byte would turn into 0, for which the result is empty.
    QCOMPARE(wordAt(words, ' ', 256), QByteArray("w256"));
    QCOMPARE(wordAt(words, ' ', 300), QByteArray("w300"));
    QCOMPARE(wordAt(words, ' ', 301), QByteArray());

    QByteArray text = padding + "tail";
    dropFirstChars(text, 300);
    QCOMPARE(text, QByteArray("tail"));

    QByteArray stripped;
    trimSpaces("(" + padding + ")", stripped);
    QCOMPARE(stripped, padding);
}

void TestTextHelpers::nothingReadPastTheEnd()
{
    int position = -1;
    int length = -1;
    // In these checks the bytes just past the end would change the answer: with the "c" behind it,
    // "ab" would match "abc".
    QVERIFY(!textStartsWith("abc", Bounded("ab", "c").text));
    QVERIFY(!findText("bob", Bounded("hi bo", "b").text, position));
    QVERIFY(findWebAddress(Bounded("see http://a", "bc d").text, position, length));
    // Reading on to the next space would take in "bc" and give 10.
    QCOMPARE(length, 8);
    QVERIFY(!findWebAddress(Bounded("see http:/", "/x").text, position, length));
    QCOMPARE(wordAt(Bounded("ab", "c d").text, ' ', 1), QByteArray("ab"));
    // The text has just one word; a second would be found only by reading " cd" behind it.
    QCOMPARE(wordAt(Bounded("ab", " cd").text, ' ', 2), QByteArray());
    QCOMPARE(wordAt(Bounded("ab ", " cd").text, ' ', 2), QByteArray());
    QVERIFY(!isTrueText(Bounded("TRU", "E").text));
    QByteArray stripped;
    // The last byte inside the text is "b", so "a" remains; taking the ")" beyond as the last
    // would leave "ab". The Bounded is gone by the next line, so stripped must hold bytes of its
    // own.
    trimSpaces(Bounded("(ab", ")").text, stripped);
    QCOMPARE(stripped, QByteArray("a"));
}

void TestTextHelpers::webLinks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("links");
    QTest::addRow("none") << "no address here" << QStringList{};
    QTest::addRow("http and https") << "see http://a/b and https://c.d/e?f=1#g"
                                    << QStringList{"http://a/b", "https://c.d/e?f=1#g"};
    QTest::addRow("sentence end") << "look: http://a/b. Or (http://c/d), ok!"
                                  << QStringList{"http://a/b", "http://c/d"};
    // This closing parenthesis stays because its opening one is inside the address; in the row
    // above it stands before the link.
    QTest::addRow("parenthesis of the address") << "http://w/Foo_(bar) here" << QStringList{"http://w/Foo_(bar)"};
    QTest::addRow("angle brackets and quotes")
        << "<http://a/b> \"http://c/\"" << QStringList{"http://a/b", "http://c/"};
    QTest::addRow("upper case scheme") << "HTTPS://A/B" << QStringList{"HTTPS://A/B"};
    QTest::addRow("other schemes") << "ftp://a file://b javascript:x httpx://c" << QStringList{};
    QTest::addRow("scheme alone") << "http:// and https://." << QStringList{};
    // A link may begin in the middle of a word; the "x" before it is simply left out.
    QTest::addRow("glued to a word") << "xhttp://a" << QStringList{"http://a"};
    // An emoji takes two QChars, so the link starts at 3, not 2. Spans counted in characters or
    // UTF-8 bytes would cut the wrong piece.
    QTest::addRow("other scripts") << QString::fromUtf8(
                                          "\xf0\x9f\x98\x80 http://\xd0\xb4/\xf0\x9f\x98\x80 \xe4\xbd\xa0")
                                   << QStringList{QString::fromUtf8("http://\xd0\xb4/\xf0\x9f\x98\x80")};
}

void TestTextHelpers::webLinks()
{
    QFETCH(QString, text);
    QFETCH(QStringList, links);
    QStringList found;
    // A span holds only offsets into text, so it is turned into a string with mid() on the same
    // text that was searched.
    for (const TextSpan& link : findWebLinks(text))
        found.append(text.mid(link.start, link.length));
    QCOMPARE(found, links);
}

// Runs under QCoreApplication, so no display is needed. The moc file has to be included below
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestTextHelpers)
#include "tst_texthelpers.moc"
