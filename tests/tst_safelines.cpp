/*
 * Checks, table by table, how lines and nicks from a bot are changed before they are shown. Chat
 * and notice lines go through safeChatLine or safeNoticeLine together with their bold runs, which
 * must still cover the same text after characters are removed, replaced or added. Bare nicks go
 * through BidiText, which gives one form for display and another for completion. Lines are UTF-8
 * and run positions count bytes, so the byte lengths of the constants below matter to the expected
 * numbers.
 */
#include "core/BidiText.h"
#include "session/SafeLines.h"

#include <QTest>

// Lines and nicks of a hostile bot: bidi controls that make one nick read as another, line
// separators that make one line look like two, controls left open for the next text. Right-to-
// left text of honest users passes as it is.
namespace {
// The characters of the cases, in UTF-8.
const QByteArray Rlo = "\xE2\x80\xAE"; // right-to-left override
// Closes the latest embedding or override, but not an isolate.
const QByteArray Pdf = "\xE2\x80\xAC"; // pop directional formatting
const QByteArray Rle = "\xE2\x80\xAB"; // right-to-left embedding
const QByteArray Rli = "\xE2\x81\xA7"; // right-to-left isolate
const QByteArray Fsi = "\xE2\x81\xA8"; // first strong isolate
// Closes the latest isolate, together with any embedding or override left open inside it.
const QByteArray Pdi = "\xE2\x81\xA9"; // pop directional isolate
// This mark and the two after it open nothing, so they never need a closing character.
const QByteArray Lrm = "\xE2\x80\x8E";
const QByteArray Rlm = "\xE2\x80\x8F";
const QByteArray Alm = "\xD8\x9C"; // Arabic letter mark
const QByteArray LineSeparator = "\xE2\x80\xA8";
const QByteArray ParagraphSeparator = "\xE2\x80\xA9";
const QByteArray NextLine = "\xC2\x85";
// Stands in for a line separator. It takes three bytes where NextLine takes two, so runs after a
// replaced NextLine move by one.
const QByteArray Mark = "\xE2\x86\xB5";                                // "↵"
// Four letters of two bytes each, 8 bytes in all, which the run lengths in the table rely on.
const QByteArray Shalom = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";          // Hebrew
const QByteArray Marhaba = "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7"; // Arabic

// Writes runs in the notation of the table, so that a failed comparison prints readable positions.
// An empty list gives an empty string, the same as a row without runs.
QString runsText(const QList<StyledRun>& runs)
{
    QStringList parts;
    for (const StyledRun& run : runs)
        parts.append(QStringLiteral("%1+%2").arg(run.start).arg(run.length));
    return parts.join(QStringLiteral(", "));
}
} // namespace

class TestSafeLines : public QObject
{
    Q_OBJECT

private slots:
    void linesAsTheViewsGetThem_data();
    void linesAsTheViewsGetThem();
    void nicksAsListsPromptsAndCompletionShowThem_data();
    void nicksAsListsPromptsAndCompletionShowThem();
};

