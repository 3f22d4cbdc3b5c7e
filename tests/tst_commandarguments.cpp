/*
 * Checks which kinds of argument (bot, handle, channel) a command expects at a given position, as
 * read from Eggdrop's help texts. One test queries the built-in table, another parses the recorded
 * help file and requires it to equal that table, and the last feeds small snippets to the same
 * parser. A fault in parsing thus shows in the snippets, and a table out of step with its source
 * shows in the comparison.
 */
#include "session/CommandArguments.h"

#include <QFile>
#include <QTest>

// Lets QTest carry this type in a data column and QFETCH read it back. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(ArgumentKinds)

namespace {
// The default-constructed value is the expected answer wherever no kind applies.
constexpr ArgumentKinds None;
constexpr ArgumentKinds Bot = ArgumentKind::Bot;
constexpr ArgumentKinds Handle = ArgumentKind::Handle;
constexpr ArgumentKinds Channel = ArgumentKind::Channel;
} // namespace

class TestCommandArguments : public QObject
{
    Q_OBJECT

private slots:
    void eggdropCommands_data();
    void eggdropCommands();
    void builtInTableIsTheRecordedOne();
    void syntaxLines_data();
    void syntaxLines();
};

void TestCommandArguments::eggdropCommands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("position");
    QTest::addColumn<ArgumentKinds>("kinds");

    // Positions count from 1 after the command word. Both positions of link expect a bot, since
    // its first argument may be either the bot to link or the one that does the linking.
    QTest::addRow("link: the bot to link") << "link" << 2 << Bot;
    QTest::addRow("link: the bot to link, or the one linking it") << "link" << 1 << Bot;
    QTest::addRow("unlink") << "unlink" << 1 << Bot;
    QTest::addRow("relay") << "relay" << 1 << Bot;
    QTest::addRow("trace") << "trace" << 1 << Bot;
    QTest::addRow("who on another bot") << "who" << 1 << Bot;
    QTest::addRow("whois: a nickname that is a handle") << "whois" << 1 << Handle;
    QTest::addRow("note: a handle with its bot") << "note" << 1 << Handle;
    QTest::addRow("boot") << "boot" << 1 << Handle;
    QTest::addRow("su: a user") << "su" << 1 << Handle;
    QTest::addRow("-user") << "-user" << 1 << Handle;
    QTest::addRow("seen, from a module's help") << "seen" << 1 << Handle;
    QTest::addRow("chattr's handle") << "chattr" << 1 << Handle;
    QTest::addRow("chattr's flags") << "chattr" << 2 << None;
    QTest::addRow("chattr's channel") << "chattr" << 3 << Channel;
    // A position past the last argument, position 0 and an unknown command all give None rather
    // than an error.
    QTest::addRow("beyond chattr's arguments") << "chattr" << 4 << None;
    QTest::addRow("the command itself") << "chattr" << 0 << None;
    QTest::addRow("command in capitals") << "CHATTR" << 1 << Handle;
    // One position can accept several kinds, and the result is then their union.
    QTest::addRow("console: a channel or a user") << "console" << 1 << (Channel | Handle);
    QTest::addRow("-host: a handle in the second form") << "-host" << 1 << Handle;
    QTest::addRow("+noteign: a user for masters") << "+noteign" << 1 << Handle;
    QTest::addRow("match: a channel after the flags") << "match" << 2 << Channel;
    QTest::addRow("op: a nickname on IRC") << "op" << 1 << None;
    QTest::addRow("op's channel") << "op" << 2 << Channel;
    QTest::addRow("whom: a party-line channel") << "whom" << 1 << None;
    QTest::addRow("quit takes no such argument") << "quit" << 1 << None;
    QTest::addRow("a command the help does not name") << "8ball" << 1 << None;
}

void TestCommandArguments::eggdropCommands()
{
    QFETCH(QString, command);
    QFETCH(int, position);
    QFETCH(ArgumentKinds, kinds);

    QCOMPARE(CommandArguments::eggdrop().kinds(command, position), kinds);
}

