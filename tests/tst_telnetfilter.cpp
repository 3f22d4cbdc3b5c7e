/*
 * Feeds byte arrays holding telnet commands through TelnetFilter and compares three results: the
 * text that remains, the bytes to send back, and what the filter remembers about ECHO. The
 * table-driven tests take their bytes from the matching _data slot and use a new filter for each
 * row or cut. The later tests keep one filter over many calls, because the state carried between
 * calls is what they examine. Replies are appended to the caller's array, so a test that wants
 * only the latest answers clears it first. Outgoing escaping is checked by itself and by a round
 * trip through the filter.
 */
#include "session/TelnetFilter.h"

#include <QTest>

namespace {
// Arrivals of a real Eggdrop 1.8.4 login by a client that answers telnet negotiation.
const QByteArray NicknameArrival =
    QByteArrayLiteral("\xff\xfb\x05\r\n\r\nHub  (Eggdrop v1.8.4 (C) 1997 Robey Pointer (C) 2010-2018 Eggheads)\r\n\r\n"
                      "Please enter your nickname.\r\n");
// Here the offer IAC WILL ECHO (FF FB 01) sits inside the line, between the full stop and the CR
// LF, so the text on both sides of a command has to be joined again.
const QByteArray PasswordArrival = QByteArrayLiteral("\nEnter your password.\xff\xfb\x01\r\n");
const QByteArray GreetingArrival = QByteArrayLiteral("\xff\xfc\x01\n\r\nConnected to Hub, running eggdrop v1.8.4\r\n");

// Expected refusals of three bytes each: IAC (FF), DONT (FE), then the option number taken from
// the offer, 05 or 01.
const QByteArray DontStatus = QByteArrayLiteral("\xff\xfe\x05");
const QByteArray DontEcho = QByteArrayLiteral("\xff\xfe\x01");

// What one run produced, summed over all its pieces, so that runs cut at different places can be
// compared as wholes.
struct Outcome
{
    QByteArray text;
    QByteArray replies;
};

// Each cut is an absolute offset into input, and the list must ascend, since a piece is cut - from
// bytes long. For three bytes and cuts {1, 2} the pieces are bytes 0, 1 and 2. One filter serves
// all the pieces, so a command begun in one piece can end in the next.
Outcome filterInPieces(const QByteArray& input, const QList<qsizetype>& cuts)
{
    TelnetFilter filter;
    Outcome outcome;
    qsizetype from = 0;
    for (const qsizetype cut : cuts) {
        outcome.text += filter.filter(input.mid(from, cut - from), outcome.replies);
        from = cut;
    }
    // The rest after the last cut. With an empty list from is still 0, so this single call gets
    // the whole input.
    outcome.text += filter.filter(input.mid(from), outcome.replies);
    return outcome;
}
} // namespace

class TestTelnetFilter : public QObject
{
    Q_OBJECT

private slots:
    void recordedLogin();
    void commands_data();
    void commands();
    void splitAnywhere_data();
    void splitAnywhere();
    void echoOffers_data();
    void echoOffers();
    void repeatedOffersAnsweredOnce();
    void seeSawOffersAnsweredAFewTimes();
    void endlessSubnegotiationDiscarded();
    void resetForgetsEverything();
    void escapeOutgoing_data();
    void escapeOutgoing();
};

// Plays the three arrivals in order through one filter, so the WONT ECHO in the last one meets a
// filter that has already refused WILL ECHO.
void TestTelnetFilter::recordedLogin()
{
    TelnetFilter filter;
    QByteArray replies;
    // mid(3) drops exactly the leading FF FB 05. The CR LF pairs and spaces after it must come
    // through untouched.
    QCOMPARE(filter.filter(NicknameArrival, replies), NicknameArrival.mid(3));
    QCOMPARE(replies, DontStatus);

    replies.clear();
    QCOMPARE(filter.filter(PasswordArrival, replies), QByteArray("\nEnter your password.\r\n"));
    QCOMPARE(replies, DontEcho);

    replies.clear();
    QCOMPARE(filter.filter(GreetingArrival, replies), GreetingArrival.mid(3));
    // WONT withdraws the offer and asks for nothing, so the array cleared above stays empty.
    QCOMPARE(replies, QByteArray());
}

