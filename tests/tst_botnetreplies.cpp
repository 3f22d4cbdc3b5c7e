/*
 * Plays a bot's answers to the bottree and bots commands, line by line, to the two readers that
 * pick them out of a session's text. A test arms a reader with expectReply, then readTree or
 * readBots connects its signals to a reading and feeds it the lines. What takeLine returns is
 * noted per line, while the finished tree or set of names arrives by signal. Table rows cover the
 * wording of several bot versions and languages; separate tests cover timeout, stopping and size
 * limits. Expected trees are compared as text made by describe().
 */
#include "session/BotnetTree.h"
#include "session/BotsReader.h"
#include "session/BottreeReader.h"

#include <QTest>

namespace {
using Lines = QList<QByteArray>;

// A tree as "Name<Parent" per placed bot (the root without '<'), a version after a space when
// there is one, then "?Name" per bot that could not be placed.
QByteArrayList describe(const BotnetTree& tree)
{
    QByteArrayList rows;
    for (const BotnetTree::Bot& bot : tree.bots()) {
        QByteArray row = bot.name;
        if (!bot.version.isEmpty())
            row += ' ' + bot.version;
        // A parent is an index into the same list, negative for the root, so "Leaf<Hub" comes from
        // looking the parent's name up again.
        if (bot.parent >= 0)
            row += '<' + tree.bots().at(bot.parent).name;
        rows.append(row);
    }
    // Unplaced names go last, whatever their place in the reply: "(No trace info for: Lost)"
    // precedes Hub there, yet "?Lost" ends the rows.
    for (const QByteArray& name : tree.unplaced())
        rows.append('?' + name);
    return rows;
}

// What a reader made of a reply: '+' per line it took, '.' per line left to the session.
struct Reading
{
    // The mark at position i belongs to line i, so a failed comparison shows which line was
    // misjudged.
    QByteArray taken;
    // Counted rather than flagged, so that a reply reported twice fails the test.
    int repliesRead = 0;
    // Stays false when no reply is reported; table rows that expect no reply therefore expect
    // false here.
    bool whole = false;
    int givenUp = 0;
};

struct TreeReading : Reading
{
    BotnetTree tree;
};

// The handlers stay connected after the return, so lines fed later and a later timeout still reach
// the reading. Call it once per reader: a second call would connect a second set of handlers and
// count each reply twice.
void readTree(BottreeReader& reader, const Lines& lines, TreeReading& reading)
{
    // Connected before the first line is fed, because the signal is expected while takeLine
    // handles the last line of the reply.
    QObject::connect(&reader, &BottreeReader::treeRead, &reader, [&reading](const BotnetTree& tree, bool whole) {
        ++reading.repliesRead;
        reading.tree = tree;
        reading.whole = whole;
    });
    QObject::connect(&reader, &BottreeReader::gaveUp, &reader, [&reading] { ++reading.givenUp; });
    for (const QByteArray& line : lines)
        reading.taken += reader.takeLine(line) ? '+' : '.';
}

struct BotsReading : Reading
{
    QSet<QByteArray> bots;
};

// Works like readTree, with a set of names in place of the tree; the same rule of one call per
// reader holds.
void readBots(BotsReader& reader, const Lines& lines, BotsReading& reading)
{
    QObject::connect(&reader, &BotsReader::botsRead, &reader, [&reading](const QSet<QByteArray>& bots, bool whole) {
        ++reading.repliesRead;
        reading.bots = bots;
        reading.whole = whole;
    });
    QObject::connect(&reader, &BotsReader::gaveUp, &reader, [&reading] { ++reading.givenUp; });
    for (const QByteArray& line : lines)
        reading.taken += reader.takeLine(line) ? '+' : '.';
}

Lines withCarriageReturns(const Lines& lines)
{
    Lines result;
    // Only the line end changes, so the tests can expect the same marks and names as for the plain
    // lines. A '\r' kept in a name would show up as a difference.
    for (const QByteArray& line : lines)
        result.append(line + '\r');
    return result;
}

const QByteArray Legend = "- Link    = Encrypted link    + Userfile Sharing";
const QByteArray Dashes = "------------------------------------------------";

// The 1.10 frame around a tree: legend and dashed line above, dashed line and hops below.
Lines drawn110(const Lines& tree, const QByteArray& hops)
{
    // The frame adds four lines: a tree of two rows gives six lines and so six marks in the
    // expected string.
    return Lines{Legend, Dashes} + tree + Lines{Dashes, hops};
}

// A chain as deep as tell_bottree draws before it stops: Hub, then B1 below it, B2 below B1 and
// so on to B20, each the only child of the one above; then its empty line and complaint.
Lines tooComplexTree()
{
    // Three lines here, twenty rows and the two closing lines make the 25 marks that the table row
    // expects.
    Lines lines{Legend, Dashes, "Hub"};
    // Each level moves the corner five columns to the right: counted from zero, B1 has it in
    // column 2, B2 in column 7 and B20 in column 97.
    for (int depth = 1; depth <= 20; ++depth)
        lines.append(QByteArray(5 * (depth - 1), ' ') + "  `--B" + QByteArray::number(depth));
    lines += Lines{"", "Tree too complex!"};
    return lines;
}

QByteArrayList chainOf20()
{
    // Gives 21 rows, from "Hub" and "B1<Hub" to "B20<B19": what was drawn before the complaint is
    // expected to be kept.
    QByteArrayList rows{"Hub"};
    for (int depth = 1; depth <= 20; ++depth)
        rows.append("B" + QByteArray::number(depth) + '<' + (depth == 1 ? "Hub" : "B" + QByteArray::number(depth - 1)));
    return rows;
}

// tell_bots: the names after "Bots: ", a new line once one holds more than 500 - HANDLEN (32)
// bytes, then the total.
Lines botsListed(const QByteArrayList& names)
{
    Lines lines;
    QByteArray list;
    for (const QByteArray& name : names) {
        // The size is tested before a name is added, so a line may run past 468 bytes by the end
        // of its last name. The prefix "Bots: " is not counted.
        if (list.size() > 500 - 32) {
            lines.append("Bots: " + list);
            list.clear();
        }
        // The separator stands only between names of one line; a line that was split off ends
        // without a comma.
        list += (list.isEmpty() ? "" : ", ") + name;
    }
    // Whatever is left after the loop goes out here. With no names at all the result would be an
    // empty "Bots: " line and a total of 0.
    lines.append("Bots: " + list);
    lines.append("Total: " + QByteArray::number(names.size()));
    return lines;
}

QByteArrayList numberedBots(int count)
{
    // The root counts towards the number asked for: numberedBots(200) holds Hub and Bot1 to
    // Bot199.
    QByteArrayList names{"Hub"};
    for (int i = 1; i < count; ++i)
        names.append("Bot" + QByteArray::number(i));
    return names;
}
} // namespace

