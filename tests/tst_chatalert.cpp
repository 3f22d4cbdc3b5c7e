/*
 * Checks how one session line is judged for alerts when the user's own name is bob: who said it,
 * whether it names bob, and how many beeps it earns. Each slot ending in _data fills a table, and
 * the slot with the same stem runs once for each row. The first two tests call readChatAlert and
 * namesAsWord directly. The beep test feeds the results of planDisplayLine and readChatAlert into
 * beepsForLine, so it covers the three working together.
 */
#include "session/ChatAlert.h"
#include "session/DisplayRules.h"

#include <QTest>

class TestChatAlert : public QObject
{
    Q_OBJECT

private slots:
    void saidLines_data();
    void saidLines();
    void wholeWords_data();
    void wholeWords();
    void beeps_data();
    void beeps();
};

void TestChatAlert::saidLines_data()
{
    // Rows wrap their text in QByteArray because QTest turns a bare literal into a QString, which
    // would not match the type of this column.
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("fromOthers");
    QTest::addColumn<bool>("mentionsUser");
    QTest::addColumn<QByteArray>("sender");
    QTest::addRow("chat naming the user") << QByteArray("<alice> hi bob") << true << true << QByteArray("alice");
    QTest::addRow("chat not naming") << QByteArray("<alice> hi all") << true << false << QByteArray("alice");
    QTest::addRow("own chat") << QByteArray("<bob> hi bob") << false << false << QByteArray();
    // The nick stands between U+2068 and U+2069, which must not stop it from matching bob. The
    // literal is split because b is a hex digit and would otherwise be read as part of the \xA8
    // escape.
    QTest::addRow("own chat, nick isolated in the view") << QByteArray("<\xE2\x81\xA8"
                                                                       "bob\xE2\x81\xA9> hi bob")
                                                         << false << false << QByteArray();
    QTest::addRow("own chat, other case") << QByteArray("<Bob> I am bob") << false << false << QByteArray();
    QTest::addRow("own line alone") << QByteArray("<bob>") << false << false << QByteArray();
    // The sender is not part of the text searched for the name, and bobby is not taken for bob, so
    // the line still counts as someone else's.
    QTest::addRow("name only in the sender") << QByteArray("<bobby> hello") << true << false << QByteArray("bobby");
    QTest::addRow("action naming the user")
        << QByteArray("* alice waves at bob") << true << true << QByteArray("alice");
    QTest::addRow("own action") << QByteArray("* bob waves at bob") << false << false << QByteArray();
    QTest::addRow("action without text") << QByteArray("* alice") << true << false << QByteArray("alice");
    QTest::addRow("owners-only naming the user")
        << QByteArray("-alice-> bob, look") << true << true << QByteArray("alice");
    QTest::addRow("own owners-only") << QByteArray("-bob-> bob") << false << false << QByteArray();
    // A handle with a bot suffix is a different person even if the part before the @ equals the
    // user's name. The sender keeps the suffix.
    QTest::addRow("same handle on a linked bot")
        << QByteArray("<bob@Leaf> hi bob") << true << true << QByteArray("bob@Leaf");
    QTest::addRow("typed line") << QByteArray("> hi bob") << false << false << QByteArray();
    // Three asterisks mark a notice, while a single one followed by a space and a name marks an
    // action. Notices have no sender, so naming bob in one is no mention.
    QTest::addRow("party-line notice") << QByteArray("*** bob joined the party line.") << false << false
                                       << QByteArray();
    QTest::addRow("notice naming another")
        << QByteArray("*** alice booted bob from the party line.") << false << false << QByteArray();
    QTest::addRow("note") << QByteArray("\x07Note [alice]: hi bob") << false << false << QByteArray();
    // In this row and the next two the place of the sender is empty, so the line is not read as
    // speech although bob follows.
    QTest::addRow("bare angle brackets") << QByteArray("<> bob") << false << false << QByteArray();
    QTest::addRow("bare dash arrow") << QByteArray("-> bob") << false << false << QByteArray();
    QTest::addRow("action with two spaces") << QByteArray("*  bob") << false << false << QByteArray();
}

void TestChatAlert::saidLines()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, fromOthers);
    QFETCH(bool, mentionsUser);
    QFETCH(QByteArray, sender);
    // The name is the same in all rows, so the tables vary only the line. Where fromOthers is
    // false, the rows expect an empty sender and no mention.
    const ChatAlert alert = readChatAlert(line, "bob");
    QCOMPARE(alert.fromOthers, fromOthers);
    QCOMPARE(alert.mentionsUser, mentionsUser);
    QCOMPARE(alert.sender, sender);
}