// Many literals are broken in two after a hex escape because C++ lets such an escape run on over
// every hex digit: "\x03b" would be one escape, while "\x03" "b" is the byte 03 and a letter. Rows
// with a NUL inside use QByteArrayLiteral, which keeps the full length, whereas QByteArray built
// from a plain string stops at the first NUL.
void TestTelnetFilter::commands_data()
{
    QTest::addColumn<QByteArray>("received");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("replies");
    QTest::addRow("plain text") << QByteArray("hi\r\n") << QByteArray("hi\r\n") << QByteArray();
    QTest::addRow("WILL refused with DONT") << QByteArrayLiteral("a\xff\xfb\x03"
                                                                 "b")
                                            << QByteArray("ab") << QByteArrayLiteral("\xff\xfe\x03");
    QTest::addRow("DO refused with WONT") << QByteArrayLiteral("a\xff\xfd\x18"
                                                               "b")
                                          << QByteArray("ab") << QByteArrayLiteral("\xff\xfc\x18");
    // The filter accepts no option in these rows, so a WONT or DONT changes nothing it would have
    // to confirm.
    QTest::addRow("WONT not answered") << QByteArrayLiteral("a\xff\xfc\x01"
                                                            "b")
                                       << QByteArray("ab") << QByteArray();
    QTest::addRow("DONT not answered") << QByteArrayLiteral("a\xff\xfe\x01"
                                                            "b")
                                       << QByteArray("ab") << QByteArray();
    // WILL speaks of the bot's side of an option and DO of the client's. The two are remembered
    // apart, so option 01 gets both a DONT and a WONT.
    QTest::addRow("WILL and DO of one option") << QByteArrayLiteral("\xff\xfb\x01\xff\xfd\x01") << QByteArray()
                                               << QByteArrayLiteral("\xff\xfe\x01\xff\xfc\x01");
    // An FF in the option's place is the option number and does not begin a new command. The x
    // after it is therefore text.
    QTest::addRow("option 255") << QByteArrayLiteral("\xff\xfb\xff"
                                                     "x")
                                << QByteArray("x") << QByteArrayLiteral("\xff\xfe\xff");
    QTest::addRow("IAC IAC is data") << QByteArrayLiteral("a\xff\xff"
                                                          "b")
                                     << QByteArrayLiteral("a\xff"
                                                          "b")
                                     << QByteArray();
    // Bytes pair up from the left: FF FF gives one data byte FF, then FF F1 is a NOP and vanishes.
    QTest::addRow("IAC IAC then command") << QByteArrayLiteral("\xff\xff\xff\xf1"
                                                               "x")
                                          << QByteArrayLiteral("\xff"
                                                               "x")
                                          << QByteArray();
    QTest::addRow("NOP") << QByteArrayLiteral("a\xff\xf1"
                                              "b")
                         << QByteArray("ab") << QByteArray();
    QTest::addRow("go ahead") << QByteArrayLiteral("prompt\xff\xf9") << QByteArray("prompt") << QByteArray();
    QTest::addRow("are you there") << QByteArrayLiteral("a\xff\xf6"
                                                        "b")
                                   << QByteArray("ab") << QByteArray();
    QTest::addRow("SE outside subnegotiation") << QByteArrayLiteral("a\xff\xf0"
                                                                    "b")
                                               << QByteArray("ab") << QByteArray();
    QTest::addRow("terminal type subnegotiation") << QByteArrayLiteral("a\xff\xfa\x18\x01\xff\xf0"
                                                                       "b")
                                                  << QByteArray("ab") << QByteArray();
    // The FF FF inside is an escaped data byte, so the F0 after it does not end the block. The y
    // is still swallowed, and only the later FF F0 lets b through.
    QTest::addRow("subnegotiation with IAC IAC inside") << QByteArrayLiteral("a\xff\xfa\x18"
                                                                             "x\xff\xff\xf0"
                                                                             "y\xff\xf0"
                                                                             "b")
                                                        << QByteArray("ab") << QByteArray();
    // FB 01 and FD 01 have no IAC before them here, so they are payload and must draw no reply.
    QTest::addRow("subnegotiation holding offer bytes") << QByteArrayLiteral("\xff\xfa\x05\xfb\x01\xfd\x01\xff\xf0"
                                                                             "ok")
                                                        << QByteArray("ok") << QByteArray();
    // The block ends even with no option byte: the FF right after SB is read as IAC, not as an
    // option number.
    QTest::addRow("empty subnegotiation") << QByteArrayLiteral("\xff\xfa\xff\xf0"
                                                               "ok")
                                          << QByteArray("ok") << QByteArray();
    // An IAC followed by WILL breaks off the unfinished block. The offer is answered as usual and
    // the text after it counts again, while junk stays discarded.
    QTest::addRow("subnegotiation cut by an offer") << QByteArrayLiteral("\xff\xfa\x18"
                                                                         "junk\xff\xfb\x01"
                                                                         "ok")
                                                    << QByteArray("ok") << QByteArrayLiteral("\xff\xfe\x01");
    QTest::addRow("CR NUL is a bare CR") << QByteArrayLiteral("a\r\0b\r\n") << QByteArray("a\rb\r\n") << QByteArray();
    QTest::addRow("NUL padding dropped") << QByteArrayLiteral("\0a\0\0b\0") << QByteArray("ab") << QByteArray();
    // Text is copied up to the nearer of the next IAC and the next NUL, in either order.
    QTest::addRow("NULs around commands") << QByteArrayLiteral("a\0b\xff\xf1"
                                                               "c\0\xff\xf1\0d\xff\xff\0e")
                                          << QByteArray("abcd\xff"
                                                        "e")
                                          << QByteArray();
    // A NUL is dropped as padding only in text. After DO it is option 0, which must be refused by
    // number.
    QTest::addRow("NUL option number") << QByteArrayLiteral("\xff\xfd\0"
                                                            "a")
                                       << QByteArray("a") << QByteArrayLiteral("\xff\xfc\0");
    // E9 and FE stand alone here. FE means DONT only after an IAC, so both bytes stay text.
    QTest::addRow("8-bit text kept") << QByteArray("caf\xe9\xfe") << QByteArray("caf\xe9\xfe") << QByteArray();
    QTest::addRow("repeated offer answered once")
        << QByteArrayLiteral("\xff\xfb\x05\xff\xfb\x05\xff\xfb\x05") << QByteArray() << DontStatus;
    // The WONT in the middle clears the memory of the first offer, so the second WILL counts as
    // new and brings a second DONT.
    QTest::addRow("offer after withdrawal answered again")
        << QByteArrayLiteral("\xff\xfb\x01\xff\xfc\x01\xff\xfb\x01") << QByteArray() << DontEcho + DontEcho;
    QTest::addRow("request after withdrawal answered again")
        << QByteArrayLiteral("\xff\xfd\x01\xff\xfe\x01\xff\xfd\x01") << QByteArray()
        << QByteArrayLiteral("\xff\xfc\x01\xff\xfc\x01");
    // DONT concerns the client's side only. The WILL already refused is still remembered, so its
    // repeat stays unanswered.
    QTest::addRow("DONT does not withdraw WILL")
        << QByteArrayLiteral("\xff\xfb\x01\xff\xfe\x01\xff\xfb\x01") << QByteArray() << DontEcho;
}