// Qt Test calls each private slot as a test, except that a slot ending in _data fills the table
// for the slot of the same name, which then runs once per row. Each test makes its own reader, so
// no state passes between them.
class TestBotnetReplies : public QObject
{
    Q_OBJECT

private slots:
    void bottree_data();
    void bottree();
    void bottreeGivenUp();
    void bottreeCapacity();
    void bottreeStopped();
    void treeLookup();
    void bots_data();
    void bots();
    void botsGivenUp();
    void botsCapacity();
};

void TestBotnetReplies::bottree_data()
{
    QTest::addColumn<QByteArray>("botName");
    QTest::addColumn<bool>("withVersions");
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<QByteArray>("taken");
    // An empty tree stands for "no reply recognised": bottree() then expects no signal and a
    // reader that still waits.
    QTest::addColumn<QByteArrayList>("tree");
    QTest::addColumn<bool>("whole");

    // The chat line before the echo and the one after the hops line belong to the session. The
    // echo itself is part of what the reader takes.
    const Lines recorded110{"*** bob joined the party line.",
                            "[10:19:32] #tester# bottree",
                            Legend,
                            Dashes,
                            "Hub",
                            "  `--Leaf",
                            Dashes,
                            "Average hops: 1.0, total bots: 2",
                            "<bob> hi"};
    QTest::addRow("1.10 as recorded, for a master, between other lines")
        << QByteArray("Hub") << false << recorded110 << QByteArray(".+++++++.") << QByteArrayList{"Hub", "Leaf<Hub"}
        << true;
    // Carriage returns must not end up in the names or hide the lines that frame the tree.
    QTest::addRow("1.10 as recorded, telnet mode")
        << QByteArray("Hub") << false << withCarriageReturns(recorded110) << QByteArray(".+++++++.")
        << QByteArrayList{"Hub", "Leaf<Hub"} << true;
    // With no name to compare the root against, the tree must still be read; here the echo and the
    // legend come before it.
    QTest::addRow("1.10 read without knowing the bot's name")
        << QByteArray() << false << recorded110 << QByteArray(".+++++++.") << QByteArrayList{"Hub", "Leaf<Hub"} << true;
    QTest::addRow("1.8.4 as recorded: no legend, no dashed lines")
        << QByteArray("Hub") << false
        << Lines{"[10:19:32] #tester# bottree", "Hub", "  `--Leaf", "Average hops: 1.0, total bots: 2", "<bob> hi"}
        << QByteArray("++++.") << QByteArrayList{"Hub", "Leaf<Hub"} << true;
    // Nothing announces the reply here but the root's name alone on a line. "<bob> Hub" merely
    // contains that name and must be left alone.
    QTest::addRow("1.8.4 for a user who is no master: no echo")
        << QByteArray("Hub") << false << Lines{"<bob> Hub", "Hub", "  `--Leaf", "Average hops: 1.0, total bots: 2"}
        << QByteArray(".+++") << QByteArrayList{"Hub", "Leaf<Hub"} << true;
    // The first echo has the right command but another user, the second the right user but another
    // command. Neither may start a reply.
    QTest::addRow("another master's echo is not ours")
        << QByteArray("Hub") << false << Lines{"[10:19:32] #bob# bottree", "[10:19:32] #tester# bots"}
        << QByteArray("..") << QByteArrayList{} << false;

    // Drawn by following tell_bottree with the bots listed in the order A, A1, A1x, A2, B, B
    // sharing its userfile over an encrypted link. The '-' or '=' after the corner is not the
    // row's own link: the first child of a bot gets the first listed bot's, later siblings the
    // last listed bot's.
    QTest::addRow("1.10: children, grandchildren and columns of '|'")
        << QByteArray("Hub") << false
        << drawn110({"Hub", "  |--A", "  |    |--A1", "  |    |    `--A1x", "  |    `=-A2", "  `=+B"},
                    "Average hops: 1.8, total bots: 6")
        << QByteArray("++++++++++") << QByteArrayList{"Hub", "A<Hub", "A1<A", "A1x<A1", "A2<A", "B<Hub"} << true;
    // Hub's only child A has two children: their columns start with five spaces.
    QTest::addRow("1.8.4: children below a last child")
        << QByteArray("Hub") << false
        << Lines{"Hub", "  `--A", "       |--A1", "       `--A2", "Average hops: 1.7, total bots: 4"}
        << QByteArray("+++++") << QByteArrayList{"Hub", "A<Hub", "A1<A", "A2<A"} << true;
    QTest::addRow("1.10 .vbottree: versions after the names")
        << QByteArray("Hub") << true
        << Lines{"[10:19:32] #tester# vbottree",    Legend, Dashes, "Hub (1.10.0.0)", "  `--Leaf (1.8.4.0)", Dashes,
                 "Average hops: 1.0, total bots: 2"}
        << QByteArray("+++++++") << QByteArrayList{"Hub 1.10.0.0", "Leaf 1.8.4.0<Hub"} << true;
    // The total of 3 includes the bot without a place, Hub, Leaf and Lost, so the reply still
    // counts as whole.
    QTest::addRow("1.10: a bot it cannot place")
        << QByteArray("Hub") << false
        << drawn110({"(No trace info for: Lost)", "Hub", "  `--Leaf"}, "Average hops: 0.5, total bots: 3")
        << QByteArray("+++++++") << QByteArrayList{"Hub", "Leaf<Hub", "?Lost"} << true;
    // One line may list several names, parted by a comma and a space. Two placed and two unplaced
    // bots make up the total of 4.
    QTest::addRow("1.8.4 in German: bots it cannot place")
        << QByteArray("Hub") << false
        << Lines{"(Keine Rueckverfungungs-Information fuer: Far, Away)", "Hub", "  `--Leaf",
                 "Average hops: 0.3, total bots: 4"}
        << QByteArray("++++") << QByteArrayList{"Hub", "Leaf<Hub", "?Far", "?Away"} << true;
    // This reply does not name the bot, so the single row of the tree comes from the name given to
    // expectReply. It ends the reply at once, and the same text a second time is the session's.
    QTest::addRow("no link") << QByteArray("Hub") << false
                             << Lines{"[10:19:32] #tester# bottree", "No bots linked.", "No bots linked."}
                             << QByteArray("++.") << QByteArrayList{"Hub"} << true;
    QTest::addRow("no link, in German") << QByteArray("Hub") << false << Lines{"Keine Bots angebunden.\r"}
                                        << QByteArray("+") << QByteArrayList{"Hub"} << true;
    // The error line ends the reply in place of the hops line: what was read is reported, but not
    // as whole.
    QTest::addRow("only bots it cannot place: tree error")
        << QByteArray("Hub") << false << Lines{Legend, Dashes, "(No trace info for: Lost)", "Hub", "(( tree error ))"}
        << QByteArray("+++++") << QByteArrayList{"Hub", "?Lost"} << false;
    QTest::addRow("deeper than 20: cut short")
        << QByteArray("Hub") << false << tooComplexTree() << QByteArray(25, '+') << chainOf20() << false;
    // Three bots announced and two drawn: the difference alone makes the reply not whole.
    QTest::addRow("total higher than the bots drawn")
        << QByteArray("Hub") << false << drawn110({"Hub", "  `--Leaf"}, "Average hops: 1.0, total bots: 3")
        << QByteArray("++++++") << QByteArrayList{"Hub", "Leaf<Hub"} << false;
    QTest::addRow("a line of no form of the reply amid it stays the session's")
        << QByteArray("Hub") << false
        << drawn110({"Hub", "*** bob joined the party line.", "  `--Leaf"}, "Average hops: 1.0, total bots: 2")
        << QByteArray("+++.+++") << QByteArrayList{"Hub", "Leaf<Hub"} << true;
    // Far has its corner in column 12, which is depth 3, while the row above it is at depth 1, so
    // its parent is unknown. LEAF equals Leaf when case is ignored. Both lines are taken but add
    // no bot, and the reply is not whole although the total of 2 matches the two bots kept.
    QTest::addRow("a row deeper than its place and a name twice are left out")
        << QByteArray("Hub") << false
        << drawn110({"Hub", "  |--Leaf", "  |         `--Far", "  `--LEAF"}, "Average hops: 1.0, total bots: 2")
        << QByteArray("++++++++") << QByteArrayList{"Hub", "Leaf<Hub"} << false;
    // The name starts after the two characters that follow the corner, whatever the second of them
    // is; here it is the byte 1, and the name begins at L.
    QTest::addRow("odd bytes in a name are kept")
        << QByteArray("Hub") << false << drawn110({"Hub", "  `-\x01L\xff\xfe\x7f"}, "Average hops: 1.0, total bots: 2")
        << QByteArray("++++++") << QByteArrayList{"Hub", "L\xff\xfe\x7f<Hub"} << true;
    // Both lines go back to the session and do not spoil the reply: Hub alone matches the total of
    // 1.
    QTest::addRow("a corner without a name is no row")
        << QByteArray("Hub") << false << drawn110({"Hub", "  `--", "  `-"}, "Average hops: 0.0, total bots: 1")
        << QByteArray("+++..++") << QByteArrayList{"Hub"} << true;
    QTest::addRow("1.8.4: a first line with another bot's name is not the reply")
        << QByteArray("Hub") << false << Lines{"Leaf", "  `--Hub"} << QByteArray("..") << QByteArrayList{} << false;
}