void TestChatAlert::wholeWords_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("named");
    QTest::addRow("alone") << QByteArray("bob") << QByteArray("bob") << true;
    QTest::addRow("first word") << QByteArray("bob: hi") << QByteArray("bob") << true;
    QTest::addRow("last word") << QByteArray("hi bob") << QByteArray("bob") << true;
    QTest::addRow("other case") << QByteArray("hi BOB") << QByteArray("bob") << true;
    QTest::addRow("name in capitals") << QByteArray("hi bob") << QByteArray("Bob") << true;
    QTest::addRow("punctuation around") << QByteArray("(bob)?") << QByteArray("bob") << true;
    // An underscore ends a word here, unlike the \b of regular expressions, which counts it as a
    // word character.
    QTest::addRow("underscore bounds") << QByteArray("bob_ away") << QByteArray("bob") << true;
    QTest::addRow("letter after") << QByteArray("bobby") << QByteArray("bob") << false;
    QTest::addRow("letter before") << QByteArray("kebob") << QByteArray("bob") << false;
    QTest::addRow("digit after") << QByteArray("bob2") << QByteArray("bob") << false;
    QTest::addRow("digit before") << QByteArray("2bob") << QByteArray("bob") << false;
    QTest::addRow("second of two") << QByteArray("bobby and bob") << QByteArray("bob") << true;
    // Both matches fail: the one at index 0 is followed by o, and the one at index 2 is preceded
    // by o.
    QTest::addRow("overlapping") << QByteArray("bobob") << QByteArray("bob") << false;
    QTest::addRow("accented letter after") << QByteArray("bob\xc3\xa9") << QByteArray("bob") << false;
    // This letter, U+1D400, takes two UTF-16 units, so looking at a single QChar after the name
    // would not show that it is a letter.
    QTest::addRow("letter beyond the basic plane after")
        << QByteArray("bob\xf0\x9d\x90\x80") << QByteArray("bob") << false;
    QTest::addRow("emoji after") << QByteArray("bob\xf0\x9f\x98\x80") << QByteArray("bob") << true;
    QTest::addRow("Cyrillic before") << QByteArray("\xd0\xb0"
                                                   "bob")
                                     << QByteArray("bob") << false;
    // Only the first letter differs, U+0418 against U+0438, so folding the case of ASCII letters
    // alone would miss this match.
    QTest::addRow("Cyrillic in another case")
        << QByteArray("\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd!") << QByteArray("\xd0\xb8\xd0\xb2\xd0\xb0\xd0\xbd") << true;
    // The name itself begins and ends with punctuation. What counts is the character outside the
    // match, here a space and an exclamation mark.
    QTest::addRow("handle with brackets") << QByteArray("hi [bob]!") << QByteArray("[bob]") << true;
    // An empty string can be found at any position, so an empty name has to be ruled out
    // explicitly.
    QTest::addRow("empty name") << QByteArray("hi") << QByteArray() << false;
    QTest::addRow("empty text") << QByteArray() << QByteArray("bob") << false;
}

void TestChatAlert::wholeWords()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, name);
    QFETCH(bool, named);
    QCOMPARE(namesAsWord(text, name), named);
}

void TestChatAlert::beeps_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("beepOnNick");
    QTest::addColumn<int>("beeps");
    // With beepOnNick off, the count follows the display plan alone: a case-sensitive search that
    // also hits inside words and in typed lines, and gives three beeps.
    QTest::addRow("named, as before") << QByteArray("<alice> hi bob") << false << 3;
    QTest::addRow("inside a word, as before") << QByteArray("<alice> hi bobby") << false << 3;
    QTest::addRow("typed, as before") << QByteArray("> bob?") << false << 3;
    QTest::addRow("other case, as before") << QByteArray("<alice> hi Bob") << false << 0;
    QTest::addRow("own, as before") << QByteArray("<bob> hi") << false << 0;
    // With beepOnNick on, only a mention found by readChatAlert counts, and it gives one beep. The
    // typed line "> bob?" therefore drops from three beeps to none.
    QTest::addRow("named as a word") << QByteArray("<alice> hi bob") << true << 1;
    QTest::addRow("named in another case") << QByteArray("<alice> hi Bob") << true << 1;
    QTest::addRow("inside a word") << QByteArray("<alice> hi bobby") << true << 0;
    QTest::addRow("only in the sender") << QByteArray("<bobby> hi") << true << 0;
    QTest::addRow("typed") << QByteArray("> bob?") << true << 0;
    QTest::addRow("own chat") << QByteArray("<bob> I am bob") << true << 0;
    QTest::addRow("notice") << QByteArray("*** bob joined the party line.") << true << 0;
}

void TestChatAlert::beeps()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, beepOnNick);
    QFETCH(int, beeps);
    const ChatAlert alert = readChatAlert(line, "bob");
    // Both judgements of the same line are passed in, and beepOnNick picks which one decides.
    QCOMPARE(beepsForLine(planDisplayLine(line, "bob").beep, alert.mentionsUser, beepOnNick), beeps);
}

QTEST_GUILESS_MAIN(TestChatAlert)
#include "tst_chatalert.moc"