// The program holds the help texts as recorded, and reads a command from each syntax line: the
// recording names 144 commands (some in two forms or two help files).
void TestCommandArguments::builtInTableIsTheRecordedOne()
{
    QFile file(QStringLiteral(PELLIX_SOURCE_DIR "/session/data/eggdrop-help-syntax.txt"));
    // A file that cannot be opened ends the test here, instead of showing up below as a wrong
    // count.
    QVERIFY(file.open(QIODevice::ReadOnly));
    const CommandArguments recorded = CommandArguments::fromHelpSyntax(file.readAll());
    // The count comes first because its failure prints a number, while the comparison after it
    // only says that the tables differ. A new recording needs this number and the built-in table
    // updated together.
    QCOMPARE(recorded.commandCount(), 144);
    QVERIFY(recorded == CommandArguments::eggdrop());
}

void TestCommandArguments::syntaxLines_data()
{
    QTest::addColumn<QByteArray>("help");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("position");
    QTest::addColumn<ArgumentKinds>("kinds");

    QTest::addRow("an argument with spaces counts once")
        << QByteArray("###  %bx%b <account name> <bot>") << "x" << 2 << Bot;
    // The outer bracket from address onwards is one argument, so the positions are handle 1,
    // address 2 and channel 3. The bot and user inside it add neither positions nor kinds.
    QTest::addRow("nested brackets hide their words")
        << QByteArray("###  %b+bot%b <handle> [address [[+]bot port[/[+]user port]]] [channel]") << "+bot" << 3
        << Channel;
    // The access markup takes up no position: user is 1, ignoremask 2 and bot 3.
    QTest::addRow("access markup between the arguments")
        << QByteArray("###  %b+noteign%b%{+m} [user]%{-} <ignoremask> <bot>") << "+noteign" << 3 << Bot;
    QTest::addRow("a doubled percent sign")
        << QByteArray("###  %b+ban%b <hostmask> [%%<XyXdXhXm>] [channel]") << "+ban" << 3 << Channel;
    QTest::addRow("bold around the whole line")
        << QByteArray("### %bchfinger <handle> [fingerprint]%b") << "chfinger" << 1 << Handle;
    // The forms are merged by position: modes gives nothing at position 1, user gives a handle, so
    // the result is Handle.
    QTest::addRow("two forms of a command")
        << QByteArray("###  %bstrip%b [modes]\n###  %bstrip%b <user> [modes]") << "strip" << 1 << Handle;
    QTest::addRow("a nickname is a handle in the core's help")
        << QByteArray("== help/cmds2.help\n###  whois <nickname>") << "whois" << 1 << Handle;
    // A line starting with == names the help file for the lines after it. The later one replaces
    // the earlier, so nickname is no longer read as a handle.
    QTest::addRow("a nickname is someone on IRC in irc.mod's")
        << QByteArray("== help/cmds2.help\n== src/mod/irc.mod/help/irc.help\n###  %bvoice%b <nickname> [channel]")
        << "voice" << 1 << None;
    // Everything above "# ---" is dropped, even a line that looks like valid syntax. If it were
    // kept, the result would be Bot and Channel together.
    QTest::addRow("the header is no help text")
        << QByteArray("# ###  %bx%b <bot>\n###  %bx%b <bot>\n# ---\n###  %bx%b <channel>") << "x" << 1 << Channel;
    QTest::addRow("a prose line is no syntax line")
        << QByteArray("   %bx%b <bot> is linked\n###  %bx%b") << "x" << 1 << None;
}

void TestCommandArguments::syntaxLines()
{
    QFETCH(QByteArray, help);
    QFETCH(QString, command);
    QFETCH(int, position);
    QFETCH(ArgumentKinds, kinds);

    QCOMPARE(CommandArguments::fromHelpSyntax(help).kinds(command, position), kinds);
}

QTEST_GUILESS_MAIN(TestCommandArguments)
#include "tst_commandarguments.moc"