void TestBotnetReplies::bottree()
{
    QFETCH(QByteArray, botName);
    QFETCH(bool, withVersions);
    QFETCH(Lines, lines);
    QFETCH(QByteArray, taken);
    QFETCH(QByteArrayList, tree);
    QFETCH(bool, whole);

    BottreeReader reader;
    // A reader takes lines only while it waits for a reply, so it has to be armed before the first
    // line.
    reader.expectReply("tester", botName, withVersions);
    TreeReading reading;
    readTree(reader, lines, reading);

    QCOMPARE(reading.taken, taken);
    QCOMPARE(reading.repliesRead, tree.isEmpty() ? 0 : 1);
    QCOMPARE(describe(reading.tree), tree);
    QCOMPARE(reading.whole, whole);
    // The end of a reply also ends the waiting, even when the tree was cut short.
    QCOMPARE(reader.isWaiting(), tree.isEmpty());
}

void TestBotnetReplies::bottreeGivenUp()
{
    BottreeReader reader;
    // Set before expectReply so that the short limit applies to the wait that starts there.
    reader.setReplyTimeoutMs(20);
    TreeReading reading;
    reader.expectReply("tester", "Hub");
    readTree(reader, {Legend, Dashes, "Hub", "  |--Leaf"}, reading);
    // Runs the event loop until the reader gives up; the reply above has no closing line that
    // could end it.
    QTRY_COMPARE(reading.givenUp, 1);
    QVERIFY(!reader.isWaiting());

    // What the bot sends after that is the session's, and a new reply starts afresh.
    for (const QByteArray& line : Lines{"  `--Other", Dashes, "Average hops: 1.0, total bots: 3"})
        QVERIFY(!reader.takeLine(line));
    reader.expectReply("tester", "Hub");
    // Fed directly, since the handlers from readTree are still connected. Leaf was also in the
    // abandoned reply, so leftovers of it would show in the tree.
    for (const QByteArray& line : Lines{"Hub", "  `--Leaf", "Average hops: 1.0, total bots: 2"})
        QVERIFY(reader.takeLine(line));
    QCOMPARE(reading.repliesRead, 1);
    QCOMPARE(describe(reading.tree), (QByteArrayList{"Hub", "Leaf<Hub"}));
    QVERIFY(reading.whole);
    // Twice the time limit: a timer left running after the complete reply would raise the count to
    // 2.
    QTest::qWait(40);
    QCOMPARE(reading.givenUp, 1);
}

