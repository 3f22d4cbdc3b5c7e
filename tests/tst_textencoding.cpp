/*
 * Checks the text conversion functions against fixed byte tables: whether bytes are well-formed
 * UTF-8, how long their ASCII start is, how they decode and encode, and how many bytes at the end
 * belong to an unfinished character. Each test slot reads its rows from the _data slot of the same
 * name and calls one function, which keeps no state between rows. Encodings travel through the
 * tables as int and are cast back to TextEncoding in the test.
 */
#include "core/TextEncoding.h"

#include <QTest>

class TestTextEncoding : public QObject
{
    Q_OBJECT

private slots:
    void utf8Validity_data();
    void utf8Validity();
    void asciiPrefix_data();
    void asciiPrefix();
    void decoding_data();
    void decoding();
    void encoding_data();
    void encoding();
    void unfinishedTail_data();
    void unfinishedTail();
};

void TestTextEncoding::utf8Validity_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");
    QTest::addRow("empty") << QByteArray() << true;
    QTest::addRow("ASCII with controls") << QByteArray("a\tb\x01\r") << true;
    QTest::addRow("Latin and Cyrillic") << QByteArray("Gr\xc3\xbc\xc3\x9f"
                                                      "e \xd0\xbf\xd1\x80")
                                        << true;
    QTest::addRow("CJK") << QByteArray("\xe4\xbd\xa0\xe5\xa5\xbd") << true;
    QTest::addRow("emoji") << QByteArray("\xf0\x9f\x98\x80") << true;
    // F4 8F BF BF is U+10FFFF, the last code point. The row further down with 90 as its second
    // byte gives U+110000 and must fail.
    QTest::addRow("highest code point") << QByteArray("\xf4\x8f\xbf\xbf") << true;
    QTest::addRow("Latin-1 e acute") << QByteArray("caf\xe9") << false;
    QTest::addRow("stray continuation") << QByteArray("a\x80z") << false;
    // C0 AF would decode to 2F, the slash, which has to be written as one byte. E0 80 AF in the
    // next row is the same slash in three.
    QTest::addRow("overlong slash") << QByteArray("\xc0\xaf") << false;
    QTest::addRow("overlong three bytes") << QByteArray("\xe0\x80\xaf") << false;
    // ED A0 80 works out to U+D800, half of a UTF-16 pair, which UTF-8 may not encode.
    QTest::addRow("surrogate") << QByteArray("\xed\xa0\x80") << false;
    QTest::addRow("beyond U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << false;
    // A sequence that stops early is invalid here, though its bytes are right so far.
    QTest::addRow("cut emoji") << QByteArray("\xf0\x9f\x98") << false;
    QTest::addRow("lead without continuation") << QByteArray("\xe4 a") << false;
    QTest::addRow("0xFF") << QByteArray("\xff") << false;
    // Long ASCII runs are skipped eight bytes at a time: what follows them is still read.
    for (const int run : {7, 8, 9, 15, 16, 17}) {
        const QByteArray ascii(run, 'a');
        QTest::addRow("e acute after %d ASCII", run) << ascii + "\xc3\xa9" << true;
        // E9 announces a three-byte character, but an ASCII letter follows. The second run of
        // letters makes sure the fault is found in mid-text, not only at the end.
        QTest::addRow("Latin-1 after %d ASCII", run) << ascii + "\xe9" + ascii << false;
        QTest::addRow("cut character after %d ASCII", run) << ascii + "\xe2\x82" << false;
    }
}

void TestTextEncoding::asciiPrefix_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("length");
    QTest::addRow("empty") << QByteArray() << 0;
    // Eight bytes in all, up to and including 7F: only a byte of 80 or more ends the prefix.
    QTest::addRow("all ASCII, controls and DEL") << QByteArray("a\x01\t\x7f b\r\n") << 8;
    QTest::addRow("high byte first") << QByteArray("\x80"
                                                   "abc")
                                     << 0;
    // The lead byte C3 stands at index at, which is therefore the expected length. The positions
    // lie inside, on and just past the edges of eight-byte blocks.
    for (const int at : {1, 7, 8, 9, 16, 23})
        QTest::addRow("high byte at %d", at) << QByteArray(at, 'x') + "\xc3\xa9" + QByteArray(20, 'y') << at;
    QTest::addRow("long ASCII") << QByteArray(4096, 'z') << 4096;
}

void TestTextEncoding::asciiPrefix()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, length);
    QCOMPARE(asciiPrefixLength(bytes), qsizetype(length));
    // A view into the middle of a buffer counts from the view's own start.
    const QByteArray padded = "\xff" + bytes + "\xff";
    // The view leaves out the FF on either side. Counting from the buffer's start would give 0,
    // while running past the end would show in rows that are wholly ASCII only as a wrong length.
    QCOMPARE(asciiPrefixLength(QByteArrayView(padded).sliced(1, bytes.size())), qsizetype(length));
}

