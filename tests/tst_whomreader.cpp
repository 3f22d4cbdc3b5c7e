/*
 * Checks parseWhomLine(), which reads a bot's reply to "whom" line by line, enters users and away
 * marks in a PartyLineModel and tells what kind of line it saw. readReply() feeds it the lines in
 * order and turns the kinds into a string of letters, so a table row states the expected reading
 * of a whole reply in one word. Order matters, since an away line names nobody and belongs to the
 * last user line before it. Two built replies check that this link holds for large counts and
 * beyond the list's limit.
 */
#include "session/PartyLineModel.h"
#include "session/SessionLimits.h"
#include "session/WhomReader.h"

#include <QTest>

namespace {
// One letter per line read: U user, A away, T total, - other.
char letterOf(WhomLineKind kind)
{
    // No `default` here, so a compiler can warn when a new kind is left out.
    switch (kind) {
    case WhomLineKind::User:
        return 'U';
    case WhomLineKind::Away:
        return 'A';
    case WhomLineKind::Total:
        return 'T';
    case WhomLineKind::Other:
        break;
    }
    return '-';
}

// A reply read into `model`; `usersCounted` is what the reader counted.
QByteArray readReply(const QList<QByteArray>& lines, PartyLineModel& model, int& usersCounted)
{
    // The count starts anew for each reply, while the model keeps what it already holds; the tests
    // pass a new one.
    usersCounted = 0;
    QByteArray kinds;
    // Each line adds exactly one letter, so position n in the result is the reading of line n. The
    // counter goes through the calls by reference.
    for (const QByteArray& line : lines)
        kinds += letterOf(parseWhomLine(line, model, usersCounted));
    return kinds;
}
} // namespace

class TestWhomReader : public QObject
{
    Q_OBJECT

private slots:
    void reply_data();
    void reply();
    void largeReply();
    void usersBeyondTheLimit();
};

void TestWhomReader::reply_data()
{
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::addColumn<QByteArray>("kinds");
    QTest::addColumn<QList<QByteArray>>("users");
    QTest::addColumn<QList<QByteArray>>("away");

    // The first character is the user's mark, then come nick and bot: " bob Alpha host" becomes
    // "bob@Alpha".
    QTest::addRow("users, away mark, total")
        << QList<QByteArray>{" bob Alpha host", "*carol Beta host", "    AWAY: lunch", "Total: 2"} << QByteArray("UUAT")
        << QList<QByteArray>{"bob@Alpha", "carol@Beta"} << QList<QByteArray>{"carol@Beta"};
    QTest::addRow("lines keep their carriage return")
        << QList<QByteArray>{" bob Alpha host\r", "   AWAY: lunch\r", "Total users: 1\r"} << QByteArray("UAT")
        << QList<QByteArray>{"bob@Alpha"} << QList<QByteArray>{"bob@Alpha"};
    // The header starts with a space and has three words, just like the line of a user with a
    // blank mark, yet must be read as "-".
    QTest::addRow("echo, header and dashes add nobody")
        << QList<QByteArray>{"[03:22:30] #tester# whom \r", " Nick        Bot        Host\r",
                             "----------   ---------  --------------------\r",
                             "*tester      Hub        telnet@localhost\r", "Total users: 1\r"}
        << QByteArray("---UT") << QList<QByteArray>{"tester@Hub"} << QList<QByteArray>{};
    // The six marks are not part of the key, and words after the host, such as "[idle 6m]", change
    // nothing.
    QTest::addRow("every mark of a real reply")
        << QList<QByteArray>{"*tester      Hub        telnet@localhost",
                             "+tester2     Hub        telnet@localhost",
                             "@tester3     Hub        telnet@localhost",
                             " tester4     Hub        telnet@localhost",
                             "   AWAY: gone fishing",
                             "%tester5     Hub        telnet@localhost",
                             "^tester6     Hub        telnet@localhost [idle 6m]",
                             "Total users: 6"}
        << QByteArray("UUUUAUUT")
        << QList<QByteArray>{"tester@Hub", "tester2@Hub", "tester3@Hub", "tester4@Hub", "tester5@Hub", "tester6@Hub"}
        << QList<QByteArray>{"tester4@Hub"};
    // The line is still recognised as an away line, but there is nobody to mark.
    QTest::addRow("away before any user is ignored")
        << QList<QByteArray>{"   AWAY: early", " bob Alpha host"} << QByteArray("AU") << QList<QByteArray>{"bob@Alpha"}
        << QList<QByteArray>{};
    // The heading in between does not break the link: dan, the last user read, is marked, and bob
    // is not.
    QTest::addRow("away marks the nearest user above")
        << QList<QByteArray>{" bob Alpha host", " dan Alpha host", "Users on channel 5:", "   AWAY: x"}
        << QByteArray("UU-A") << QList<QByteArray>{"bob@Alpha", "dan@Alpha"} << QList<QByteArray>{"dan@Alpha"};
    // The first line begins with "*", which is also a user's mark, but more stars follow where a
    // nick would start.
    QTest::addRow("a notice amid the reply adds nobody")
        << QList<QByteArray>{"*** bob joined the party line.\r", "<bob> hi\r", "-bob-> hi\r"} << QByteArray("---")
        << QList<QByteArray>{} << QList<QByteArray>{};
    // A mark and a nick without a bot are not enough for a user.
    QTest::addRow("empty and short lines") << QList<QByteArray>{"", "\r", " ", "*", " bob", "+bob\r"}
                                           << QByteArray("------") << QList<QByteArray>{} << QList<QByteArray>{};
    QTest::addRow("total after leading spaces")
        << QList<QByteArray>{"  Total users: 0"} << QByteArray("T") << QList<QByteArray>{} << QList<QByteArray>{};
    // The two escaped bytes are one letter in UTF-8. The second escape ends before "K", which is
    // no hex digit.
    QTest::addRow("away marks of linked users in other languages")
        << QList<QByteArray>{" bob Leaf host",     "   ABSENT: lunch", " dan Leaf host",
                             "   ABWESEND: lunch", " eve Leaf host",   "   V\xc3\x86K: frokost"}
        << QByteArray("UAUAUA") << QList<QByteArray>{"bob@Leaf", "dan@Leaf", "eve@Leaf"}
        << QList<QByteArray>{"bob@Leaf", "dan@Leaf", "eve@Leaf"};
    // Both the capitals and the space after the colon are required.
    QTest::addRow("away word compared exactly")
        << QList<QByteArray>{" bob Alpha host", "   Away: lunch", "   AWAY:lunch"} << QByteArray("U--")
        << QList<QByteArray>{"bob@Alpha"} << QList<QByteArray>{};
}