void TestBotnetReplies::bottreeCapacity()
{
    // Thousands of bots below the root, and a line of columns as long as a cut line.
    const int bots = 3000;
    Lines rows{"Hub"};
    // The last of the 2999 children gets the '`' corner, the others '|'; with Hub that makes the
    // 3000 bots of the total.
    for (int i = 1; i < bots; ++i)
        rows.append((i + 1 < bots ? "  |--Bot" : "  `--Bot") + QByteArray::number(i));
    rows.append(QByteArray(4 * 1024, ' '));
    Lines lines = drawn110(rows, "Average hops: 1.0, total bots: " + QByteArray::number(bots));

    BottreeReader reader;
    reader.expectReply("tester", "Hub");
    TreeReading reading;
    readTree(reader, lines, reading);

    // Rows beyond the capacity must still be taken, or they would spill into the session's text;
    // just one line of the reply may be left over.
    QCOMPARE(reading.taken.count('+'), lines.size() - 1);
    QCOMPARE(reading.repliesRead, 1);
    QCOMPARE(reading.tree.bots().size(), BotnetTree::Capacity);
    // The root holds index 0, so the bot at index n is named "Bot" followed by n, and the first
    // ones are those kept.
    QCOMPARE(reading.tree.bots().last().name, "Bot" + QByteArray::number(BotnetTree::Capacity - 1));
    // The announced total is right, but the tree holds fewer bots.
    QVERIFY(!reading.whole);
}