void TestTelnetFilter::commands()
{
    QFETCH(QByteArray, received);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, replies);
    TelnetFilter filter;
    // Starts with content already in the array, to show that the filter appends its replies and
    // leaves earlier ones in place.
    QByteArray actualReplies = "earlier";
    QCOMPARE(filter.filter(received, actualReplies), text);
    QCOMPARE(actualReplies, "earlier" + replies);
}

void TestTelnetFilter::splitAnywhere_data()
{
    QTest::addColumn<QByteArray>("received");
    QTest::addRow("recorded login") << NicknameArrival + PasswordArrival + GreetingArrival;
    // The tail FF FF FB 03 looks like an escaped ECHO offer until its last byte. A cut inside it
    // makes the filter hold bytes back and then release them as text.
    QTest::addRow("escaped echo offer of .su") << QByteArrayLiteral("Enter password for tester2\xff\xff\xfb\x01\r\n"
                                                                    "\xff\xfc\x01\nok\xff\xff\xfb\x03");
    QTest::addRow("every kind of command") << QByteArrayLiteral("a\xff\xff"
                                                                "b\xff\xfb\x01"
                                                                "c\xff\xfd\x03"
                                                                "d\xff\xfc\x01\xff\xfe\x03"
                                                                "e\xff\xf1"
                                                                "f"
                                                                "\xff\xfa\x18\x01\xff\xff\xff\xf0"
                                                                "g\r\0h\0\xff\xfa\x05"
                                                                "x\xff\xfd\x05"
                                                                "i");
}

// Cutting the bytes into two or into single-byte arrivals changes nothing.
void TestTelnetFilter::splitAnywhere()
{
    QFETCH(QByteArray, received);
    // The uncut run is the yardstick. This test proves only that cuts make no difference; whether
    // the text itself is right is for the other tests.
    const Outcome whole = filterInPieces(received, {});
    for (qsizetype cut = 1; cut < received.size(); ++cut) {
        const Outcome split = filterInPieces(received, {cut});
        QCOMPARE(split.text, whole.text);
        QCOMPARE(split.replies, whole.replies);
    }
    // Cuts at 1 up to size - 1 leave one byte per call, so every state inside a command has to
    // survive from call to call.
    QList<qsizetype> everyByte;
    for (qsizetype cut = 1; cut < received.size(); ++cut)
        everyByte.append(cut);
    const Outcome bytewise = filterInPieces(received, everyByte);
    QCOMPARE(bytewise.text, whole.text);
    QCOMPARE(bytewise.replies, whole.replies);
}