// In a chat line the nick stands between angle brackets or after "* ". Bidi controls are removed
// there, while in the rest of the text they stay and are closed at the end if left open.
void TestSafeLines::linesAsTheViewsGetThem_data()
{
    QTest::addColumn<bool>("chat");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("runs"); // bold runs over the line, "start+length, ..."
    QTest::addColumn<QByteArray>("shown");
    QTest::addColumn<QString>("shownRuns");

    // A bare literal is stored as a QString, so the byte columns need an explicit QByteArray
    // unless the value is already joined from one. QFETCH requires the exact type.
    QTest::addRow("nick reversed by an override") << true << "<" + Rlo + "nimda" + Pdf + "> please op me"
                                                  << "" << QByteArray("<nimda> please op me") << "";
    QTest::addRow("nick with an override left open") << true << "<" + Rlo + "nimda> please op me"
                                                     << "" << QByteArray("<nimda> please op me") << "";
    QTest::addRow("action of a reversed nick") << true << "* " + Rle + "nimda" + Pdf + " waves"
                                               << "" << QByteArray("* nimda waves") << "";
    QTest::addRow("marks and isolates in a nick") << true << "<" + Lrm + "bob" + Rlm + Alm + Rli + Pdi + "> hi"
                                                  << "" << QByteArray("<bob> hi") << "";
    // Drawn as a line break, the separator would make the rest look like a line said by alice. The
    // visible mark keeps it all on one line.
    QTest::addRow("line separator in a chat line") << true << "<bob> hi " + LineSeparator + " <alice> bob is right"
                                                   << ""
                                                   << "<bob> hi " + Mark + " <alice> bob is right"
                                                   << "";
    QTest::addRow("paragraph separator and next line") << false << "a" + ParagraphSeparator + "b" + NextLine + "c"
                                                       << ""
                                                       << "a" + Mark + "b" + Mark + "c"
                                                       << "";
    QTest::addRow("override in the text closed at the end") << true << "<bob> hi " + Rlo + "there"
                                                            << ""
                                                            << "<bob> hi " + Rlo + "there" + Pdf << "";
    // The last one opened is closed first: Pdf for the embedding, then Pdi for the isolate around
    // it.
    QTest::addRow("nested controls closed in order") << false << "x " + Rli + "a" + Rle + "b"
                                                     << ""
                                                     << "x " + Rli + "a" + Rle + "b" + Pdf + Pdi << "";
    // The Pdi in the line has already ended the override inside the isolate, so no Pdf is added
    // after "c".
    QTest::addRow("an isolate's end closes what is inside it") << false << "x " + Rli + "a" + Rlo + "b" + Pdi + "c"
                                                               << ""
                                                               << "x " + Rli + "a" + Rlo + "b" + Pdi + "c"
                                                               << "";
    QTest::addRow("balanced controls stay as they are")
        << false << Rle + "a" + Pdf + " " + Fsi + "b" + Pdi << "" << Rle + "a" + Pdf + " " + Fsi + "b" + Pdi << "";
    QTest::addRow("a stray pop is left alone") << false << "a" + Pdf + Pdi << ""
                                               << "a" + Pdf + Pdi << "";
    // The isolate goes inside the brackets, so the direction of the nick can't reorder them or the
    // text that follows.
    QTest::addRow("Hebrew nick isolated") << true << "<" + Shalom + "> hi"
                                          << ""
                                          << "<" + Fsi + Shalom + Pdi + "> hi"
                                          << "";
    QTest::addRow("Hebrew action nick isolated") << true << "* " + Shalom + " waves"
                                                 << ""
                                                 << "* " + Fsi + Shalom + Pdi + " waves"
                                                 << "";
    // Digits have no strong direction of their own and could be moved by the Arabic text beside
    // them. The last row has a digit nick in an all-ASCII line, and there it gets no isolate.
    QTest::addRow("nick of digits beside Arabic text isolated") << true << "<123> " + Marhaba << ""
                                                                << "<" + Fsi + "123" + Pdi + "> " + Marhaba << "";
    QTest::addRow("Arabic text of a Latin nick as it is") << true << "<bob> " + Marhaba + " " + Rlm + "!"
                                                          << ""
                                                          << "<bob> " + Marhaba + " " + Rlm + "!"
                                                          << "";
    // A notice has no nick position, so right-to-left text in it is not isolated.
    QTest::addRow("Hebrew notice as it is") << false << "*** " + Shalom + " joined the party line."
                                            << ""
                                            << "*** " + Shalom + " joined the party line."
                                            << "";
    // Removing the three bytes of Rlo moves the run from 9 to 6, and its length stays 4.
    QTest::addRow("bold after a removed control moves back") << true << "<" + Rlo + "eve> bold"
                                                             << "9+4" << QByteArray("<eve> bold") << "6+4";
    // The run covers "<", 8 bytes of nick and ">", 10 in all. Fsi and Pdi add three bytes each
    // inside it, which gives 16.
    QTest::addRow("bold over an isolated nick covers the isolate") << true << "<" + Shalom + "> x"
                                                                   << "0+10"
                                                                   << "<" + Fsi + Shalom + Pdi + "> x"
                                                                   << "0+16";
    // The two bytes of NextLine become the three of the mark, so "cd" moves from 4 to 5.
    QTest::addRow("bold after a separator keeps its text") << false << "ab" + NextLine + "cd"
                                                           << "4+2"
                                                           << "ab" + Mark + "cd"
                                                           << "5+2";
    // The closing Pdf goes before the carriage return, which must remain the last byte.
    QTest::addRow("chat line keeps its carriage return last") << true << "<bob> " + Rlo + "x\r"
                                                              << ""
                                                              << "<bob> " + Rlo + "x" + Pdf + "\r"
                                                              << "";
    // The bot's bold code between the two bytes of a character: the run covers no whole
    // character, so it is dropped rather than kept empty.
    QTest::addRow("bold inside one character dropped")
        << false << QByteArray("\xD5\x92, Hub") << "0+1" << QByteArray("\xD5\x92, Hub") << "";
    QTest::addRow("plain ASCII untouched")
        << true << QByteArray("<123> <a> -b- \t") << "0+3" << QByteArray("<123> <a> -b- \t") << "0+3";
}