// Agrees with Qt's own decoder on what is well-formed.
void TestTextEncoding::utf8Validity()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    QCOMPARE(isValidUtf8(bytes), valid);
    // Malformed bytes would come back as replacement characters, so the round trip is asked only
    // of valid rows.
    if (valid)
        QCOMPARE(QString::fromUtf8(bytes).toUtf8(), bytes);
}

void TestTextEncoding::decoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QString>("text");
    const int fallback = int(TextEncoding::Utf8WithFallback);
    const int windows = int(TextEncoding::Windows1252);
    QTest::addRow("UTF-8") << QByteArray("K\xc3\xb6ln \xe2\x80\x94 \xf0\x9f\x98\x80") << fallback
                           << QString::fromUtf8("K\xc3\xb6ln \xe2\x80\x94 \xf0\x9f\x98\x80");
    QTest::addRow("Latin-1 line") << QByteArray("caf\xe9") << fallback << QStringLiteral("caf\u00e9");
    // 93, 94, 80 and 85 become curly quotes, the euro sign and the ellipsis, not the control
    // characters with the same numbers.
    QTest::addRow("Windows-1252 punctuation")
        << QByteArray("\x93quoted\x94 \x80 \x85") << fallback << QStringLiteral("\u201cquoted\u201d \u20ac \u2026");
    QTest::addRow("unassigned bytes stay controls")
        << QByteArray("\x81\x8d\x8f\x90\x9d") << fallback << QStringLiteral("\u0081\u008d\u008f\u0090\u009d");
    // C3 A9 alone would be one e acute. The stray E9 spoils the line as UTF-8, so C3 and A9 are
    // read as two characters.
    QTest::addRow("one bad byte makes the whole line Windows-1252")
        << QByteArray("\xc3\xa9 \xe9") << fallback << QStringLiteral("\u00c3\u00a9 \u00e9");
    QTest::addRow("Windows-1252 chosen reads UTF-8 bytes as such")
        << QByteArray("\xc3\xa9") << windows << QStringLiteral("\u00c3\u00a9");
}

void TestTextEncoding::decoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, encoding);
    QFETCH(QString, text);
    QCOMPARE(decodeText(bytes, TextEncoding(encoding)), text);
}

void TestTextEncoding::encoding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QByteArray>("bytes");
    // The fallback matters only when reading; text is written as plain UTF-8.
    QTest::addRow("UTF-8, every script") << QString::fromUtf8("\xd0\xbf\xd1\x80 \xe4\xbd\xa0 \xf0\x9f\x98\x80")
                                         << int(TextEncoding::Utf8WithFallback)
                                         << QByteArray("\xd0\xbf\xd1\x80 \xe4\xbd\xa0 \xf0\x9f\x98\x80");
    QTest::addRow("Windows-1252") << QStringLiteral("caf\u00e9 \u20ac\u2014") << int(TextEncoding::Windows1252)
                                  << QByteArray("caf\xe9 \x80\x97");
    // A character the code page lacks becomes a single question mark, and the text after it is
    // kept.
    QTest::addRow("Windows-1252 cannot say Cyrillic")
        << QStringLiteral("\u043f!") << int(TextEncoding::Windows1252) << QByteArray("?!");
}

void TestTextEncoding::encoding()
{
    QFETCH(QString, text);
    QFETCH(int, encoding);
    QFETCH(QByteArray, bytes);
    QCOMPARE(encodeText(text, TextEncoding(encoding)), bytes);
}

// The tail is the number of bytes to hold back until more arrive, from 0 to 3 in these rows. E4
// BD, for example, lacks its third byte, so the tail is 2.
void TestTextEncoding::unfinishedTail_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("tail");
    QTest::addRow("empty") << QByteArray() << 0;
    QTest::addRow("ASCII") << QByteArray("abc") << 0;
    QTest::addRow("whole two-byte") << QByteArray("\xc3\xa9") << 0;
    QTest::addRow("lead of two") << QByteArray("a\xc3") << 1;
    QTest::addRow("two of three") << QByteArray("a\xe4\xbd") << 2;
    QTest::addRow("three of four") << QByteArray("\xf0\x9f\x98") << 3;
    QTest::addRow("whole emoji") << QByteArray("\xf0\x9f\x98\x80") << 0;
    // Continuation bytes with no lead before them can't be completed by later bytes, so nothing is
    // held back.
    QTest::addRow("stray continuations") << QByteArray("\x80\x80\x80\x80") << 0;
}

void TestTextEncoding::unfinishedTail()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, tail);
    QCOMPARE(unfinishedUtf8Tail(bytes), tail);
}

QTEST_GUILESS_MAIN(TestTextEncoding)
#include "tst_textencoding.moc"