void TestBotnetReplies::bottreeStopped()
{
    BottreeReader reader;
    reader.setReplyTimeoutMs(20);
    TreeReading reading;
    reader.expectReply("tester", "Hub");
    readTree(reader, {Legend, Dashes, "Hub"}, reading);
    // Stopping in the middle of a reply drops it silently: neither signal may follow, not even
    // after the time limit.
    reader.stop();
    QVERIFY(!reader.isWaiting());
    QVERIFY(!reader.takeLine("  `--Leaf"));
    QVERIFY(!reader.takeLine("Average hops: 1.0, total bots: 2"));
    QTest::qWait(40);
    QCOMPARE(reading.givenUp, 0);
    QCOMPARE(reading.repliesRead, 0);
}

void TestBotnetReplies::treeLookup()
{
    BottreeReader reader;
    reader.expectReply("tester", "Hub");
    TreeReading reading;
    readTree(reader,
             drawn110({"Hub", "  |--A", "  |    |--A1", "  |    `--A2", "  `--B"}, "Average hops: 1.6, total bots: 5"),
             reading);
    const BotnetTree& tree = reading.tree;

    // Indexes follow the drawn order, Hub 0, A 1, A1 2, A2 3 and B 4, and the lookup ignores case.
    QCOMPARE(tree.indexOf("a"), 1);
    QCOMPARE(tree.indexOf("Nowhere"), -1);
    // Direct children only: A1 and A2 are missing here although they are below Hub.
    QCOMPARE(tree.childrenOf(0), (QList<int>{tree.indexOf("A"), tree.indexOf("B")}));
    QCOMPARE(tree.childrenOf(tree.indexOf("A")), (QList<int>{tree.indexOf("A1"), tree.indexOf("A2")}));
    QCOMPARE(tree.childrenOf(tree.indexOf("A2")), QList<int>{});
}