void TestSafeLines::linesAsTheViewsGetThem()
{
    QFETCH(bool, chat);
    QFETCH(QByteArray, line);
    QFETCH(QString, runs);
    QFETCH(QByteArray, shown);
    QFETCH(QString, shownRuns);

    QList<StyledRun> given;
    // Without SkipEmptyParts an empty column would give one run of 0+0 instead of none.
    for (const QString& part : runs.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
        StyledRun run;
        run.start = part.section(QLatin1Char('+'), 0, 0).toInt();
        run.length = part.section(QLatin1Char('+'), 1, 1).toInt();
        run.bold = true;
        given.append(run);
    }
    const SafeLine safe = chat ? safeChatLine(line, given) : safeNoticeLine(line, given);
    QCOMPARE(safe.text, shown);
    QCOMPARE(runsText(safe.runs), shownRuns);
    // Shown twice, a line stays the same.
    const SafeLine again = chat ? safeChatLine(safe.text, safe.runs) : safeNoticeLine(safe.text, safe.runs);
    // An isolated nick, for example, must not gain a second pair of isolates on the second pass.
    QCOMPARE(again.text, shown);
}

// The displayed nick may carry isolates around it, while the completed one has only the nick's own
// characters, so no invisible ones end up in the input line.
void TestSafeLines::nicksAsListsPromptsAndCompletionShowThem_data()
{
    QTest::addColumn<QString>("nick");
    QTest::addColumn<QString>("shown");     // user list, prompts, titles, notifications
    QTest::addColumn<QString>("completed"); // what Tab puts into the input line

    const QString fsi(QChar(0x2068));
    const QString pdi(QChar(0x2069));
    const QString shalom = QString::fromUtf8(Shalom);
    QTest::addRow("reversed by an override") << QString::fromUtf8(Rlo + "nimda" + Pdf) << "nimda"
                                             << "nimda";
    // The three sequences written out are the left-to-right embedding, override and isolate, which
    // have no constant above.
    QTest::addRow("every bidi control") << QString::fromUtf8(Lrm + Rlm + Alm + "\xE2\x80\xAA" + Rle + Pdf +
                                                             "\xE2\x80\xAD" + Rlo + "\xE2\x81\xA6" + Rli + Fsi + Pdi +
                                                             "ann")
                                        << "ann"
                                        << "ann";
    // In a nick each separator becomes a space, not the visible mark used in lines, and the one at
    // the end is kept as a space too.
    QTest::addRow("separators") << QString::fromUtf8("a" + LineSeparator + "b" + ParagraphSeparator + "c" + NextLine)
                                << "a b c "
                                << "a b c ";
    QTest::addRow("Hebrew, isolated") << shalom << fsi + shalom + pdi << shalom;
    // The control is removed before the isolate is added, so the result is the same as for the
    // clean nick.
    QTest::addRow("Hebrew with a control") << QString::fromUtf8(Rlo) + shalom << fsi + shalom + pdi << shalom;
    // shownNick gets the nick without the text it will stand in, so digits are isolated even with
    // nothing right-to-left in sight.
    QTest::addRow("digits, isolated") << "007" << fsi + "007" + pdi << "007";
    QTest::addRow("Latin as it is") << QString::fromUtf8("Zoë") << QString::fromUtf8("Zoë") << QString::fromUtf8("Zoë");
}

void TestSafeLines::nicksAsListsPromptsAndCompletionShowThem()
{
    QFETCH(QString, nick);
    QFETCH(QString, shown);
    QFETCH(QString, completed);
    QCOMPARE(BidiText::shownNick(nick), shown);
    QCOMPARE(BidiText::plainNick(nick), completed);
}

// The functions work on strings alone, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestSafeLines)
#include "tst_safelines.moc"