void TestWhomReader::reply()
{
    QFETCH(QList<QByteArray>, lines);
    QFETCH(QByteArray, kinds);
    QFETCH(QList<QByteArray>, users);
    QFETCH(QList<QByteArray>, away);

    PartyLineModel model;
    int counted = 0;
    QCOMPARE(readReply(lines, model, counted), kinds);
    // Compared as lists, so the order of the users counts too.
    QCOMPARE(model.users().keys(), users);
    QCOMPARE(model.awayList(), away);
    QCOMPARE(counted, int(users.size()));
}

// More users than an 8-bit counter holds: the away mark still lands on the right user.
void TestWhomReader::largeReply()
{
    QList<QByteArray> lines;
    for (int i = 0; i < 1000; ++i) {
        // Away lines take no row in the user list, so user i stands at row i.
        lines.append(" user" + QByteArray::number(i) + "     Hub        telnet@localhost\r");
        // Number 300 is beyond 255: kept in 8 bits it would become 300 - 256 = 44 and the mark
        // would land on user44. Number 999 is the last user before the total.
        if (i == 300 || i == 999)
            lines.append("   AWAY: lunch\r");
    }
    lines.append("Total users: 1000\r");

    PartyLineModel model;
    const UserListModel& list = model.users();
    int counted = 0;
    const QByteArray kinds = readReply(lines, model, counted);
    QCOMPARE(kinds.count('U'), 1000);
    QVERIFY(kinds.endsWith('T'));
    QCOMPARE(list.size(), 1000);
    QCOMPARE(list.at(300), QByteArray("user300@Hub"));
    QCOMPARE(counted, 1000);
    QCOMPARE(model.awayList(), (QList<QByteArray>{"user300@Hub", "user999@Hub"}));
}

void TestWhomReader::usersBeyondTheLimit()
{
    QList<QByteArray> lines;
    // Two users more than the list takes, so the user just above the away line is one that was
    // left out.
    for (qsizetype i = 0; i < MaxUserEntries + 2; ++i)
        lines.append(" u" + QByteArray::number(i) + " Hub host");
    lines.append("   AWAY: lunch");

    PartyLineModel model;
    const UserListModel& list = model.users();
    int counted = 0;
    readReply(lines, model, counted);
    QCOMPARE(list.size(), MaxUserEntries);
    // The first users to come are kept, up to number MaxUserEntries - 1; later ones push nobody
    // out.
    QCOMPARE(list.keys().last(), "u" + QByteArray::number(MaxUserEntries - 1) + "@Hub");
    // The away user was left out of the list, so nobody else is marked in its place.
    QVERIFY(model.awayList().isEmpty());
}

QTEST_GUILESS_MAIN(TestWhomReader)
#include "tst_whomreader.moc"
