#include "session/BotCommands.h"
#include "session/FormatCodes.h"
#include "session/HelpCommands.h"
#include "session/InputCompletion.h"

#include <QFile>
#include <QTest>
#include <algorithm>

namespace {
// What a bot's ".help" reply lists, as the recording in tests/data holds it.
QList<QByteArray> recordedHelpLines()
{
    QFile file(QStringLiteral(PELLIX_SOURCE_DIR "/tests/data/eggdrop-help.lines.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> lines = file.readAll().split('\n');
    const qsizetype bodyStart = lines.indexOf("# ---") + 1;
    return lines.mid(bodyStart);
}

QList<QByteArray> sorted(QList<QByteArray> names)
{
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

class TestInputCompletion : public QObject
{
    Q_OBJECT

private slots:
    void presses_data();
    void presses();
    void nicksOfUsers_data();
    void nicksOfUsers();
    void helpLines_data();
    void helpLines();
    void recordedHelpListsTheBuiltInCommands();
    void helpCommandsAreBounded();
};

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

    const QList<QByteArray> commands{"whom", "away", "who", "whois", "quit"};
    const QList<QByteArray> nicks{"bob", "alice", "Albert", "alfred", "J\xc3\xb6rg"};
    const QList<QByteArray> none;

    QTest::addRow("command") << ".wh" << 3 << commands << nicks << "T"
                             << ".who " << 5;
    QTest::addRow("tab tab takes the next command") << ".wh" << 3 << commands << nicks << "TT"
                                                    << ".whois " << 7;
    QTest::addRow("the cycle wraps around") << ".wh" << 3 << commands << nicks << "TTTT"
                                            << ".who " << 5;
    QTest::addRow("shift+tab goes back") << ".wh" << 3 << commands << nicks << "TTB"
                                         << ".who " << 5;
    QTest::addRow("shift+tab first takes the last") << ".wh" << 3 << commands << nicks << "B"
                                                    << ".whom " << 6;
    QTest::addRow("typed case does not matter") << ".WHOI" << 5 << commands << nicks << "T"
                                                << ".whois " << 7;
    QTest::addRow("a dot alone lists every command") << "." << 1 << commands << nicks << "T"
                                                     << ".away " << 6;
    QTest::addRow("command before arguments") << ".wh bob" << 3 << commands << nicks << "T"
                                              << ".who bob" << 5;
    QTest::addRow("a dot word later in the line is no command") << "see .wh" << 7 << commands << none << "T"
                                                                << "see .wh" << 7;
    QTest::addRow("a word without dot is no command") << "wh" << 2 << commands << none << "T"
                                                      << "wh" << 2;
    QTest::addRow("nick at the start of the line") << "al" << 2 << commands << nicks << "T"
                                                   << "Albert: " << 8;
    QTest::addRow("nicks sorted without regard to case") << "al" << 2 << commands << nicks << "TTT"
                                                         << "alice: " << 7;
    QTest::addRow("nick keeps its own case") << "ALB" << 3 << commands << nicks << "T"
                                             << "Albert: " << 8;
    QTest::addRow("nick later in the line") << "hi bo" << 5 << commands << nicks << "T"
                                            << "hi bob " << 7;
    QTest::addRow("nick before more text") << "hi bo there" << 5 << commands << nicks << "T"
                                           << "hi bob there" << 7;
    QTest::addRow("nick at the start before more text") << "bo there" << 2 << commands << nicks << "T"
                                                        << "bob: there" << 5;
    QTest::addRow("nick beyond ASCII") << "j" << 1 << commands << nicks << "T"
                                       << "J\u00f6rg: " << 6;
    QTest::addRow("no candidate leaves the line") << "hi zed" << 6 << commands << nicks << "T"
                                                  << "hi zed" << 6;
    QTest::addRow("no word before the cursor") << "hi " << 3 << commands << nicks << "T"
                                               << "hi " << 3;
    QTest::addRow("a candidate listed twice counts once")
        << "bo" << 2 << commands << QList<QByteArray>{"bob", "bob"} << "TT"
        << "bob: " << 5;
    QTest::addRow("another key ends the cycle") << ".wh" << 3 << commands << nicks << "TRT"
                                                << ".who " << 5;
    QTest::addRow("a moved cursor starts a new cycle") << "hi al" << 5 << commands << nicks << "T<T"
                                                       << "hi Albert " << 10;
}

void TestInputCompletion::presses()
{
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(QList<QByteArray>, commands);
    QFETCH(QList<QByteArray>, nicks);
    QFETCH(QString, presses);
    QFETCH(QString, result);
    QFETCH(int, resultCursor);

    InputCompletion completion;
    InputCompletion::Line line{text, cursor};
    for (const QChar press : presses) {
        if (press == QLatin1Char('R')) {
            completion.reset();
        } else if (press == QLatin1Char('<')) {
            --line.cursor;
        } else {
            const auto direction =
                press == QLatin1Char('T') ? InputCompletion::Direction::Forward : InputCompletion::Direction::Backward;
            const InputCompletion::Line before = line;
            if (!completion.press(line, direction, commands, nicks))
                QVERIFY(line == before);
        }
    }
    QCOMPARE(line.text, result);
    QCOMPARE(line.cursor, resultCursor);
}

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

    QCOMPARE(::nicksOfUsers(keys), nicks);
}

void TestInputCompletion::helpLines_data()
{
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::addColumn<QList<QByteArray>>("commands");

    QTest::addRow("a script's commands") << QList<QByteArray>{"   For all users:\r", "      seen         8ball\r",
                                                              "      +topic\r"}
                                         << QList<QByteArray>{"seen", "8ball", "+topic"};
    QTest::addRow("a list without heading") << QList<QByteArray>{"      seen         8ball"} << QList<QByteArray>{};
    QTest::addRow("other text ends the list")
        << QList<QByteArray>{"   For all users:", "      seen", "<alice> hi", "      8ball"}
        << QList<QByteArray>{"seen"};
    QTest::addRow("module names are no commands")
        << QList<QByteArray>{"   For all users:", "      seen", "'.help <module> module'. Possible modules include:",
                             "   assoc      channels     compress"}
        << QList<QByteArray>{"seen"};
    QTest::addRow("a word that is no command spoils its line")
        << QList<QByteArray>{"   For all users:", "      seen         8b\x01all", "      quote"} << QList<QByteArray>{};
    QTest::addRow("a command listed twice counts once")
        << QList<QByteArray>{"   For ops:", "      seen", "   For owners:", "      seen         8ball"}
        << QList<QByteArray>{"seen", "8ball"};
}

void TestInputCompletion::helpLines()
{
    QFETCH(QList<QByteArray>, lines);
    QFETCH(QList<QByteArray>, commands);

    HelpCommands help;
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
    QVERIFY(lines.size() > 80);
    HelpCommands help;
    for (const QByteArray& line : lines)
        help.takeLine(stripFormatting(line).text);

    QList<QByteArray> builtIn = eggdropCommands();
    QVERIFY(builtIn.removeOne("help"));
    QCOMPARE(sorted(help.commands()), sorted(builtIn));
}

void TestInputCompletion::helpCommandsAreBounded()
{
    HelpCommands help;
    help.takeLine("   For all users:");
    for (int line = 0; line < HelpCommands::Capacity; ++line)
        help.takeLine("      a" + QByteArray::number(line) + " b" + QByteArray::number(line));
    QCOMPARE(int(help.commands().size()), HelpCommands::Capacity);
    QCOMPARE(help.commands().last(), QByteArray("b499"));
}

QTEST_GUILESS_MAIN(TestInputCompletion)
#include "tst_inputcompletion.moc"