// Besides text and replies, each row gives the ECHO state after the last byte (offered) and how
// many ECHO offers were counted (offers).
void TestTelnetFilter::echoOffers_data()
{
    QTest::addColumn<QByteArray>("received");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("replies");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<quint32>("offers");
    QTest::addRow("login's password prompt")
        << PasswordArrival << QByteArray("\nEnter your password.\r\n") << DontEcho << true << 1u;
    // Withdrawal turns offered back to false but leaves the count at 1: the count tells how many
    // prompts have come, not whether one is open.
    QTest::addRow("offer withdrawn")
        << PasswordArrival + GreetingArrival
        << QByteArray("\nEnter your password.\r\n\n\r\nConnected to Hub, running eggdrop v1.8.4\r\n") << DontEcho
        << false << 1u;
    // Eggdrop's .su prompt: its own escaping doubles the IAC of WILL ECHO.
    QTest::addRow("escaped offer of .su") << QByteArrayLiteral("Enter password for tester2\xff\xff\xfb\x01\r\n")
                                          << QByteArray("Enter password for tester2\r\n") << QByteArray() << true << 1u;
    // The escaped offer gets no reply, yet it is noted, so a plain WONT ECHO can withdraw it.
    QTest::addRow("escaped offer, then withdrawn") << QByteArrayLiteral("p\xff\xff\xfb\x01\r\n\xff\xfc\x01\n")
                                                   << QByteArray("p\r\n\n") << QByteArray() << false << 1u;
    QTest::addRow("escaped withdrawal") << QByteArrayLiteral("\xff\xfb\x01p\xff\xff\xfc\x01") << QByteArray("p")
                                        << DontEcho << false << 1u;
    // One offer comes escaped and one plain, with a withdrawal between them. Both are counted, but
    // only the plain one is refused, hence two offers and a single DONT.
    QTest::addRow("two prompts") << QByteArrayLiteral("a\xff\xff\xfb\x01\xff\xfc\x01"
                                                      "b\xff\xfb\x01")
                                 << QByteArray("ab") << DontEcho << true << 2u;
    // Only option 01 makes FF FF FB an escaped offer. With 03 the bytes become the text FF FB 03,
    // and nothing is counted.
    QTest::addRow("0xFF before WILL of another option is text")
        << QByteArrayLiteral("a\xff\xff\xfb\x03") << QByteArrayLiteral("a\xff\xfb\x03") << QByteArray() << false << 0u;
    QTest::addRow("0xFF before other text") << QByteArrayLiteral("\xff\xff\xfb"
                                                                 "x")
                                            << QByteArrayLiteral("\xff\xfb"
                                                                 "x")
                                            << QByteArray() << false << 0u;
    // DO ECHO asks the client to echo and is no offer by the bot, so it is refused with WONT and
    // leaves the count at 0.
    QTest::addRow("other offers") << QByteArrayLiteral("\xff\xfb\x05\xff\xfd\x01") << QByteArray()
                                  << QByteArrayLiteral("\xff\xfe\x05\xff\xfc\x01") << false << 0u;
}

// The bot's word on ECHO in both forms is noted, and no byte of it is text.
void TestTelnetFilter::echoOffers()
{
    QFETCH(QByteArray, received);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, replies);
    QFETCH(bool, offered);
    QFETCH(quint32, offers);
    // Cut 0 hands the filter an empty first piece, which must do no harm. The filter is made anew
    // for each cut because its count of offers would otherwise add up.
    for (qsizetype cut = 0; cut < received.size(); ++cut) {
        TelnetFilter filter;
        QByteArray actualReplies;
        QByteArray actualText = filter.filter(received.left(cut), actualReplies);
        actualText += filter.filter(received.mid(cut), actualReplies);
        QCOMPARE(actualText, text);
        QCOMPARE(actualReplies, replies);
        QCOMPARE(filter.echoOffered(), offered);
        QCOMPARE(filter.echoOffers(), offers);
    }
}