void TestBotnetReplies::bots_data()
{
    QTest::addColumn<QByteArray>("botName");
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<QByteArray>("taken");
    // As with the trees, an empty list means that no reply is expected.
    QTest::addColumn<QByteArrayList>("bots");
    QTest::addColumn<bool>("whole");

    const Lines recorded{"*** bob joined the party line.", "[10:19:32] #tester# bots", "Bots: Hub, Leaf", "Total: 2",
                         "[10:19:32] #tester# bottree"};
    QTest::addRow("as recorded, for a master, between other lines")
        << QByteArray("Hub") << recorded << QByteArray(".+++.") << QByteArrayList{"Hub", "Leaf"} << true;
    QTest::addRow("as recorded, telnet mode") << QByteArray("Hub") << withCarriageReturns(recorded)
                                              << QByteArray(".+++.") << QByteArrayList{"Hub", "Leaf"} << true;
    const QByteArrayList many = numberedBots(200);
    const Lines manyListed = botsListed(many);
    // The number of lines depends on how botsListed splits them, so the marks are counted from its
    // result.
    QTest::addRow("a long list over several lines")
        << QByteArray("Hub") << manyListed << QByteArray(manyListed.size(), '+') << many << true;
    // "No bots linked." is a complete reply by itself, so the total after it is no longer taken.
    QTest::addRow("no link") << QByteArray("Hub") << Lines{"No bots linked.", "Total: 1"} << QByteArray("+.")
                             << QByteArrayList{"Hub"} << true;
    QTest::addRow("in French") << QByteArray("Hub") << Lines{"Bots: Hub, Leaf", "au total: 2"} << QByteArray("++")
                               << QByteArrayList{"Hub", "Leaf"} << true;
    QTest::addRow("in Finnish, no link") << QByteArray("Hub") << Lines{"Ei botteja linkitetty."} << QByteArray("+")
                                         << QByteArrayList{"Hub"} << true;
    // The chat line holds a total too, but not at its start, and must not end the list. Names from
    // both "Bots:" lines go into one set.
    QTest::addRow("a line of no form of the reply amid it stays the session's")
        << QByteArray("Hub") << Lines{"Bots: Hub", "<bob> Total: 3", "Bots: Leaf", "Total: 2"} << QByteArray("+.++")
        << QByteArrayList{"Hub", "Leaf"} << true;
    QTest::addRow("total higher than the names") << QByteArray("Hub") << Lines{"Bots: Hub, Leaf", "Total: 3"}
                                                 << QByteArray("++") << QByteArrayList{"Hub", "Leaf"} << false;
    // The set keeps Leaf once, which leaves two names against a total of 3.
    QTest::addRow("a name twice") << QByteArray("Hub") << Lines{"Bots: Hub, Leaf, Leaf", "Total: 3"} << QByteArray("++")
                                  << QByteArrayList{"Hub", "Leaf"} << false;
    QTest::addRow("a total with no number ends nothing")
        << QByteArray("Hub") << Lines{"Bots: Hub, Leaf", "Total: many", "Total: 2x"} << QByteArray("+..")
        << QByteArrayList{} << false;
}

