/*
 * Tests Tab completion on a chat line addressed to a bot, and the parsers that collect names to
 * offer from the bot's replies. The completion tests hand candidate lists to InputCompletion
 * through Sources, press keys on a Line and compare the text and the cursor. The parser tests feed
 * reply lines one at a time to HelpCommands, UserRecordHandles and ChannelNames, then compare the
 * names found, the emptied state and the upper bound. The order of those lines matters, because a
 * heading opens a list or table and unrelated text closes it. A slot ending in _data supplies the
 * rows, and its partner runs once per row with fresh objects, so no state passes between rows.
 */
#include "session/BotCommands.h"
#include "session/ChannelNames.h"
#include "session/FormatCodes.h"
#include "session/HelpCommands.h"
#include "session/InputCompletion.h"
#include "session/UserRecordHandles.h"

#include <QFile>
#include <QTest>
#include <algorithm>

namespace {
// What a bot's ".help" reply lists, as the recording in tests/data holds it.
QList<QByteArray> recordedHelpLines()
{
    // The macro has to expand to a string literal, since it is joined to the path at compile time.
    // That makes the test independent of the directory it is started from.
    QFile file(QStringLiteral(PELLIX_SOURCE_DIR "/tests/data/eggdrop-help.lines.txt"));
    // A file that can't be opened gives an empty list, which the caller's size check turns into a
    // failure.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Splitting at the newline leaves a carriage return on a line that has one, and gives an empty
    // last element when the file ends in a newline.
    QList<QByteArray> lines = file.readAll().split('\n');
    // The body starts after the marker line. Without a marker indexOf returns -1, so bodyStart is
    // 0 and the whole file is returned.
    const qsizetype bodyStart = lines.indexOf("# ---") + 1;
    return lines.mid(bodyStart);
}

// A user record's first line as Eggdrop 1.10 shows it (tell_user in src/users.c, HANDLEN 32).
QByteArray recordLine(const QByteArray& handle, const QByteArray& flags)
{
    // leftJustified pads but does not cut, so a handle above 32 characters would push the later
    // columns out from under the heading. With 32 or fewer, the password column starts at offset
    // 33 and the flags at offset 44.
    return handle.leftJustified(32) + " yes      0 " + flags.leftJustified(15) + " 12:55 (partyline)";
}

// The spacing has to agree with recordLine, as the parsers see both as parts of one table.
const QByteArray RecordHeading("HANDLE                           PASS NOTES FLAGS           LAST");

// Takes its list by value and sorts that copy, so two lists can be compared whatever their order.
// Duplicates stay and still make the lists differ.
QList<QByteArray> sorted(QList<QByteArray> names)
{
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

// QTest runs the private slots in the order they are declared, and pairs a slot with its rows by
// the _data suffix. A new test has to be declared here to be found, and its rows need exactly that
// suffix.
class TestInputCompletion : public QObject
{
    Q_OBJECT

private slots:
    void presses_data();
    void presses();
    void argumentPresses_data();
    void argumentPresses();
    void nicksOfUsers_data();
    void nicksOfUsers();
    void helpLines_data();
    void helpLines();
    void recordedHelpListsTheBuiltInCommands();
    void helpCommandsAreBounded();
    void userRecords_data();
    void userRecords();
    void userRecordHandlesAreBounded();
    void channelReplies_data();
    void channelReplies();
    void channelNamesAreBounded();
};

// Each row streams its values in the order of the columns, with matching types. The column names
// are what QFETCH looks up in presses().
void TestInputCompletion::presses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QList<QByteArray>>("commands");
    QTest::addColumn<QList<QByteArray>>("nicks");
    // T is Tab, B is Shift+Tab, R any other key, < the cursor moved one to the left.
    QTest::addColumn<QString>("presses");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("resultCursor");

    // Deliberately out of order: completion offers its matches sorted, so ".wh" goes through who,
    // whois and whom, while the list starts with whom.
    const QList<QByteArray> commands{"whom", "away", "who", "whois", "quit"};
    // Candidates are UTF-8 bytes but the line is a QString, so they are decoded before use. The
    // last nick has five bytes and four characters, and cursors count characters.
    const QList<QByteArray> nicks{"bob", "alice", "Albert", "alfred", "J\xc3\xb6rg"};
    const QList<QByteArray> none;

    // The dot stays, the command is completed and a space is added, so the cursor lands at 1 + 3 +
    // 1 = 5, ready for an argument.
    QTest::addRow("command") << ".wh" << 3 << commands << nicks << "T"
                             << ".who " << 5;
    QTest::addRow("tab tab takes the next command") << ".wh" << 3 << commands << nicks << "TT"
                                                    << ".whois " << 7;
    // Three commands match, so the presses give who, whois, whom and then who again.
    QTest::addRow("the cycle wraps around") << ".wh" << 3 << commands << nicks << "TTTT"
                                            << ".who " << 5;
    QTest::addRow("shift+tab goes back") << ".wh" << 3 << commands << nicks << "TTB"
                                         << ".who " << 5;
    // With no cycle running, going backward enters the list at its end, at whom.
    QTest::addRow("shift+tab first takes the last") << ".wh" << 3 << commands << nicks << "B"
                                                    << ".whom " << 6;
    // The match ignores case, but the text inserted is the candidate's own spelling, replacing
    // what was typed.
    QTest::addRow("typed case does not matter") << ".WHOI" << 5 << commands << nicks << "T"
                                                << ".whois " << 7;
    // An empty word after the dot matches every command. Sorted, they are away, quit, who, whois
    // and whom, so the first press gives away.
    QTest::addRow("a dot alone lists every command") << "." << 1 << commands << nicks << "T"
                                                     << ".away " << 6;
    // The space already behind the word is used instead of adding a second one, and the cursor
    // steps over it to 5.
    QTest::addRow("command before arguments") << ".wh bob" << 3 << commands << nicks << "T"
                                              << ".who bob" << 5;
    // Nicks are left empty here, so that a change could come from nothing but the commands.
    QTest::addRow("a dot word later in the line is no command") << "see .wh" << 7 << commands << none << "T"
                                                                << "see .wh" << 7;
    QTest::addRow("a word without dot is no command") << "wh" << 2 << commands << none << "T"
                                                      << "wh" << 2;
    // At the start of a line a nick is an address and gets a colon and a space. "Albert: " has
    // eight characters.
    QTest::addRow("nick at the start of the line") << "al" << 2 << commands << nicks << "T"
                                                   << "Albert: " << 8;
    // The matches are Albert, alfred and alice, so the third press reaches alice.
    QTest::addRow("nicks sorted without regard to case") << "al" << 2 << commands << nicks << "TTT"
                                                         << "alice: " << 7;
    QTest::addRow("nick keeps its own case") << "ALB" << 3 << commands << nicks << "T"
                                             << "Albert: " << 8;
    // Past the first word a nick is just mentioned, so it is followed by a space without a colon.
    QTest::addRow("nick later in the line") << "hi bo" << 5 << commands << nicks << "T"
                                            << "hi bob " << 7;
    // The word ends at the cursor and " there" is kept. The cursor goes from 5 to 7: one letter
    // added, one existing space stepped over.
    QTest::addRow("nick before more text") << "hi bo there" << 5 << commands << nicks << "T"
                                           << "hi bob there" << 7;
    // The colon goes in before the space that is already there, which puts the cursor at 5, in
    // front of "there".
    QTest::addRow("nick at the start before more text") << "bo there" << 2 << commands << nicks << "T"
                                                        << "bob: there" << 5;
    // Six characters come out: four of the nick, the colon and the space. A cursor counted in
    // bytes would be 7.
    QTest::addRow("nick beyond ASCII") << "j" << 1 << commands << nicks << "T"
                                       << "J\u00f6rg: " << 6;
    QTest::addRow("no candidate leaves the line") << "hi zed" << 6 << commands << nicks << "T"
                                                  << "hi zed" << 6;
    QTest::addRow("no word before the cursor") << "hi " << 3 << commands << nicks << "T"
                                               << "hi " << 3;
    // Were the duplicate kept, the cycle would hold two equal entries. The second press has to
    // find the single one again and leave the text as it was.
    QTest::addRow("a candidate listed twice counts once")
        << "bo" << 2 << commands << QList<QByteArray>{"bob", "bob"} << "TT"
        << "bob: " << 5;
    // After the reset the text is ".who " with no word before the cursor, so the second Tab finds
    // nothing to complete. Had the cycle gone on, it would have become ".whois ".
    QTest::addRow("another key ends the cycle") << ".wh" << 3 << commands << nicks << "TRT"
                                                << ".who " << 5;
    // The first Tab gives "hi Albert " with the cursor at 10. Moved to 9 it stands right behind
    // Albert, so the next Tab completes that word to itself and steps over the space. A continued
    // cycle would have given alfred.
    QTest::addRow("a moved cursor starts a new cycle") << "hi al" << 5 << commands << nicks << "T<T"
                                                       << "hi Albert " << 10;
}

// One InputCompletion takes all the presses of a row, because it remembers the cycle between them,
// and press() edits the line it is given.
void TestInputCompletion::presses()
{
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(QList<QByteArray>, commands);
    QFETCH(QList<QByteArray>, nicks);
    QFETCH(QString, presses);
    QFETCH(QString, result);
    QFETCH(int, resultCursor);

    InputCompletion::Sources sources;
    sources.commands = commands;
    sources.nicks = nicks;
    InputCompletion completion;
    InputCompletion::Line line{text, cursor};
    for (const QChar press : presses) {
        // Keys other than Tab reach completion as a reset, after which the next press starts from
        // the text as it stands.
        if (press == QLatin1Char('R')) {
            completion.reset();
        } else if (press == QLatin1Char('<')) {
            // Completion isn't told of this move, so it has to notice by itself that the cursor is
            // no longer where it left it.
            --line.cursor;
        } else {
            // A letter other than R, < and T ends up here as Shift+Tab, so a mistyped row would go
            // backward without a complaint.
            const auto direction =
                press == QLatin1Char('T') ? InputCompletion::Direction::Forward : InputCompletion::Direction::Backward;
            // press() changes the line in place, so a copy is needed to check that a press
            // returning false has left both text and cursor alone.
            const InputCompletion::Line before = line;
            if (!completion.press(line, direction, sources))
                QVERIFY(line == before);
        }
    }
    QCOMPARE(line.text, result);
    QCOMPARE(line.cursor, resultCursor);
}

// Which names an argument takes depends on the command in front of it and on the argument's
// position. The rows use names with shared beginnings, such as Leaf and Lena, so that a wrong
// source shows in the result.
void TestInputCompletion::argumentPresses_data()
{
    QTest::addColumn<QString>("text");
    // Tab pressed this many times, Shift+Tab when negative; the cursor is at the end of the line.
    QTest::addColumn<int>("presses");
    QTest::addColumn<QString>("result");

    QTest::addRow("a bot to link") << ".link L" << 1 << ".link Leaf ";
    // Lena also begins with L. If nicks were mixed in, the second press would give her name
    // instead of Leaf again.
    QTest::addRow("a bot argument offers no nicks") << ".link L" << 2 << ".link Leaf ";
    QTest::addRow("the second bot of .link") << ".link Hub L" << 1 << ".link Hub Leaf ";
    // Runs of spaces count as one separator when the arguments are counted, and they are kept in
    // the text.
    QTest::addRow("spaces between the arguments") << ".link  Hub   L" << 1 << ".link  Hub   Leaf ";
    QTest::addRow("a bot to relay to") << ".relay h" << 1 << ".relay Hub ";
    // tester comes before tester2 although the source lists them the other way round. A space
    // follows, since the name is an argument and not somebody addressed.
    QTest::addRow("a handle, without colon") << ".whois te" << 1 << ".whois tester ";
    QTest::addRow("the handles cycle") << ".whois te" << 2 << ".whois tester2 ";
    QTest::addRow("the handles wrap around") << ".whois te" << 3 << ".whois tester ";
    QTest::addRow("shift+tab through the handles") << ".whois te" << -1 << ".whois tester2 ";
    // The command is recognised without regard to case and stays as typed, while the handle takes
    // the spelling of its source.
    QTest::addRow("command and handle in capitals") << ".WHOIS TE" << 1 << ".WHOIS tester ";
    // tom is both a handle and a nick. The cycle is tester, tester2, tom, so the fourth press is
    // back at tester; counted twice, tom would still be showing.
    QTest::addRow("a handle and a nick alike count once") << ".whois t" << 4 << ".whois tester ";
    // The channel is the third argument, behind the handle and the flags.
    QTest::addRow("chattr's channel") << ".chattr tester +o #l" << 1 << ".chattr tester +o #lounge ";
    // The space ends the command and no argument has been begun, so Tab does nothing rather than
    // offer every user and channel.
    QTest::addRow("nothing typed is no word") << ".console " << 1 << ".console ";
    // The same argument of .console takes a user or a channel, and what has been typed decides
    // between them, as the next row shows.
    QTest::addRow("a user for .console") << ".console te" << 1 << ".console tester ";
    QTest::addRow("a channel for .console") << ".console #e" << 1 << ".console #eggdrop ";
    // Leaf is offered for .link but not here, so the result has to be the nick.
    QTest::addRow("a nick on IRC falls back to the nicks") << ".op L" << 1 << ".op Lena ";
    QTest::addRow("an unknown command's argument takes a nick") << ".8ball L" << 1 << ".8ball Lena ";
    QTest::addRow("an argument taking nothing named takes a nick") << ".quit L" << 1 << ".quit Lena ";
    // Without the dot the line is ordinary chat, and its second word is completed as a nick.
    QTest::addRow("no dot-command, no bots") << "link L" << 1 << "link Lena ";
}

void TestInputCompletion::argumentPresses()
{
    QFETCH(QString, text);
    QFETCH(int, presses);
    QFETCH(QString, result);

    InputCompletion::Sources sources;
    // .relay, .chattr and .console are missing from this list, yet their arguments are completed.
    // What an argument takes does not depend on which commands are on offer.
    sources.commands = {"link", "whois"};
    sources.nicks = {"Lena", "tom"};
    sources.bots = {"Leaf", "Hub"};
    // Out of order, and with tom in common with the nicks, for the rows on sorting and on
    // duplicates.
    sources.handles = {"tester2", "tester", "tom"};
    sources.channels = {"#lounge", "#eggdrop"};
    InputCompletion completion;
    InputCompletion::Line line{text, int(text.size())};
    // The sign gives the direction and the absolute value the number of presses.
    const auto direction = presses > 0 ? InputCompletion::Direction::Forward : InputCompletion::Direction::Backward;
    for (int press = 0; press < std::abs(presses); ++press)
        completion.press(line, direction, sources);
    QCOMPARE(line.text, result);
    // These rows begin with the cursor at the end of the line, and completion has to leave it at
    // the new end.
    QCOMPARE(line.cursor, int(result.size()));
}

// The nick is the part of a key before the @. Names come out in the order they first appear,
// unsorted, and a key with nothing before the @ adds no empty name.
void TestInputCompletion::nicksOfUsers_data()
{
    QTest::addColumn<QList<QByteArray>>("keys");
    QTest::addColumn<QList<QByteArray>>("nicks");

    QTest::addRow("nick part of each key")
        << QList<QByteArray>{"bob@Hub", "alice@Leaf"} << QList<QByteArray>{"bob", "alice"};
    QTest::addRow("a nick on two bots once")
        << QList<QByteArray>{"bob@Hub", "alice@Hub", "bob@Leaf"} << QList<QByteArray>{"bob", "alice"};
    QTest::addRow("key without bot") << QList<QByteArray>{"bob"} << QList<QByteArray>{"bob"};
    QTest::addRow("key without nick") << QList<QByteArray>{"@Hub"} << QList<QByteArray>{};
}

void TestInputCompletion::nicksOfUsers()
{
    QFETCH(QList<QByteArray>, keys);
    QFETCH(QList<QByteArray>, nicks);

    // The leading :: is needed because this slot has the same name as the free function and would
    // hide it.
    QCOMPARE(::nicksOfUsers(keys), nicks);
}

void TestInputCompletion::helpLines_data()
{
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::addColumn<QList<QByteArray>>("commands");

    // The heading opens the list, and its indented lines then give one command per word. The
    // carriage return at the end must not become part of the last name.
    QTest::addRow("a script's commands") << QList<QByteArray>{"   For all users:\r", "      seen         8ball\r",
                                                              "      +topic\r"}
                                         << QList<QByteArray>{"seen", "8ball", "+topic"};
    // Indented words alone are not enough, otherwise any indented text from the bot would add
    // commands.
    QTest::addRow("a list without heading") << QList<QByteArray>{"      seen         8ball"} << QList<QByteArray>{};
    // The chat line closes the list, so 8ball after it is ignored although it is indented like a
    // command.
    QTest::addRow("other text ends the list")
        << QList<QByteArray>{"   For all users:", "      seen", "<alice> hi", "      8ball"}
        << QList<QByteArray>{"seen"};
    // The module names are laid out in columns much like commands. The sentence above them has to
    // close the list first.
    QTest::addRow("module names are no commands")
        << QList<QByteArray>{"   For all users:", "      seen", "'.help <module> module'. Possible modules include:",
                             "   assoc      channels     compress"}
        << QList<QByteArray>{"seen"};
    // A control byte makes the second word invalid. The whole line is then dropped, seen included,
    // and the list ends there, so quote isn't taken either.
    QTest::addRow("a word that is no command spoils its line")
        << QList<QByteArray>{"   For all users:", "      seen         8b\x01all", "      quote"} << QList<QByteArray>{};
    // A second heading keeps what was collected so far. seen holds its first place and is not
    // added again.
    QTest::addRow("a command listed twice counts once")
        << QList<QByteArray>{"   For ops:", "      seen", "   For owners:", "      seen         8ball"}
        << QList<QByteArray>{"seen", "8ball"};
}

void TestInputCompletion::helpLines()
{
    QFETCH(QList<QByteArray>, lines);
    QFETCH(QList<QByteArray>, commands);

    HelpCommands help;
    // The lines go in one by one and in order, since HelpCommands remembers whether a list is
    // open.
    for (const QByteArray& line : lines)
        help.takeLine(line);
    QCOMPARE(help.commands(), commands);
    help.clear();
    QVERIFY(help.commands().isEmpty());
}

// The built-in list is what a real Eggdrop 1.8.4 lists, read as the session reads it.
void TestInputCompletion::recordedHelpListsTheBuiltInCommands()
{
    const QList<QByteArray> lines = recordedHelpLines();
    // Reports a missing or cut recording here, before the comparison below would show it as a long
    // list of missing commands.
    QVERIFY(lines.size() > 80);
    HelpCommands help;
    for (const QByteArray& line : lines)
        help.takeLine(stripFormatting(line).text);

    // A copy, so taking one entry out leaves the list of eggdropCommands() itself alone.
    QList<QByteArray> builtIn = eggdropCommands();
    // The built-in list has help but the recorded reply doesn't name it among its commands.
    // removeOne returns false if the entry is gone, which fails the test too.
    QVERIFY(builtIn.removeOne("help"));
    // Sorted on both sides, because which commands exist matters here and their order does not.
    QCOMPARE(sorted(help.commands()), sorted(builtIn));
}

// Each line carries two new names, so the loop offers twice as many as may be kept.
void TestInputCompletion::helpCommandsAreBounded()
{
    HelpCommands help;
    help.takeLine("   For all users:");
    for (int line = 0; line < HelpCommands::Capacity; ++line)
        help.takeLine("      a" + QByteArray::number(line) + " b" + QByteArray::number(line));
    QCOMPARE(int(help.commands().size()), HelpCommands::Capacity);
    // The expected name follows from the value of Capacity, so whoever changes that constant has
    // to work out this name again.
    QCOMPARE(help.commands().last(), QByteArray("b499"));
}

// The handle is read from the unindented lines below a HANDLE heading. The rows cover what may
// stand between such lines without ending the table, and what ends it.
void TestInputCompletion::userRecords_data()
{
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::addColumn<QList<QByteArray>>("handles");

    // Belongs to the record above it and is indented, so its channel must not be mistaken for a
    // handle.
    const QByteArray channelLine("                         #eggdrop           o               never");
    QTest::addRow(".whois") << QList<QByteArray>{RecordHeading,          recordLine("tester", "jlmnoptx"),
                                                 "  HOSTS: -telnet!*@*", channelLine,
                                                 "    INFO: hello",      "  COMMENT: the owner"}
                            << QList<QByteArray>{"tester"};
    // The note about skipped matches stands between the heading and the first record and must not
    // close the table, or tester2 would be lost. Handles keep their case and the order of the
    // reply.
    QTest::addRow(".match, several records") << QList<QByteArray>{"*** Matching 'te*':",
                                                                  RecordHeading,
                                                                  "(skipping first 1)",
                                                                  recordLine("tester2", "-"),
                                                                  "  HOSTS: *!t2@*",
                                                                  recordLine("Tess", "p"),
                                                                  "(more than 2 matches; list truncated)",
                                                                  "--- Found 3 matches."}
                                             << QList<QByteArray>{"tester2", "Tess"};
    // The carriage return is added to the heading as well, which has to be recognised with it.
    QTest::addRow("carriage returns") << QList<QByteArray>{RecordHeading + '\r', recordLine("tester", "-") + '\r'}
                                      << QList<QByteArray>{"tester"};
    // PASS starts at offset 10 here and not at 33, so the width of the handle column can't be
    // assumed to be 32. The last column holds a date and a bot instead of a time.
    QTest::addRow("a short handle column")
        << QList<QByteArray>{"HANDLE    PASS NOTES FLAGS     LAST", "bob       no       2 fhp        2024-06-01 (@Hub)"}
        << QList<QByteArray>{"bob"};
    // A line that looks like a record counts for nothing until a heading has been seen.
    QTest::addRow("a record without heading") << QList<QByteArray>{recordLine("tester", "-")} << QList<QByteArray>{};
    // The closing line ends the table, so carol is ignored even though her line is well formed.
    QTest::addRow("the table ends at other text")
        << QList<QByteArray>{RecordHeading, recordLine("bob", "-"), "--- Found 1 match.", recordLine("carol", "-")}
        << QList<QByteArray>{"bob"};
    // The chat text imitates a record. It gives no handle and also closes the table, so carol
    // after it is not taken.
    QTest::addRow("chat after the heading")
        << QList<QByteArray>{RecordHeading, "<alice> tester yes 0 - never (nowhere)", recordLine("carol", "-")}
        << QList<QByteArray>{};
    // The second heading opens a new table without forgetting the first, so bob is met twice and
    // kept once.
    QTest::addRow("a handle named twice counts once")
        << QList<QByteArray>{RecordHeading, recordLine("bob", "-"), RecordHeading, recordLine("bob", "-")}
        << QList<QByteArray>{"bob"};
}

void TestInputCompletion::userRecords()
{
    QFETCH(QList<QByteArray>, lines);
    QFETCH(QList<QByteArray>, handles);

    UserRecordHandles records;
    for (const QByteArray& line : lines)
        records.takeLine(line);
    QCOMPARE(records.handles(), handles);
    records.clear();
    QVERIFY(records.handles().isEmpty());
}

// The loop runs up to and including Capacity, which offers exactly one handle too many, all of
// them different.
void TestInputCompletion::userRecordHandlesAreBounded()
{
    UserRecordHandles records;
    records.takeLine(RecordHeading);
    for (int record = 0; record <= UserRecordHandles::Capacity; ++record)
        records.takeLine(recordLine("user" + QByteArray::number(record), "-"));
    QCOMPARE(int(records.handles().size()), UserRecordHandles::Capacity);
    // Tied to the present Capacity in the same way as the limit itself, so the two change
    // together.
    QCOMPARE(records.handles().last(), QByteArray("user999"));
}

// The lines as Eggdrop 1.10's format strings write them (channels_report and irc_report in the
// channels and irc modules, cmd_console and do_console in src/cmds.c, cmd_chaninfo, cmd_chattr,
// cmd_channel, tell_user in src/users.c).
void TestInputCompletion::channelReplies_data()
{
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::addColumn<QList<QByteArray>>("channels");

    // Valid for ChannelNames only inside a user record table; one row below puts it inside and
    // another behind the end of one.
    const QByteArray channelLine("                         #pellix            o               never");
    // Names may begin with #, &, ! or +. The third is longer than its column, so the colon follows
    // it directly, and the Options line adds nothing.
    QTest::addRow(".status, channels module")
        << QList<QByteArray>{"Loaded module information:",
                             "    #pellix             : (inactive)",
                             "    &local              : (not on channel)",
                             "    #averyveryverylongname: (pending)",
                             "    !ABCDEchan          :   3 members, enforcing \"+tn\" (greet), unique name !ABCDEchan",
                             "    +modeless           :   1 member",
                             "      Options: userbans userexempts userinvites cycle"}
        << QList<QByteArray>{"#pellix", "&local", "#averyveryverylongname", "!ABCDEchan", "+modeless"};
    // The comma at the end of the first line says that the list goes on, which is what lets the
    // indented second line count. The states in brackets are not part of the names.
    QTest::addRow(".status, irc module, wrapped")
        << QList<QByteArray>{"    Channels: #pellix, #eggdrop (trying), +modeless (want ops!),",
                             "              #lounge (pending), &x", "    Account tracking: Enabled"}
        << QList<QByteArray>{"#pellix", "#eggdrop", "+modeless", "#lounge", "&x"};
    // Four wordings announce a console channel, the last one beginning with the name of whoever
    // changed it. The colon after the channel is cut off.
    QTest::addRow(".console and its changes")
        << QList<QByteArray>{"Your console is #pellix: mkcoblxs (msgs, kicks, cmds, bots, misc, "
                             "public, sharing).",
                             "Set your console to #two: mco (msgs, cmds, misc).",
                             "Set console of bob to #three: m (msgs).", "tester set your console to &four: m (msgs)."}
        << QList<QByteArray>{"#pellix", "#two", "#three", "&four"};
    // The star stands where a channel name would, but it has none of the leading characters of
    // one.
    QTest::addRow("a console on no channel")
        << QList<QByteArray>{"Your console is *: mkcoblxs (msgs, kicks, cmds, bots, misc, public, sharing)."}
        << QList<QByteArray>{};
    QTest::addRow(".chaninfo, .chattr, .channel")
        << QList<QByteArray>{"Settings for dynamic channel #pellix:", "Settings for static channel #eggdrop:",
                             "Channel flags for bob on #lounge are now +o.",
                             "Channel #ops, 2 members, mode +tn:", "Desiring channel #away, 0 members, mode :"}
        << QList<QByteArray>{"#pellix", "#eggdrop", "#lounge", "#ops", "#away"};
    // Neither case nor bytes beyond ASCII are changed, so completion can insert the name as the
    // bot wrote it.
    QTest::addRow("carriage returns and a name kept as written")
        << QList<QByteArray>{"Your console is #PeLLix: m (msgs).\r", "    #Caf\xc3\xa9               : (inactive)\r"}
        << QList<QByteArray>{"#PeLLix", "#Caf\xc3\xa9"};
    // The HOSTS and INFO lines hold words starting with # too, but they lack the deep indent and
    // the layout of a channel line.
    QTest::addRow(".whois channel lines")
        << QList<QByteArray>{RecordHeading,
                             recordLine("bob", "hp"),
                             channelLine,
                             "                         #other             -               2024-06-01",
                             "  HOSTS: #not!a@channel, never",
                             "    INFO: #neither here"}
        << QList<QByteArray>{"#pellix", "#other"};
    // The same channel line that counts in the row above is ignored here, as the table has been
    // closed before it.
    QTest::addRow("a record's channel line outside the table")
        << QList<QByteArray>{RecordHeading, recordLine("bob", "hp"), "--- Found 1 match.", channelLine}
        << QList<QByteArray>{};
    // Each line comes close to a real reply and fails on a detail: a speaker or a timestamp in
    // front, a comma inside the name, a list continued without a beginning, or words after the
    // colon that are no known state.
    QTest::addRow("text that only mentions channels")
        << QList<QByteArray>{"<alice> Your console is #fake: m (msgs).",
                             "* alice    #fake2              : (inactive)",
                             "[12:00:01] #tester# +chan #pellix",
                             "[12:00:02] #tester# console #pellix",
                             "*** (Leaf) bob has joined the party line: Channel flags for x on #y are now +o.",
                             "    Channels are fun: #fake3",
                             "              #fake4, #fake5",
                             "Your console is #bad,name: m (msgs).",
                             "    #pellix             : the best channel"}
        << QList<QByteArray>{};
    // The two lines come from different commands, so duplicates are checked across all kinds of
    // reply and not just within one.
    QTest::addRow("a channel named twice counts once")
        << QList<QByteArray>{"Your console is #pellix: m (msgs).", "    #pellix             : (inactive)"}
        << QList<QByteArray>{"#pellix"};
}

void TestInputCompletion::channelReplies()
{
    QFETCH(QList<QByteArray>, lines);
    QFETCH(QList<QByteArray>, channels);

    ChannelNames names;
    for (const QByteArray& line : lines)
        names.takeLine(line);
    QCOMPARE(names.channels(), channels);
    names.clear();
    QVERIFY(names.channels().isEmpty());
}

// Offers one distinct channel more than may be kept, each in a complete console reply, since these
// need no heading before them.
void TestInputCompletion::channelNamesAreBounded()
{
    ChannelNames names;
    for (int channel = 0; channel <= ChannelNames::Capacity; ++channel)
        names.takeLine("Your console is #c" + QByteArray::number(channel) + ": m (msgs).");
    QCOMPARE(int(names.channels().size()), ChannelNames::Capacity);
    QCOMPARE(names.channels().last(), QByteArray("#c499"));
}

// A guiless main creates a QCoreApplication, so the tests run without a display. The moc output is
// included after it because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestInputCompletion)
#include "tst_inputcompletion.moc"