// However often the same offers arrive, the replies must stay at nine bytes, three refusals of
// three bytes, while the x of each arrival still comes through.
void TestTelnetFilter::repeatedOffersAnsweredOnce()
{
    TelnetFilter filter;
    QByteArray replies;
    const QByteArray offers = QByteArrayLiteral("\xff\xfb\x01\xff\xfd\x03\xff\xfb\x05"
                                                "x");
    QByteArray text;
    for (int i = 0; i < 100000; ++i)
        text += filter.filter(offers, replies);
    QCOMPARE(text, QByteArray(100000, 'x'));
    QCOMPARE(replies, QByteArrayLiteral("\xff\xfe\x01\xff\xfc\x03\xff\xfe\x05"));
}

void TestTelnetFilter::seeSawOffersAnsweredAFewTimes()
{
    TelnetFilter filter;
    QByteArray replies;
    // WILL ECHO, WONT ECHO, again and again: each renewed offer could be refused anew.
    for (int i = 0; i < 100000; ++i)
        filter.filter(QByteArrayLiteral("\xff\xfb\x01\xff\xfc\x01"), replies);
    // Refusals of a renewed offer stop after 16, three bytes each, so 100000 rounds yield 48
    // bytes.
    QCOMPARE(replies.size(), 16 * 3);
    QCOMPARE(replies.left(3), QByteArrayLiteral("\xff\xfe\x01"));
    // The reset clears that limit too; without it the next WILL would go unanswered.
    filter.reset();
    replies.clear();
    filter.filter(QByteArrayLiteral("\xff\xfb\x01"), replies);
    QCOMPARE(replies, QByteArrayLiteral("\xff\xfe\x01"));
}

// The block opened by the first call stays open through 256 chunks of 64 KiB, 16 MiB in all. Each
// call must return nothing, and FF F0 must still end the block.
void TestTelnetFilter::endlessSubnegotiationDiscarded()
{
    TelnetFilter filter;
    QByteArray replies;
    QCOMPARE(filter.filter(QByteArrayLiteral("before\xff\xfa\x18"), replies), QByteArray("before"));
    const QByteArray chunk(64 * 1024, 'z');
    for (int i = 0; i < 256; ++i)
        QCOMPARE(filter.filter(chunk, replies), QByteArray());
    QCOMPARE(filter.filter(QByteArrayLiteral("\xff\xf0"
                                             "after"),
                           replies),
             QByteArray("after"));
    QCOMPARE(replies, QByteArray());
}

void TestTelnetFilter::resetForgetsEverything()
{
    TelnetFilter filter;
    QByteArray replies;
    // Leaves two things behind: a refused offer of option 05 and a block just opened. After the
    // reset, text must not be swallowed and the same offer must be refused again.
    filter.filter(QByteArrayLiteral("\xff\xfb\x05\xff\xfa"), replies);
    filter.reset();
    replies.clear();
    QCOMPARE(filter.filter(QByteArrayLiteral("text\xff\xfb\x05"), replies), QByteArray("text"));
    QCOMPARE(replies, DontStatus);

    // Now a lone IAC is pending. If it outlived the reset, the next bytes FB 61 would be taken for
    // WILL with option 61 instead of text.
    filter.filter(QByteArrayLiteral("\xff"), replies);
    filter.reset();
    QCOMPARE(filter.filter(QByteArrayLiteral("\xfb"
                                             "a"),
                           replies),
             QByteArrayLiteral("\xfb"
                               "a"));
}

void TestTelnetFilter::escapeOutgoing_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("escaped");
    QTest::addRow("plain") << QByteArray("hello\r") << QByteArray("hello\r");
    QTest::addRow("empty") << QByteArray() << QByteArray();
    QTest::addRow("one 0xFF") << QByteArrayLiteral("\xff") << QByteArrayLiteral("\xff\xff");
    // Each FF is doubled on its own, so a pair becomes four bytes; a pair already in the line is
    // not taken for an escaped one.
    QTest::addRow("several") << QByteArrayLiteral("a\xff\xff"
                                                  "b\xff\r")
                             << QByteArrayLiteral("a\xff\xff\xff\xff"
                                                  "b\xff\xff\r");
    QTest::addRow("other 8-bit bytes") << QByteArray("\xfe\xfb\r") << QByteArray("\xfe\xfb\r");
}

void TestTelnetFilter::escapeOutgoing()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, escaped);
    QCOMPARE(TelnetFilter::escapeOutgoing(line), escaped);
    // The way back: a new filter must turn the escaped line into the original. This holds for rows
    // without NULs, which the filter would drop.
    QByteArray replies;
    // An escaped 0xFF that ends the bytes waits for the next byte, which tells whether it
    // begins Eggdrop's escaped echo offer.
    QCOMPARE(TelnetFilter().filter(escaped + '.', replies), line + '.');
}

// Supplies a main() with a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestTelnetFilter)
#include "tst_telnetfilter.moc"