void TestBotnetReplies::bots()
{
    QFETCH(QByteArray, botName);
    QFETCH(Lines, lines);
    QFETCH(QByteArray, taken);
    QFETCH(QByteArrayList, bots);
    QFETCH(bool, whole);

    BotsReader reader;
    reader.expectReply("tester", botName);
    BotsReading reading;
    readBots(reader, lines, reading);

    QCOMPARE(reading.taken, taken);
    QCOMPARE(reading.repliesRead, bots.isEmpty() ? 0 : 1);
    // Compared as sets, so the order of the names is not checked.
    QCOMPARE(reading.bots, QSet<QByteArray>(bots.begin(), bots.end()));
    QCOMPARE(reading.whole, whole);
}

void TestBotnetReplies::botsGivenUp()
{
    BotsReader reader;
    reader.setReplyTimeoutMs(20);
    BotsReading reading;
    reader.expectReply("tester", "Hub");
    readBots(reader, {"[10:19:32] #tester# bots", "Bots: Hub, Leaf"}, reading);
    QTRY_COMPARE(reading.givenUp, 1);
    QVERIFY(!reader.isWaiting());
    // The total would have completed the list, but the reader has stopped waiting and leaves it to
    // the session.
    QVERIFY(!reader.takeLine("Total: 2"));
    QCOMPARE(reading.repliesRead, 0);
}

void TestBotnetReplies::botsCapacity()
{
    const QByteArrayList names = numberedBots(3000);
    const Lines lines = botsListed(names);

    BotsReader reader;
    reader.expectReply("tester", "Hub");
    BotsReading reading;
    readBots(reader, lines, reading);

    // Names past the limit are dropped, but their lines still belong to the reply.
    QCOMPARE(reading.taken, QByteArray(lines.size(), '+'));
    QCOMPARE(reading.bots.size(), BotsReader::Capacity);
    QVERIFY(reading.bots.contains("Hub"));
    QVERIFY(!reading.whole);
}

// Provides main() with a QCoreApplication, whose event loop the timeout tests need, and requires
// no display.
QTEST_GUILESS_MAIN(TestBotnetReplies)
#include "tst_botnetreplies.moc"
