/*
 * Plays the bot's side of an Eggdrop party line against a PartyLineSession, without a socket, and
 * checks what the session sends, shows and keeps in its model. Harness sorts the session's signals
 * into lists; a test opens the connection, feeds reads by hand and compares the lists. The login
 * is a chain in which each step waits for the bot: name, password, .whom, then the on-connect
 * commands and .bottree. Where a read is cut must not matter, so many tests feed the same text in
 * several shapes. Timers run only while a test waits, so a comparison straight after feed() shows
 * what was done without any delay.
 */
#include "core/BotProfiles.h"
#include "core/SettingsFile.h"
#include "session/OwnLines.h"
#include "session/PartyLineModel.h"
#include "session/PartyLineSession.h"
#include "session/SessionLimits.h"
#include "support/TestSettings.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {
// Held as char, like the bytes it is compared with, so the comparison works whether char is signed
// or not.
constexpr char Iac = char(0xFF);
// The refusals expected for a bot that offers option 5 and option 1: 0xFE is DONT.
const QByteArray DontStatus = QByteArrayLiteral("\xff\xfe\x05");
const QByteArray DontEcho = QByteArrayLiteral("\xff\xfe\x01");

// Telnet commands are three bytes each: IAC, a verb from WILL to DONT, an option.
bool isTelnetReply(const QByteArray& bytes)
{
    // Several commands sent together still count, as the size only has to be a multiple of three.
    // Empty output is no reply, so it would show up among the sent lines.
    if (bytes.isEmpty() || bytes.size() % 3 != 0)
        return false;
    // The verb check matters for text too: the line "\xff\xff\r" is three bytes long and begins
    // with IAC, but its second byte is 255, above DONT at 254, so it counts as a line. quint8
    // keeps these comparisons right where char is signed.
    for (qsizetype i = 0; i < bytes.size(); i += 3)
        if (bytes.at(i) != Iac || quint8(bytes.at(i + 1)) < 251 || quint8(bytes.at(i + 1)) > 254)
            return false;
    return true;
}

// The bytes of a Python bytes literal such as b'a\r\n\xff'.
QByteArray fromPythonBytes(const QByteArray& literal)
{
    // The literal must start with b and a quote. Python may choose either quote sign, so the one
    // found at index 1 decides where the literal ends; what follows the closing quote is ignored.
    QByteArray bytes;
    const char quote = literal.at(1);
    for (qsizetype i = 2; i < literal.size() && literal.at(i) != quote; ++i) {
        char c = literal.at(i);
        // The character after a backslash is taken here, so an escaped quote does not end the
        // loop.
        if (c == '\\') {
            c = literal.at(++i);
            switch (c) {
            case 'n':
                c = '\n';
                break;
            case 'r':
                c = '\r';
                break;
            case 't':
                c = '\t';
                break;
            case 'x':
                // For \xff, i stands on the x: the two digits after it give 255, and i moves to
                // the second digit so that the loop's own step goes past the escape.
                c = char(literal.mid(i + 1, 2).toInt(nullptr, 16));
                i += 2;
                break;
            default:
                break; // \\ \' \"
            }
        }
        bytes.append(c);
    }
    // Reached at the closing quote or at the end of the literal, so a line cut short gives what
    // was decoded; recordedReads() notices that by the size.
    return bytes;
}

// The reads of a recorded Eggdrop login, up to the client's ".quit".
QList<QByteArray> recordedReads(const QString& name)
{
    // PELLIX_SOURCE_DIR has to be a string literal, since it is joined to the path when compiling.
    // It lets the test find its data whatever the working directory is.
    QFile file(QStringLiteral(PELLIX_SOURCE_DIR "/tests/data/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> reads;
    for (const QByteArray& line : file.readAll().split('\n')) {
        // Reading stops here because what the bot says to .quit is no part of the login.
        if (line.contains(" SEND ") && line.contains("'.quit"))
            break;
        const qsizetype recv = line.indexOf(" RECV#");
        if (recv < 0)
            continue;
        // From " RECV#" on, a line holds the read's label, its size and its bytes, as in "RECV#1
        // 12B b'...'": field 1 is the size. Only the size is taken from these fields, because
        // simplified() would alter spaces inside the bytes.
        const QList<QByteArray> fields = line.mid(recv).simplified().split(' ');
        const QByteArray bytes = fromPythonBytes(line.mid(line.indexOf(" b", recv) + 1));
        // The logged size checks the decoding: 12 decoded bytes must stand beside "12B". One
        // mismatch discards the whole recording, and the empty list then fails the check in
        // recordedLogin_data().
        if (fields.at(1) != QByteArray::number(bytes.size()) + 'B')
            return {};
        reads.append(bytes);
    }
    return reads;
}

// The stream cut into reads: every `step` bytes, or at random places when `step` is 0.
QList<QByteArray> cutInto(const QByteArray& stream, int step, quint32 seed)
{
    // A fixed seed gives the same cuts on each run, so a failing row can be repeated.
    QRandomGenerator random(seed);
    QList<QByteArray> reads;
    for (qsizetype at = 0; at < stream.size();) {
        // bounded(40) gives 0 to 39, so a random read has 1 to 40 bytes. It must not be 0, or the
        // loop would not advance. The last read may be shorter, as mid() stops at the end.
        const qsizetype size = step > 0 ? step : 1 + random.bounded(40);
        reads.append(stream.mid(at, size));
        at += size;
    }
    return reads;
}

// A bot whose texts each come in one read.
const QByteArray Greeting("Alpha  (Eggdrop v1.8.4)\r\n\r\nPlease enter your nickname.\r\n");
// Has no offer to echo, so the words alone must be enough for the password step.
const QByteArray PasswordPrompt("\r\nEnter your password.\r\n");
const QByteArray Motd("Connected to Alpha\r\nHave fun.\r\n");
// The line that tells the session it is on the party line: .whom goes out as soon as it arrives,
// without waiting for quiet.
const QByteArray OwnJoin("*** tester joined the party line.\r\n");
// The bot's echo of the command. It belongs to no user, so it must not end up in the list.
const QByteArray WhomEcho("[12:00] #tester# whom \r\n");
// Gives the users bob@Alpha and carol@Beta: the star before carol is no part of her name, and the
// AWAY line marks the user above it. The total ends the reply at once; without it the session
// waits for its time limit.
const QByteArray WhomReply(" bob Alpha host\r\n*carol Beta host\r\n    AWAY: lunch\r\nTotal: 2\r\n");

// A session wired to recorders, with short time limits, for a profile "Hub" of user tester.
class Harness
{
public:
    // The profile is set before anything else, since the login sends its name and password. The
    // recorders are connected here, before a connection opens, so they hold all that the session
    // emits from the first byte on.
    Harness()
    {
        useProfile("tester", "secret123");
        // The waits in the tests are measured against these values: 150 ms is three quiet
        // intervals or line pauses, and 300 or 400 ms outlasts the time limit of the .whom reply
        // as well. Raising one here means raising those waits too.
        session.setQuietIntervalMs(50);
        session.setWhomTimeoutMs(200);
        session.setLinePauseMs(50);
        // A thousand lines a second is more than these tests send, so lines leave unpaced unless a
        // test sets a lower limit.
        session.setSendLimit(1000, 1000);
        // Refusals are kept apart from lines, so that a test can compare the lines sent without
        // regard to when the telnet options were answered.
        QObject::connect(&session, &PartyLineSession::sendBytes,
                         [this](const QByteArray& bytes) { (isTelnetReply(bytes) ? replies : sent).append(bytes); });
        QObject::connect(&session, &PartyLineSession::displayLine,
                         [this](const QByteArray& line, const QList<StyledRun>&) { events.append("D:" + line); });
        // Whether a notice is the program's own is judged by its styled runs and not by its words,
        // since a bot can send the same words.
        QObject::connect(&session, &PartyLineSession::noticeLine,
                         [this](const QByteArray& line, const QList<StyledRun>& runs) {
                             events.append("N:" + line);
                             if (OwnLines::isOwn(runs))
                                 ownNotices.append(line);
                         });
        QObject::connect(&session, &PartyLineSession::beep, [this] { events.append("beep"); });
        QObject::connect(&session, &PartyLineSession::focusInput, [this] { ++focus; });
        QObject::connect(&session, &PartyLineSession::loginFinished, [this] { ++finished; });
    }

    // The profile "Hub", chosen for the connection.
    void useProfile(const QByteArray& userName, const QByteArray& password, const QByteArray& extraSettings = {})
    {
        // extraSettings lands inside the [Hub] section because it follows the last key; each of
        // its settings needs its own line feed. The file has to be written before the profile is
        // read from it.
        settings.writeFile("[Hub]\nIP=127.0.0.1\nPORT=3333\nUSERNAME=" + userName + "\nUSERPASS=" + password + "\n" +
                           extraSettings);
        session.setProfile(settings.sessionProfile("Hub"));
    }

    // The on-connect sentences and away choice of the profile's options.
    void setConnectOptions(const QList<QByteArray>& sentences, bool beAway = false, const QByteArray& reason = {})
    {
        // Changes a copy of the current profile and sets it again, so the name and password stay.
        // A later useProfile() or setProfile() replaces these options, so this call must come
        // last.
        SessionProfile profile = session.profile();
        profile.options.sentences = sentences;
        profile.options.awayOnConnect = beAway;
        profile.options.awayOnConnectReason = reason;
        session.setProfile(profile);
    }

    // Each element is one read. The event loop does not run between them, so no quiet interval or
    // line pause can end within a feed, however many reads it has.
    void feed(const QList<QByteArray>& reads)
    {
        for (const QByteArray& read : reads)
            session.dataArrived(read);
    }

    // A whole login in one read each, then the recorders start empty.
    void logIn(const QByteArray& reply = "*tester Hub telnet@localhost\r\nTotal users: 1\r\n")
    {
        // The default reply lists the user at Hub although the greeting names the bot Alpha. Tests
        // can thus tell an entry of the reply, tester@Hub, from one added by a later join, such as
        // carol@Alpha.
        session.connectionOpened();
        feed({Greeting, PasswordPrompt, OwnJoin, reply});
        // The bot answers the quiet .bottree that ends the login: it has no links.
        if (session.loggedIn())
            feed({"No bots linked.\r\n"});
        // Only these three recorders start again. finished, replies and ownNotices go on across
        // logins, so a test that logs in twice resets what it compares.
        sent.clear();
        events.clear();
        focus = 0;
    }

    // Takes the notice lines out of the common list and drops the two bytes of their mark; their
    // order stays.
    QList<QByteArray> notices() const
    {
        QList<QByteArray> lines;
        for (const QByteArray& event : events)
            if (event.startsWith("N:"))
                lines.append(event.mid(2));
        return lines;
    }

    // Members are built in this order: the session takes the model in its constructor, so the
    // model has to stand before it, and it is destroyed after it.
    TestSettings settings;
    PartyLineModel model;
    PartyLineSession session{model};
    QList<QByteArray> sent;       // lines
    QList<QByteArray> replies;    // telnet refusals
    QList<QByteArray> events;     // "D:" view, "N:" notice pane, "beep", in order
    QList<QByteArray> ownNotices; // notices drawn as the program's own (italics)
    // Counts the requests for input focus. After the login there is one for each arrival, not for
    // each line.
    int focus = 0;
    // Counts completed logins, to show that each connection reports its login once or not at all.
    int finished = 0;
};
} // namespace

// Lets a data column hold the enum: addColumn and QFETCH work through its meta-type.
Q_DECLARE_METATYPE(PartyLineSession::Ending)

class TestPartyLineSession : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order declared and calls a slot ending in _data first, to
    // fill the rows of the test that shares its name. Each test builds its own Harness, and does
    // so anew for each row, so no session state passes from one to the next.
    void recordedLogin_data();
    void recordedLogin();
    void readCountingShapes_data();
    void readCountingShapes();
    void promptsInEveryLanguage_data();
    void promptsInEveryLanguage();
    void promptsWithoutLineFeed();
    void unknownPrompts();
    void loginWithoutPassword_data();
    void loginWithoutPassword();
    void refusedLogin_data();
    void refusedLogin();
    void closedBeforeReply();
    void secretPrompts_data();
    void secretPrompts();
    void partyLineDuringLogin();
    void replyWithoutTotal();
    void reconnectTakesNewBotName();
    void namedHandlesPerConnection();
    void endingAfterLogin_data();
    void endingAfterLogin();

    void routing_data();
    void routing();
    void formatting();
    void receivedText_data();
    void receivedText();
    void characterCutByThePause();
    void wholeLinesAcrossReads();
    void pieceFlushedAfterPause();
    void manyLinesInOneArrival();
    void hostileText();

    void connectCommands_data();
    void connectCommands();
    void pacing();
    void sentLinesEscaped();

    void revengeAfterReconnection_data();
    void revengeAfterReconnection();
    void quickSecondBootTurnsRevengeOff();
};

// Each recording gives 15 rows: as recorded, in one read, eight fixed sizes and five random cuts.
// All rows of a recording expect the same replies, which is the point of the test.
void TestPartyLineSession::recordedLogin_data()
{
    QTest::addColumn<QList<QByteArray>>("reads");
    QTest::addColumn<QByteArray>("telnetReplies");

    const struct
    {
        const char* name;
        QString file;
        QByteArray replies;
    } recordings[] = {
        {"telnet", QStringLiteral("eggdrop-login-telnet.log"), DontStatus + DontEcho},
        {"raw", QStringLiteral("eggdrop-login-raw.log"), DontStatus},
    };
    for (const auto& recording : recordings) {
        const QList<QByteArray> reads = recordedReads(recording.file);
        // An unreadable or wrongly decoded log gives an empty list. Failing here keeps such a log
        // from passing as a test that has nothing to check.
        QVERIFY2(reads.size() >= 5, recording.name);
        const QByteArray stream = reads.join();
        QTest::addRow("%s, as recorded", recording.name) << reads << recording.replies;
        QTest::addRow("%s, one read", recording.name) << QList<QByteArray>{stream} << recording.replies;
        // Sizes 1 and 2 cut each three-byte telnet command, and the small sizes also cut prompts
        // and line ends at many places.
        for (const int step : {1, 2, 3, 5, 7, 13, 64, 100})
            QTest::addRow("%s, %d bytes per read", recording.name, step)
                << cutInto(stream, step, 0) << recording.replies;
        for (const quint32 seed : {1u, 2u, 3u, 4u, 5u})
            QTest::addRow("%s, random reads %u", recording.name, seed) << cutInto(stream, 0, seed) << recording.replies;
    }
}

// However the reads fall, the bot receives the same lines in the same order, once each.
void TestPartyLineSession::recordedLogin()
{
    QFETCH(QList<QByteArray>, reads);
    QFETCH(QByteArray, telnetReplies);

    Harness bot;
    bot.session.connectionOpened();
    // The first step is set by opening the connection, before a byte has arrived.
    QCOMPARE(bot.session.loginStep(), LoginSequence::Step::UserName);
    bot.feed(reads);

    // Compared without waiting, so each step must have recognized its text; a step that fell back
    // to the quiet interval would not have sent its line yet.
    QCOMPARE(bot.sent, (QList<QByteArray>{"tester\r", "secret123\r", ".whom\r", ".echo on\r", ".bottree\r"}));
    // Joined, because the replies may leave in one piece or in several.
    QCOMPARE(bot.replies.join(), telnetReplies);
    QCOMPARE(bot.model.users().keys(), QList<QByteArray>{"tester@Hub"});
    QCOMPARE(bot.model.userCount(), 1);
    QCOMPARE(bot.model.botName(), QByteArray("Hub"));
    QVERIFY(bot.session.loggedIn());
    QCOMPARE(bot.finished, 1);
    QCOMPARE(bot.session.loginStep(), LoginSequence::Step::Done);

    const QList<QByteArray> notices = bot.notices();
    QVERIFY(notices.contains("Please enter your nickname."));
    QVERIFY(
        notices.contains("Hey tester!  My name is Hub and I am running eggdrop v1.8.4, on Linux 6.18.44-fc-v1782."));
    QVERIFY(notices.contains("You have no messages."));
    QVERIFY(notices.contains("*** tester joined the party line."));
    QCOMPARE(notices.last(), QByteArray("Total users: 1"));
    // Formatting codes and carriage returns must be gone from the pane, even where a read ended
    // inside a code.
    for (const QByteArray& line : notices)
        QVERIFY2(!line.contains('\x1b') && !line.contains('\x02') && !line.contains('\r'), line.constData());
}

// sentAfter is cumulative: its entry at each index holds all that was sent since the connection
// opened. Both rows leave it unchanged after the third read, as the welcome text alone must not
// lead to .whom at once.
void TestPartyLineSession::readCountingShapes_data()
{
    QTest::addColumn<QList<QByteArray>>("arrivals");
    QTest::addColumn<QList<QByteArray>>("sentAfter"); // all lines sent once each arrival is handled

    const QByteArray name("tester\r");
    const QByteArray both = name + "secret123\r";
    const QByteArray whom = both + ".whom\r";
    QTest::addRow("join line in the fourth read")
        << QList<QByteArray>{Greeting, PasswordPrompt, Motd, OwnJoin, WhomEcho, WhomReply}
        << QList<QByteArray>{name, both, both, whom, whom, whom + ".echo on\r.bottree\r"};
    // With no join line, .whom can only come from the quiet interval after the fourth read.
    QTest::addRow("no join line") << QList<QByteArray>{Greeting, PasswordPrompt, Motd, "You have no messages.\r\n",
                                                       WhomEcho, WhomReply}
                                  << QList<QByteArray>{name, both, both, whom, whom, whom + ".echo on\r.bottree\r"};
}

// Texts one per read, the shape a login that counts reads relies on: same lines, same order.
void TestPartyLineSession::readCountingShapes()
{
    QFETCH(QList<QByteArray>, arrivals);
    QFETCH(QList<QByteArray>, sentAfter);

    Harness bot;
    bot.session.connectionOpened();
    for (qsizetype i = 0; i < arrivals.size(); ++i) {
        bot.session.dataArrived(arrivals.at(i));
        // Returns as soon as the values match. After the third read they match already, so the
        // fourth arrives before the 50 ms of quiet are over and the session goes on waiting; after
        // the fourth the same line waits the quiet out.
        QTRY_COMPARE(bot.sent.join(), sentAfter.at(i));
    }
    QCOMPARE(bot.model.users().keys(), (QList<QByteArray>{"bob@Alpha", "carol@Beta"}));
    QCOMPARE(bot.model.awayList(), QList<QByteArray>{"carol@Beta"});
    QCOMPARE(bot.model.userCount(), 2);
    QCOMPARE(bot.model.botName(), QByteArray("Alpha"));
    // Six reads, one request: the reads of a login do not each ask for the focus.
    QCOMPARE(bot.focus, 1);
}

// Each bot gives two rows, with and without a line feed after the prompts. An empty shown text
// means that the prompt appears as it was sent; only the Latin-1 prompt differs, as the pane gets
// UTF-8.
void TestPartyLineSession::promptsInEveryLanguage_data()
{
    QTest::addColumn<QByteArray>("nameArrival");
    QTest::addColumn<QByteArray>("passwordArrival");
    QTest::addColumn<QByteArray>("shownPrompt"); // the user-name prompt in the notice pane

    // As the bots send them on a telnet connection (the prompts from their language files).
    const QByteArray banner184(
        "\xff\xfb\x05\r\n\r\nHub  (Eggdrop v1.8.4 (C) 1997 Robey Pointer (C) 2010-2018 Eggheads)\r\n\r\n");
    const QByteArray banner110(
        "\xff\xfb\x05\r\n\r\nHub  (Eggdrop v1.10.0 (C) 1997 Robey Pointer (C) 1999-2024 Eggheads "
        "Development Team)\r\n\r\n");
    // The offer to echo, IAC WILL 1, stands between the prompt and its line end, so the prompt's
    // line has telnet bytes at its end.
    const auto password = [](const QByteArray& prompt) { return "\n" + prompt + "\xff\xfb\x01\r\n"; };
    const struct
    {
        const char* name;
        QByteArray banner;
        QByteArray namePrompt;
        QByteArray passwordPrompt;
        QByteArray shown;
    } bots[] = {
        {"1.8.4, English", banner184, "Please enter your nickname.", "Enter your password.", {}},
        {"1.10, English", banner110, "Please enter your handle.", "Enter your password.", {}},
        {"1.10, French", banner110, "Entrez votre surnom.", "Entrez votre mot de passe.", {}},
        {"1.10, German (a colon at the end)",
         banner110,
         "Bitte gib Deinen Nickname ein:",
         "Gib Dein Passwort ein.",
         {}},
        {"1.10, Danish", banner110, "Skriv venligst dit nick.", "Skriv dit password.", {}},
        {"1.10, Finnish (UTF-8)",
         banner110,
         "Sy\xc3\xb6t\xc3\xa4 t\xc3\xa4h\xc3\xa4n sinun nickkisi.",
         "Sy\xc3\xb6t\xc3\xa4 salasana.",
         {}},
        {"1.8.4, Finnish (Latin-1)", banner184, "Sy\xf6t\xe4 t\xe4h\xe4n sinun nickkisi.", "Sy\xf6t\xe4 salasana.",
         "Sy\xc3\xb6t\xc3\xa4 t\xc3\xa4h\xc3\xa4n sinun nickkisi."},
        {"1.10, Italian", banner110, "Scrivi il tuo soprannome.", "Inserisci la tua password.", {}},
        {"1.10, Portuguese (one space after the name)",
         "\xff\xfb\x05\r\n\r\nHub (Eggdrop v1.10.0 (C) 1997 Robey Pointer)\r\n\r\n",
         "Por favor introduza o seu nick.",
         "Insere a tua password.",
         {}},
        // Words no language file holds: the banner's layout and the offer to echo lead.
        {"unknown words", banner110, "Wer bist du?", "Und weiter?", {}},
    };
    for (const auto& bot : bots) {
        QTest::addRow("%s", bot.name) << bot.banner + bot.namePrompt + "\r\n"
                                      << password(bot.passwordPrompt)
                                      << (bot.shown.isEmpty() ? bot.namePrompt : bot.shown);
        // chopped(2) removes the final carriage return and line feed, so the read ends with the
        // offer to echo. The line end put in front closes the user-name prompt, which was left
        // open by the first read.
        QTest::addRow("%s, prompts without line feed", bot.name)
            << bot.banner + bot.namePrompt << "\r\n" + password(bot.passwordPrompt).chopped(2)
            << (bot.shown.isEmpty() ? bot.namePrompt : bot.shown);
    }
}

// Each step answers as soon as its prompt arrives, in every language and both versions, with no
// wait for the bot to go quiet.
void TestPartyLineSession::promptsInEveryLanguage()
{
    QFETCH(QByteArray, nameArrival);
    QFETCH(QByteArray, passwordArrival);
    QFETCH(QByteArray, shownPrompt);

    Harness bot;
    // A minute of quiet cannot pass in this test, so a prompt that is not recognized makes the
    // next comparison fail at once instead of being answered late.
    bot.session.setQuietIntervalMs(60000);
    bot.session.connectionOpened();
    bot.feed({nameArrival});
    QCOMPARE(bot.sent, QList<QByteArray>{"tester\r"});
    bot.feed({passwordArrival});
    QCOMPARE(bot.sent, (QList<QByteArray>{"tester\r", "secret123\r"}));
    // The bot withdraws its offer to echo (IAC WONT 1) before the welcome; the join line behind it
    // must still be found.
    bot.feed({"\r\n\xff\xfc\x01\n\r\nConnected to Hub\r\n" + OwnJoin});
    QCOMPARE(bot.sent, (QList<QByteArray>{"tester\r", "secret123\r", ".whom\r"}));
    QTRY_VERIFY(bot.notices().contains(shownPrompt));
    QCOMPARE(bot.model.botName(), QByteArray("Hub"));
}

void TestPartyLineSession::promptsWithoutLineFeed()
{
    Harness bot;
    bot.session.connectionOpened();
    bot.feed({"\r\n\r\nHub  (Eggdrop)\r\nPlease enter your nickname."});
    QCOMPARE(bot.sent, QList<QByteArray>{"tester\r"});
    // The prompt is cut inside "password". It has to be matched against the line gathered so far,
    // not against a single read.
    bot.feed({"\r\n", "\nEnter your pass", "word:"});
    QCOMPARE(bot.sent, (QList<QByteArray>{"tester\r", "secret123\r"}));
    // Completes a line that was answered already: the password must not go out twice, and the
    // notices below show the prompt once.
    bot.feed({"\r\n"});
    QCOMPARE(bot.sent, (QList<QByteArray>{"tester\r", "secret123\r"}));
    QCOMPARE(bot.model.botName(), QByteArray("Hub"));
    QCOMPARE(bot.notices(),
             (QList<QByteArray>{"Hub  (Eggdrop)", "Please enter your nickname.", "Enter your password:"}));

    // A prompt answered while its line was incomplete is not read again by the next step.
    Harness other;
    // The line below holds the words of both prompts. It answers the name step only, and the
    // password waits for a prompt of its own.
    other.session.connectionOpened();
    other.feed({"Nickname (the one of your password):"});
    other.feed({"\r\n"});
    QCOMPARE(other.sent, QList<QByteArray>{"tester\r"});
    other.feed({"Password:\r\n"});
    QCOMPARE(other.sent, (QList<QByteArray>{"tester\r", "secret123\r"}));
}

// Without the known prompts each step answers the bot's text once the bot is quiet.
void TestPartyLineSession::unknownPrompts()
{
    Harness bot;
    bot.session.connectionOpened();
    // Blanks and line ends are no text to answer, so the quiet interval may pass without a name
    // being sent.
    bot.feed({"\r\n", "  \r\n"});
    // wait() returns false when no signal comes within 150 ms, three times the quiet interval.
    QVERIFY(!QSignalSpy(&bot.session, &PartyLineSession::sendBytes).wait(150));
    QVERIFY(bot.sent.isEmpty());

    // The last piece has no line feed and is still answered after the quiet. The first word of the
    // greeting becomes the bot's name.
    bot.feed({"MyBot says hello\r\nLogin:"});
    QTRY_COMPARE(bot.sent, QList<QByteArray>{"tester\r"});
    bot.feed({"Pass:"});
    QTRY_COMPARE(bot.sent, (QList<QByteArray>{"tester\r", "secret123\r"}));
    bot.feed({"\r\nWelcome\r\n"});
    QTRY_COMPARE(bot.sent.size(), 3);
    QCOMPARE(bot.sent.last(), QByteArray(".whom\r"));
    // The reply needs no quiet interval: its total ends it, so the last two lines are compared
    // without waiting.
    bot.feed({" bob MyBot host\r\nTotal: 1\r\n"});
    QCOMPARE(bot.sent.mid(3), (QList<QByteArray>{".echo on\r", ".bottree\r"}));
    QCOMPARE(bot.model.botName(), QByteArray("MyBot"));
    QCOMPARE(bot.model.users().keys(), QList<QByteArray>{"bob@MyBot"});
}

// In both rows the last read holds the join line and the reply to .whom. The session has to change
// steps in the middle of a read and take the rest of it as the reply.
void TestPartyLineSession::loginWithoutPassword_data()
{
    QTest::addColumn<QList<QByteArray>>("reads");
    const QByteArray byFingerprint("Used your fingerprint for automatic authentication.\n\n");
    QTest::addRow("fingerprint, as Eggdrop sends it")
        << QList<QByteArray>{Greeting, byFingerprint + Motd, OwnJoin + WhomEcho + WhomReply};
    QTest::addRow("fingerprint before its line feed") << QList<QByteArray>{
        Greeting, "Used your fingerprint for automatic authentication.", "\n\n" + Motd, OwnJoin + WhomEcho + WhomReply};
}

// A bot that logs the user in by a client certificate asks no password: none is ever sent,
// however long the bot stays quiet, and the login goes on at the join line.
void TestPartyLineSession::loginWithoutPassword()
{
    QFETCH(QList<QByteArray>, reads);

    Harness bot;
    bot.session.connectionOpened();
    // Each read is followed by more than the quiet interval, after which a step answers.
    for (const QByteArray& read : reads) {
        bot.session.dataArrived(read);
        // 120 ms is more than two quiet intervals, enough for a password step that waits for quiet
        // to send its line. That it sends none is what the comparison below checks.
        QTest::qWait(120);
    }
    QCOMPARE(bot.sent, (QList<QByteArray>{"tester\r", ".whom\r", ".echo on\r", ".bottree\r"}));
    QCOMPARE(bot.model.users().keys(), (QList<QByteArray>{"bob@Alpha", "carol@Beta"}));
    QCOMPARE(bot.finished, 1);
}

// sent lists what had gone out when the bot closed: two lines where the password was refused, one
// where the handle was. Each refusal has to be told from a plain close, since the ending depends
// on it.
void TestPartyLineSession::refusedLogin_data()
{
    QTest::addColumn<QList<QByteArray>>("arrivals");
    QTest::addColumn<QList<QByteArray>>("sent");
    QTest::addColumn<QByteArray>("lastNotice");
    QTest::addColumn<PartyLineSession::Ending>("ending");
    using Ending = PartyLineSession::Ending;

    const QByteArray nickname("\xff\xfb\x05\r\n\r\nHub  (Eggdrop v1.8.4)\r\n\r\nPlease enter your nickname.\r\n");
    QTest::addRow("wrong password") << QList<QByteArray>{nickname, "\nEnter your password.\xff\xfb\x01\r\n",
                                                         "\xff\xfc\x01\nNegative on that, Houston.\r\n"}
                                    << QList<QByteArray>{"tester\r", "secret123\r"}
                                    << QByteArray("Negative on that, Houston.") << Ending::LoginRefused;
    // The refusal comes as Latin-1, where \xe9 is "é". It must be recognized in that form and
    // shown as UTF-8.
    QTest::addRow("wrong password, French of 1.8.4")
        << QList<QByteArray>{nickname, "\nEntrez votre mot de passe.\xff\xfb\x01\r\n",
                             "\xff\xfc\x01\nN\xe9gatif, Houston.\r\n"}
        << QList<QByteArray>{"tester\r", "secret123\r"} << QByteArray("N\xc3\xa9gatif, Houston.")
        << Ending::LoginRefused;
    QTest::addRow("wrong password, German")
        << QList<QByteArray>{nickname, "\nGib Dein Passwort ein.\xff\xfb\x01\r\n",
                             "\xff\xfc\x01\nNegativ, Houston.\r\n"}
        << QList<QByteArray>{"tester\r", "secret123\r"} << QByteArray("Negativ, Houston.") << Ending::LoginRefused;
    QTest::addRow("unknown handle") << QList<QByteArray>{nickname, "You don't have access.\r\n"}
                                    << QList<QByteArray>{"tester\r"} << QByteArray("You don't have access.")
                                    << Ending::LoginRefused;
    // The bot closes without giving a reason, so no refusal may be reported, although the login
    // did not finish.
    QTest::addRow("closed at the nickname prompt") << QList<QByteArray>{nickname} << QList<QByteArray>{"tester\r"}
                                                   << QByteArray("Please enter your nickname.") << Ending::Unexplained;
}

// The bot's words are shown, and nothing is sent after the bot closed.
void TestPartyLineSession::refusedLogin()
{
    QFETCH(QList<QByteArray>, arrivals);
    QFETCH(QList<QByteArray>, sent);
    QFETCH(QByteArray, lastNotice);
    QFETCH(PartyLineSession::Ending, ending);

    Harness bot;
    bot.session.connectionOpened();
    bot.feed(arrivals);
    bot.session.connectionClosed();
    QCOMPARE(bot.notices().last(), lastNotice);
    // What the window needs to know whether to reconnect.
    QCOMPARE(bot.session.ending(), ending);

    // 300 ms outlasts both the quiet interval and the time limit of the reply, so a timer still
    // running after the close would show itself by sending a line.
    QSignalSpy sends(&bot.session, &PartyLineSession::sendBytes);
    QVERIFY(!sends.wait(300));
    QCOMPARE(bot.sent, sent);
    QVERIFY(!bot.session.loggedIn());
    QCOMPARE(bot.finished, 0);
}

void TestPartyLineSession::secretPrompts_data()
{
    QTest::addColumn<QList<QByteArray>>("arrivals"); // after the login; "end" is the user's Escape
    QTest::addColumn<QList<bool>>("changes");
    // This prompt has one 0xFF more than a telnet command needs: FF FF FB 01. The session has to
    // take it for an offer to echo all the same, and neither the extra byte nor the command may
    // reach the pane.
    const QByteArray su("Enter password for tester2\xff\xff\xfb\x01\r\n");
    const QByteArray relay("\r\nEnter your password.\xff\xfb\x01\r\n");
    const QByteArray wont("\xff\xfc\x01\n");
    QTest::addRow(".su, answered") << QList<QByteArray>{su, wont + "\r\nConnected to Hub\r\n"}
                                   << QList<bool>{true, false};
    QTest::addRow(".relay, answered") << QList<QByteArray>{relay, wont} << QList<bool>{true, false};
    // No change is expected: the state is told after the whole arrival, and it ends as it began.
    QTest::addRow("offer and withdrawal in one read") << QList<QByteArray>{su + wont} << QList<bool>{};
    // A second offer while the secret is already asked for changes nothing, so it is not told
    // again.
    QTest::addRow("offer repeated") << QList<QByteArray>{su, su} << QList<bool>{true};
    QTest::addRow("given up, offered again") << QList<QByteArray>{su, "end", su} << QList<bool>{true, false, true};
    // The user's Escape has already told the end, so the bot's withdrawal adds no second false.
    QTest::addRow("given up, withdrawn") << QList<QByteArray>{su, "end", wont} << QList<bool>{true, false};
    QTest::addRow("prompt without the offer") << QList<QByteArray>{"Enter password for tester2\r\n"} << QList<bool>{};
}

// After the login each offer to echo asks for a secret, until the bot withdraws it or the user
// gives it up; the login's own offer asks for nothing.
void TestPartyLineSession::secretPrompts()
{
    QFETCH(QList<QByteArray>, arrivals);
    QFETCH(QList<bool>, changes);

    Harness bot;
    // Watches from before the connection, so that a signal caused by the login's own password
    // prompt would be counted.
    QSignalSpy spy(&bot.session, &PartyLineSession::secretInputChanged);
    bot.session.connectionOpened();
    bot.feed({Greeting, "\r\nEnter your password.\xff\xfb\x01\r\n", "\xff\xfc\x01\n" + OwnJoin, WhomReply});
    QVERIFY(bot.session.loggedIn());
    QCOMPARE(spy.count(), 0);
    for (const QByteArray& arrival : arrivals) {
        if (arrival == "end")
            bot.session.endSecretInput();
        else
            bot.session.dataArrived(arrival);
    }
    QList<bool> seen;
    for (const QList<QVariant>& signal : spy)
        seen.append(signal.at(0).toBool());
    QCOMPARE(seen, changes);
    // "\xc3\xbf" is "ÿ" in UTF-8, the form a leaked 0xFF would take once the line was converted.
    for (const QByteArray& notice : bot.notices())
        QVERIFY2(!notice.contains('\xff') && !notice.contains('\xfb') && !notice.contains("\xc3\xbf"),
                 notice.constData());

    // A connection that closes while a secret is asked for must end the asking. The row "offer
    // repeated" thus counts two signals, true and the one of the close; a row that ends in false
    // adds none.
    const bool secret = !changes.isEmpty() && changes.last();
    bot.session.connectionClosed();
    QCOMPARE(spy.count(), changes.size() + (secret ? 1 : 0));
}

// Notices before the reply are only shown (the reply lists who is there); chat that comes once
// the user is on the party line goes to the view.
void TestPartyLineSession::partyLineDuringLogin()
{
    Harness bot;
    bot.session.connectionOpened();
    bot.feed({Greeting, PasswordPrompt, "*** alice joined the party line.\r\n", OwnJoin});
    bot.events.clear();
    // One read with the echo, a chat line, a join and the reply. The reply replaces what came
    // before it, so neither alice nor dan is in the list afterwards.
    bot.feed({WhomEcho + "<alice> hi\r\n*** dan joined the party line.\r\n" + WhomReply});

    QCOMPARE(bot.model.users().keys(), (QList<QByteArray>{"bob@Alpha", "carol@Beta"}));
    // Lines for the view keep their carriage return, while lines for the notice pane lose it.
    // Expected values in the other tests follow the same rule.
    QCOMPARE(bot.events,
             (QList<QByteArray>{"N:[12:00] #tester# whom ", "D:<alice> hi\r", "N:*** dan joined the party line.",
                                "N: bob Alpha host", "N:*carol Beta host", "N:    AWAY: lunch", "N:Total: 2"}));
}

// The reply has begun but has no total. Without the close, its time limit of 200 ms would finish
// the login and send "hello", so the wait of 400 ms goes well past it.
void TestPartyLineSession::closedBeforeReply()
{
    Harness bot;
    bot.setConnectOptions({"hello"});
    bot.session.connectionOpened();
    bot.feed({Greeting, PasswordPrompt, OwnJoin, " bob Alpha host\r\n"});
    bot.session.connectionClosed();
    QSignalSpy sends(&bot.session, &PartyLineSession::sendBytes);
    QVERIFY(!sends.wait(400));
    QCOMPARE(bot.sent, (QList<QByteArray>{"tester\r", "secret123\r", ".whom\r"}));
    QCOMPARE(bot.finished, 0);
}

void TestPartyLineSession::replyWithoutTotal()
{
    Harness bot;
    bot.session.connectionOpened();
    bot.feed({Greeting, PasswordPrompt, OwnJoin, " bob Alpha host\r\n"});
    // With no total, the login finishes when the time limit of the reply runs out, hence the wait.
    // The user count then comes from the users listed.
    QTRY_COMPARE(bot.finished, 1);
    QCOMPARE(bot.sent.mid(3), (QList<QByteArray>{".echo on\r", ".bottree\r"}));
    QCOMPARE(bot.model.users().keys(), QList<QByteArray>{"bob@Alpha"});
    QCOMPARE(bot.model.userCount(), 1);
    QVERIFY(bot.session.loggedIn());

    // The line names no bot, so carol is placed on the bot of this connection: carol@Alpha.
    bot.feed({"*** carol joined the party line.\r\n"});
    QCOMPARE(bot.model.users().keys(), (QList<QByteArray>{"bob@Alpha", "carol@Alpha"}));
}

void TestPartyLineSession::reconnectTakesNewBotName()
{
    Harness bot;
    bot.logIn();
    // The greeting names the bot. The reply fed by logIn() speaks of Hub and does not change it.
    QCOMPARE(bot.model.botName(), QByteArray("Alpha"));
    bot.session.connectionClosed();
    bot.model.users().clear();

    bot.session.connectionOpened();
    // A total of 0 ends an empty list, which still completes the login.
    bot.feed({"Leaf  (Eggdrop)\r\nPlease enter your nickname.\r\n", PasswordPrompt, OwnJoin, "Total: 0\r\n"});
    QCOMPARE(bot.model.botName(), QByteArray("Leaf"));
    QVERIFY(bot.session.loggedIn());
}

// The handles of a .whois reply, its heading in bold, stay until the next connection.
void TestPartyLineSession::namedHandlesPerConnection()
{
    Harness bot;
    bot.logIn();
    bot.session.dataArrived("\x02HANDLE\x02                           PASS NOTES FLAGS           LAST\r\n"
                            "bob                              yes      0 hp              never (nowhere)\r\n"
                            "  HOSTS: *!bob@*\r\n");
    // Only the line that starts with a handle counts: neither the heading nor the indented HOSTS
    // line adds one.
    QCOMPARE(bot.session.namedHandles(), QList<QByteArray>{"bob"});
    bot.session.connectionClosed();

    bot.session.connectionOpened();
    QVERIFY(bot.session.namedHandles().isEmpty());
}

// Only a boot of this user gives an ending of its own here. Lines that merely resemble one, such
// as the boot of another user, must leave it Unexplained.
void TestPartyLineSession::endingAfterLogin_data()
{
    QTest::addColumn<QByteArray>("arrival");
    QTest::addColumn<PartyLineSession::Ending>("ending");
    using Ending = PartyLineSession::Ending;

    // Feeds an empty read, which must be harmless.
    QTest::addRow("nothing said") << QByteArray() << Ending::Unexplained;
    QTest::addRow("booted") << QByteArray("-=- poof -=-\r\nYou've been booted from the bot by alice.\r\n")
                            << Ending::Booted;
    QTest::addRow("booted with a reason")
        << QByteArray("You've been booted from the bot by alice: enough.\r\n") << Ending::Booted;
    QTest::addRow("another user booted") << QByteArray("*** alice booted bob from the party line.\r\n")
                                         << Ending::Unexplained;
    QTest::addRow("flood") << QByteArray("*** FLOOD: Goodbye.\r\n") << Ending::Unexplained;
    // The refusals count only while the login runs.
    QTest::addRow("refusal as chat") << QByteArray("<alice> Negative on that, Houston.\r\n") << Ending::Unexplained;
    QTest::addRow("refusal as notice") << QByteArray("You don't have access.\r\n") << Ending::Unexplained;
}

void TestPartyLineSession::endingAfterLogin()
{
    QFETCH(QByteArray, arrival);
    QFETCH(PartyLineSession::Ending, ending);

    Harness bot;
    bot.logIn();
    bot.feed({arrival});
    // The ending is known as soon as the line arrives, and the close below must not overwrite it.
    QCOMPARE(bot.session.ending(), ending);
    bot.session.connectionClosed();
    QCOMPARE(bot.session.ending(), ending);
    // Each connection starts without an ending.
    bot.session.connectionOpened();
    QCOMPARE(bot.session.ending(), PartyLineSession::Ending::Unexplained);
}

// Each row gives the exact events in order. Chat goes to the view, most of the bot's own output to
// the notice pane, and a bell is an event before its line.
void TestPartyLineSession::routing_data()
{
    QTest::addColumn<QByteArray>("arrival");
    QTest::addColumn<QList<QByteArray>>("events");

    // bob@Alpha is ignored.
    QTest::addRow("chat") << QByteArray("<alice> hi\r\n") << QList<QByteArray>{"D:<alice> hi\r"};
    QTest::addRow("ignored chat dropped") << QByteArray("<bob> hi\r\n") << QList<QByteArray>{};
    // A name without a bot means the bot of this connection, so <bob> is bob@Alpha and ignored,
    // while bob@Leaf is somebody else.
    QTest::addRow("same nick of another bot")
        << QByteArray("<bob@Leaf> hi\r\n") << QList<QByteArray>{"D:<bob@Leaf> hi\r"};
    QTest::addRow("ignored user's action") << QByteArray("* bob waves\r\n") << QList<QByteArray>{"D:* bob waves\r"};
    // Without the space this is not taken for chat by bob, so the ignore list does not apply and
    // the line is shown.
    QTest::addRow("no space after the nick") << QByteArray("<bob>hi\r\n") << QList<QByteArray>{"D:<bob>hi\r"};
    QTest::addRow("dash line") << QByteArray("-x\r\n") << QList<QByteArray>{"D:-x\r"};
    QTest::addRow("poof") << QByteArray("-=- poof -=-\r\n") << QList<QByteArray>{"N:-=- poof -=-"};
    QTest::addRow("dashes") << QByteArray("------\r\n") << QList<QByteArray>{"N:------"};
    // The key line of this tree starts with a dash, as "-x" above does, but belongs in the notice
    // pane together with the rest of the tree.
    QTest::addRow("bottree of 1.10") << QByteArray("[10:19:32] #tester# bottree\r\n"
                                                   "- Link    = Encrypted link    + Userfile Sharing\r\n"
                                                   "------------------------------------------------\r\n"
                                                   "Hub\r\n"
                                                   "  `--Leaf\r\n"
                                                   "------------------------------------------------\r\n")
                                     << QList<QByteArray>{"N:[10:19:32] #tester# bottree",
                                                          "N:- Link    = Encrypted link    + Userfile Sharing",
                                                          "N:------------------------------------------------",
                                                          "N:Hub",
                                                          "N:  `--Leaf",
                                                          "N:------------------------------------------------"};
    QTest::addRow("star without space") << QByteArray("*waves\r\n") << QList<QByteArray>{"N:*waves"};
    QTest::addRow("chat line never joins")
        << QByteArray("<x> bob joined y\r\n") << QList<QByteArray>{"D:<x> bob joined y\r"};
    QTest::addRow("empty lines show nothing") << QByteArray("\n\r\n\n") << QList<QByteArray>{};
    QTest::addRow("line without carriage return") << QByteArray("a\nb\r\n") << QList<QByteArray>{"N:a", "N:b"};
    QTest::addRow("note with a bell") << QByteArray("\aNote [alice]: hi\r\n")
                                      << QList<QByteArray>{"beep", "N:Note [alice]: hi"};
    QTest::addRow("bells ring once a line")
        << QByteArray("\a\a<alice> \ahi\r\n") << QList<QByteArray>{"beep", "D:<alice> hi\r"};
    QTest::addRow("ignored chat does not ring") << QByteArray("<bob> \ahi\r\n") << QList<QByteArray>{};
    // The three command bytes are cut out and the text on both sides closes up. The answer to the
    // command goes to the recorder for replies, so it is no event here.
    QTest::addRow("telnet command amid text")
        << QByteArray("<alice> h\xff\xfb\x03i\r\n") << QList<QByteArray>{"D:<alice> hi\r"};
    // 0xFF is no UTF-8: the line reads as Windows-1252, where it is "ÿ".
    QTest::addRow("doubled 0xFF is one byte")
        << QByteArray("<alice> \xff\xff!\r\n") << QList<QByteArray>{"D:<alice> \xc3\xbf!\r"};
    // The size is given because the array would otherwise end at the NUL.
    QTest::addRow("NUL dropped") << QByteArray("a\0b\r\n", 5) << QList<QByteArray>{"N:ab"};
}

void TestPartyLineSession::routing()
{
    QFETCH(QByteArray, arrival);
    QFETCH(QList<QByteArray>, events);

    Harness bot;
    bot.logIn();
    // Set after the login, so that the list is in place for the arrival under test.
    bot.model.ignoreList() = {"bob@Alpha"};
    bot.session.dataArrived(arrival);
    QCOMPARE(bot.events, events);
    // One request for each arrival, also where all its lines are empty or ignored.
    QCOMPARE(bot.focus, 1);
    // No row may change the user list, not even the chat line that contains the word "joined".
    QCOMPARE(bot.model.users().keys(), QList<QByteArray>{"tester@Hub"});
}

// encoding is a settings line for the profile; empty means that the profile names none, which is
// where the choice between UTF-8 and Windows-1252 is made line by line.
void TestPartyLineSession::receivedText_data()
{
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<QList<QByteArray>>("reads");
    QTest::addColumn<QList<QByteArray>>("events");
    // The literal is split before the "e" because a hex escape takes each hex digit that follows:
    // "\x9fe" would be one escape. Other literals in these tests are split for the same reason.
    const QByteArray scripts("Gr\xc3\xbc\xc3\x9f"
                             "e aus K\xc3\xb6ln \xe2\x80\x94 \xd0\xbf\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82 "
                             "\xe4\xbd\xa0\xe5\xa5\xbd \xf0\x9f\x98\x80");
    QTest::addRow("UTF-8 in several scripts") << QByteArray() << QList<QByteArray>{"<alice> " + scripts + "\r\n"}
                                              << QList<QByteArray>{"D:<alice> " + scripts + "\r"};
    QTest::addRow("Latin-1 line") << QByteArray() << QList<QByteArray>{"<alice> caf\xe9\r\n", "*** caf\xe9\r\n"}
                                  << QList<QByteArray>{"D:<alice> caf\xc3\xa9\r", "N:*** caf\xc3\xa9"};
    QTest::addRow("Windows-1252 quotes") << QByteArray() << QList<QByteArray>{"<alice> \x93hi\x94\r\n"}
                                         << QList<QByteArray>{"D:<alice> \xe2\x80\x9chi\xe2\x80\x9d\r"};
    // The cuts fall inside "ö" (C3, B6) and twice inside the four bytes of the emoji. Decoding
    // each read by itself would break both.
    QTest::addRow("reads end inside characters")
        << QByteArray() << QList<QByteArray>{"<alice> K\xc3", "\xb6ln \xf0\x9f", "\x98", "\x80\r\n"}
        << QList<QByteArray>{"D:<alice> K\xc3\xb6ln \xf0\x9f\x98\x80\r"};
    // Codes for bold, underline and colour stand directly beside multi-byte characters. Removing
    // them must leave the characters' bytes whole.
    QTest::addRow("codes between characters") << QByteArray()
                                              << QList<QByteArray>{"<alice> \x02\xc3\xa9\x02\x1f\xd0\xbf\x1f\x03"
                                                                   "4,5\xe4\xbd\xa0\r\n"}
                                              << QList<QByteArray>{"D:<alice> \xc3\xa9\xd0\xbf\xe4\xbd\xa0\r"};
    QTest::addRow("Latin-1 with codes") << QByteArray()
                                        << QList<QByteArray>{"<alice> \x02"
                                                             "caf\xe9\x02!\r\n"}
                                        << QList<QByteArray>{"D:<alice> caf\xc3\xa9!\r"};
    QTest::addRow("a nick in Cyrillic joins")
        << QByteArray() << QList<QByteArray>{"*** \xd0\xb8\xd0\xb2\xd0\xb0\xd0\xbd joined the party line.\r\n"}
        << QList<QByteArray>{"N:*** \xd0\xb8\xd0\xb2\xd0\xb0\xd0\xbd joined the party line."};
    // A profile that names its encoding gets no UTF-8 check: C3 A9 would be a valid "é", but is
    // read as the two characters "Ã" and "©".
    QTest::addRow("a Windows-1252 bot") << QByteArray("ENCODING=WINDOWS-1252\n")
                                        << QList<QByteArray>{"<alice> caf\xe9 \xc3\xa9\r\n"}
                                        << QList<QByteArray>{"D:<alice> caf\xc3\xa9 \xc3\x83\xc2\xa9\r"};
}

// Each received line is shown as UTF-8: valid UTF-8 as it came, any other line read as
// Windows-1252, however the reads cut it.
void TestPartyLineSession::receivedText()
{
    QFETCH(QByteArray, encoding);
    QFETCH(QList<QByteArray>, reads);
    QFETCH(QList<QByteArray>, events);

    Harness bot;
    // Has to come before the login, which runs with the profile set at that time.
    bot.useProfile("tester", "secret123", encoding);
    bot.logIn();
    bot.feed(reads);
    QCOMPARE(bot.events, events);
    // True only for the row with the Cyrillic nick: its join adds a second user after tester@Hub,
    // hence index 1 below. The key must be the same UTF-8 in the list and as the text that the
    // list gives to its view.
    if (reads.first().startsWith("***")) {
        const QByteArray key = "\xd0\xb8\xd0\xb2\xd0\xb0\xd0\xbd@Alpha";
        QCOMPARE(bot.model.users().keys().last(), key);
        QCOMPARE(bot.model.users().data(bot.model.users().index(1)).toString(), QString::fromUtf8(key));
    }
}

// A piece without its line feed that ends inside a character waits one more pause for the
// character's last bytes; a Latin-1 piece that only looks cut is shown whole after it.
void TestPartyLineSession::characterCutByThePause()
{
    Harness bot;
    bot.logIn();
    bot.session.setLinePauseMs(200);
    bot.feed({"<alice> K\xc3"});
    // 300 ms lies between the first pause, over at 200, and the second, over at 400. The piece is
    // thus still held when its last byte arrives.
    QTest::qWait(300);
    bot.feed({"\xb6ln\r\n"});
    QCOMPARE(bot.events, QList<QByteArray>{"D:<alice> K\xc3\xb6ln\r"});

    bot.events.clear();
    bot.session.setLinePauseMs(50);
    // \xe9 would open a three-byte character in UTF-8, so the piece looks cut. No more bytes come,
    // and after the extra pause it is read as Windows-1252.
    bot.feed({"caf\xe9"});
    QTRY_COMPARE(bot.events, QList<QByteArray>{"N:caf\xc3\xa9"});
}

void TestPartyLineSession::formatting()
{
    Harness bot;
    bot.logIn();
    // These keep the runs of the latest line of each kind, which the Harness recorders do not
    // store.
    QList<StyledRun> chatRuns;
    QList<StyledRun> noticeRuns;
    QObject::connect(&bot.session, &PartyLineSession::displayLine,
                     [&chatRuns](const QByteArray&, const QList<StyledRun>& runs) { chatRuns = runs; });
    QObject::connect(&bot.session, &PartyLineSession::noticeLine,
                     [&noticeRuns](const QByteArray&, const QList<StyledRun>& runs) { noticeRuns = runs; });

    bot.session.dataArrived("<alice> \x02hi\x02 \x03"
                            "4red\r\n\x1b[1mHub\x1b[0m is \x1f"
                            "up\r\n");
    QCOMPARE(bot.events, (QList<QByteArray>{"D:<alice> hi red\r", "N:Hub is up"}));
    QCOMPARE(chatRuns.size(), 1);
    // Runs count positions in the text without its codes: "<alice> " takes 0 to 7, so "hi" starts
    // at 8. The colour code is removed but gives no run of its own, hence the single run above.
    QCOMPARE(chatRuns.first().start, 8);
    QCOMPARE(chatRuns.first().length, 2);
    QVERIFY(chatRuns.first().bold);
    // In "Hub is up" the bold part is the first three characters, set by the terminal escape, and
    // the underlined "up" starts at 7.
    QCOMPARE(noticeRuns.size(), 2);
    QVERIFY(noticeRuns.at(0).bold && noticeRuns.at(0).length == 3);
    QVERIFY(noticeRuns.at(1).underline && noticeRuns.at(1).start == 7 && noticeRuns.at(1).length == 2);
}

void TestPartyLineSession::wholeLinesAcrossReads()
{
    Harness bot;
    bot.logIn();
    // The second cut separates the carriage return from its line feed; this must neither end the
    // line early nor add an empty one.
    bot.feed({"<alice> hel", "lo\r", "\n*** carol joi", "ned the party ", "line.\r\n"});
    QCOMPARE(bot.events, (QList<QByteArray>{"D:<alice> hello\r", "N:*** carol joined the party line."}));
    QCOMPARE(bot.model.users().keys(), (QList<QByteArray>{"tester@Hub", "carol@Alpha"}));
    QCOMPARE(bot.model.userCount(), 2);
    // Five reads ask five times, although they complete only two lines.
    QCOMPARE(bot.focus, 5);

    // Completed before the pause: handled once, whole.
    bot.events.clear();
    bot.feed({"abc"});
    bot.feed({"def\r\n"});
    // Completing the line must also stop the pause begun for "abc", or the piece would be handled
    // once more. The spy starts after the line was shown, so it sees only what comes late.
    QVERIFY(!QSignalSpy(&bot.session, &PartyLineSession::noticeLine).wait(150));
    QCOMPARE(bot.events, QList<QByteArray>{"N:abcdef"});
}

void TestPartyLineSession::pieceFlushedAfterPause()
{
    Harness bot;
    bot.logIn();
    bot.feed({"*** dan joined", " the party line."});
    // The text is complete to a reader, but without a line feed the session holds it until the
    // pause is over.
    QVERIFY(bot.events.isEmpty());
    QTRY_COMPARE(bot.events, QList<QByteArray>{"N:*** dan joined the party line."});
    QCOMPARE(bot.model.users().keys(), (QList<QByteArray>{"tester@Hub", "dan@Alpha"}));
    // Two reads and the later flush of the piece each ask for the focus once.
    QCOMPARE(bot.focus, 3);

    // Its line feed, coming later, ends an empty line: nothing is handled twice.
    bot.feed({"\r\n<alice> next\r\n"});
    QCOMPARE(bot.events, (QList<QByteArray>{"N:*** dan joined the party line.", "D:<alice> next\r"}));
    QCOMPARE(bot.model.userCount(), 2);
}

void TestPartyLineSession::manyLinesInOneArrival()
{
    Harness bot;
    bot.logIn();
    QByteArray arrival;
    QList<QByteArray> expected;
    for (int i = 0; i < 200; ++i) {
        const QByteArray nick = "u" + QByteArray::number(i);
        // Even numbers join and odd numbers chat: 100 of each, mixed so that the order across view
        // and pane is tested as well.
        if (i % 2) {
            arrival += "<" + nick + "> hi\r\n";
            expected.append("D:<" + nick + "> hi\r");
        } else {
            arrival += "*** " + nick + " joined the party line.\r\n";
            expected.append("N:*** " + nick + " joined the party line.");
        }
    }
    // Starts after the login, so the count told there is left out.
    QSignalSpy counts(&bot.model, &PartyLineModel::userCountChanged);
    bot.session.dataArrived(arrival);

    QCOMPARE(bot.events, expected);
    // The 100 who joined and tester, who came with the login. The last to join is the last even
    // number, 198, at index 100.
    QCOMPARE(bot.model.users().size(), 101);
    QCOMPARE(bot.model.users().at(100), QByteArray("u198@Alpha"));
    QCOMPARE(bot.model.userCount(), 101);
    QCOMPARE(bot.focus, 1);
    // 200 lines make three full batches and one of 47.
    QCOMPARE(bot.session.lastLineBatch().size(), 47);
    QCOMPARE(bot.session.lastLineBatch().last(), QByteArray("<u199> hi\r"));
    // The hundred joins tell the count once, as the arrival ends; an arrival that changes no
    // count tells nothing.
    QCOMPARE(counts.size(), 1);
    QCOMPARE(counts.at(0).at(0).toInt(), 101);
    bot.session.dataArrived("<u1> still here\r\n");
    QCOMPARE(counts.size(), 1);
}

// Text without line feeds, binary noise and NUL bytes: handled in bounded pieces, nothing lost.
void TestPartyLineSession::hostileText()
{
    Harness bot;
    bot.logIn();
    const QByteArray megabyte(1024 * 1024, 'x');
    bot.session.dataArrived(megabyte);
    // Waits because the last piece has no line feed and is only shown after the pause. The sizes
    // must add up to the whole megabyte, so nothing is dropped where the text is divided.
    QTRY_COMPARE(bot.notices().join().size(), megabyte.size());
    for (const QByteArray& line : bot.notices())
        QVERIFY(line.size() <= MaxLineLength);

    bot.events.clear();
    // A fixed seed makes the noise the same on each run.
    QRandomGenerator random(7);
    QByteArray noise(256 * 1024, '\0');
    for (char& c : noise)
        c = char(random.bounded(256));
    bot.session.dataArrived(noise);
    // The leading line feed ends whatever the noise left open, so the join stands on a line of its
    // own. It shows that the session still works after the noise.
    bot.session.dataArrived("\n*** zed joined the party line.\r\n");
    QVERIFY(bot.events.last() == "N:*** zed joined the party line.");
    QCOMPARE(bot.model.users().keys().last(), QByteArray("zed@Alpha"));
    // Two bytes more for the "D:" or "N:" that the recorder puts in front.
    for (const QByteArray& event : bot.events)
        QVERIFY(event.size() <= MaxLineLength + 2);
}

// Columns hold what goes out between the end of the reply and .bottree. The order is fixed: echo,
// console, sentences, away.
void TestPartyLineSession::connectCommands_data()
{
    QTest::addColumn<QList<QByteArray>>("settings"); // KEY=value in the profile's section
    QTest::addColumn<QList<QByteArray>>("sentences");
    QTest::addColumn<bool>("beAway");
    QTest::addColumn<QByteArray>("reason");
    QTest::addColumn<QByteArray>("commands");
    QTest::addColumn<QList<QByteArray>>("shown");

    const QList<QByteArray> none;
    QTest::addRow("nothing set") << none << none << false << QByteArray() << QByteArray(".echo on\r") << none;
    QTest::addRow("bot keeps the console settings")
        << QList<QByteArray>{"BOTSAVECONFIG=TRUE", "ECHOON=FALSE", "CONSOLE=+m-p"} << none << false << QByteArray()
        << QByteArray() << none;
    // Only the exact text FALSE, or no setting at all, lets the program send echo and console;
    // "false" counts as if it were TRUE.
    QTest::addRow("BOTSAVECONFIG compared exactly")
        << QList<QByteArray>{"BOTSAVECONFIG=false"} << none << false << QByteArray() << QByteArray() << none;
    QTest::addRow("echo off") << QList<QByteArray>{"BOTSAVECONFIG=FALSE", "ECHOON=FALSE"} << none << false
                              << QByteArray() << QByteArray(".echo off\r") << none;
    // A missing ECHOON means on, but a value has to be exactly TRUE, so "true" turns the echo off.
    QTest::addRow("ECHOON compared exactly")
        << QList<QByteArray>{"ECHOON=true"} << none << false << QByteArray() << QByteArray(".echo off\r") << none;
    QTest::addRow("console modes") << QList<QByteArray>{"CONSOLE=+m-p-k-j-b-s-w-c-o-x-r-d"} << none << false
                                   << QByteArray() << QByteArray(".echo on\r.console +m-p-k-j-b-s-w-c-o-x-r-d\r")
                                   << none;
    // A setting that is present but empty still sends the command, with its space.
    QTest::addRow("empty console") << QList<QByteArray>{"CONSOLE="} << none << false << QByteArray()
                                   << QByteArray(".echo on\r.console \r") << none;
    QTest::addRow("console TRUE sends none")
        << QList<QByteArray>{"CONSOLE=TRUE"} << none << false << QByteArray() << QByteArray(".echo on\r") << none;
    // The empty sentence is sent as a bare carriage return but not shown; the others appear in the
    // view after "> ".
    QTest::addRow("sentences") << none << QList<QByteArray>{"hello", "", "bye"} << false << QByteArray()
                               << QByteArray(".echo on\rhello\r\rbye\r") << QList<QByteArray>{"D:> hello", "D:> bye"};
    QTest::addRow("away without reason") << none << none << true << QByteArray()
                                         << QByteArray(".echo on\r.away No Reason\r") << none;
    QTest::addRow("away with reason") << none << QList<QByteArray>{"hi"} << true << QByteArray("lunch")
                                      << QByteArray(".echo on\rhi\r.away lunch\r") << QList<QByteArray>{"D:> hi"};
}

void TestPartyLineSession::connectCommands()
{
    QFETCH(QList<QByteArray>, settings);
    QFETCH(QList<QByteArray>, sentences);
    QFETCH(bool, beAway);
    QFETCH(QByteArray, reason);
    QFETCH(QByteArray, commands);
    QFETCH(QList<QByteArray>, shown);

    Harness bot;
    for (const QByteArray& setting : settings) {
        // Split at the first equals sign; "CONSOLE=" gives the key and an empty value.
        const qsizetype equals = setting.indexOf('=');
        bot.settings.file().writeString("Hub", setting.left(equals), setting.mid(equals + 1));
    }
    // The profile is read again because the settings changed after the constructor read them. The
    // options are set next, since setProfile() replaces them.
    bot.session.setProfile(bot.settings.sessionProfile("Hub"));
    bot.setConnectOptions(sentences, beAway, reason);
    bot.session.connectionOpened();
    bot.feed({Greeting, PasswordPrompt, OwnJoin, WhomEcho});
    bot.events.clear();
    // The name, password and .whom have gone by now. Holding the reply back until here leaves only
    // the on-connect commands after this mark.
    const int before = int(bot.sent.size());
    bot.feed({WhomReply});

    QCOMPARE(bot.sent.mid(before).join(), commands + ".bottree\r");
    QList<QByteArray> views;
    // The pane also gets the lines of the reply, which are not under test here.
    for (const QByteArray& event : bot.events)
        if (event.startsWith("D:"))
            views.append(event);
    QCOMPARE(views, shown);
    QCOMPARE(bot.finished, 1);
}

// Never more than the limit within one window once more lines wait; a lone line leaves at once.
void TestPartyLineSession::pacing()
{
    constexpr int Window = 250;
    Harness bot;
    // Twelve lines at three for each 250 ms: the last group cannot leave before 750 ms have
    // passed.
    bot.session.setSendLimit(3, Window);
    bot.setConnectOptions({"s1", "s2", "s3", "s4", "s5", "s6", "s7"});
    QElapsedTimer clock;
    clock.start();
    QList<qint64> times;
    QObject::connect(&bot.session, &PartyLineSession::sendBytes,
                     [&](const QByteArray& bytes) { times.append(isTelnetReply(bytes) ? -1 : clock.elapsed()); });

    bot.session.connectionOpened();
    bot.feed({Greeting, PasswordPrompt, OwnJoin, WhomReply});
    // The login's own lines count towards the limit: the name, password and .whom use up the first
    // window.
    QCOMPARE(bot.sent.size(), 3);
    QTRY_COMPARE_WITH_TIMEOUT(bot.sent.size(), 12, 10000);

    QCOMPARE(bot.sent.mid(3),
             (QList<QByteArray>{".echo on\r", "s1\r", "s2\r", "s3\r", "s4\r", "s5\r", "s6\r", "s7\r", ".bottree\r"}));
    times.removeAll(-1);
    QCOMPARE(times.size(), 12);
    // Each line is compared with the third one before it, so the limit holds for a window starting
    // at any line and not just for fixed periods.
    for (qsizetype i = 3; i < times.size(); ++i)
        QVERIFY2(times.at(i) - times.at(i - 3) >= Window, qPrintable(QString::number(i)));

    Harness typist;
    typist.session.setSendLimit(3, 60000);
    typist.session.connectionOpened();
    // Leaves at once despite the window of a minute, and before the login has run: what the user
    // types waits only when the limit is reached.
    typist.session.sendLine("hi");
    QCOMPARE(typist.sent, QList<QByteArray>{"hi\r"});
}

void TestPartyLineSession::sentLinesEscaped()
{
    Harness bot;
    // "ÿ" is 0xFF in Windows-1252, the encoding of this bot.
    bot.useProfile("tester", QByteArray("p\xc3\xbfw"), "ENCODING=WINDOWS-1252\n");
    bot.session.connectionOpened();
    bot.feed({Greeting, PasswordPrompt});
    // The text is turned into the bot's encoding first, which makes "ÿ" the byte 0xFF, and then
    // that byte is doubled, as telnet requires for 0xFF in data.
    QCOMPARE(bot.sent.last(), QByteArray("p\xff\xffw\r"));
    // sendLine() takes UTF-8, whatever the bot's encoding is.
    bot.session.sendLine("\xc3\xbf");
    QCOMPARE(bot.sent.last(), QByteArray("\xff\xff\r"));
    bot.session.sendLine("");
    QCOMPARE(bot.sent.last(), QByteArray("\r"));
}

// sent leaves out the closing .bottree, which the test adds. Revenge needs both OBRECONNECT and
// OBREVENGE, and without a reason in the settings it uses "Lamer !".
void TestPartyLineSession::revengeAfterReconnection_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QByteArray>("booted");
    QTest::addColumn<QList<QByteArray>>("sent"); // by the reconnection, after its login
    QTest::addColumn<QList<QByteArray>>("ignored");

    const QByteArray reconnect = "OBRECONNECT=TRUE\n";
    const QByteArray byAlice = "You've been booted from the bot by alice: go away now\r\n";
    const QList<QByteArray> plain{".echo on\r"};
    const QList<QByteArray> none;

    QTest::addRow("revenge") << reconnect + "OBREVENGE=TRUE\n"
                             << byAlice << QList<QByteArray>{".echo on\r", ".boot alice Lamer !\r"} << none;
    // OBREVENGE also works in lower case, unlike ECHOON. The ignore entry carries the bot's name:
    // alice@Alpha.
    QTest::addRow("revenge, reason, ignore")
        << reconnect + "OBREVENGE=true\nOBREASON=see you\nOBPUTIGNORE=TRUE\n"
        << QByteArray("You've been booted from the bot by alice.\r\n")
        << QList<QByteArray>{".echo on\r", ".boot alice see you\r"} << QList<QByteArray>{"alice@Alpha"};
    // OBPUTIGNORE does nothing by itself: it takes effect together with revenge.
    QTest::addRow("revenge off") << reconnect + "OBPUTIGNORE=TRUE\n" << byAlice << plain << none;
    QTest::addRow("no reconnection") << QByteArray("OBREVENGE=TRUE\n") << byAlice << plain << none;
    // A user who booted himself from another session must be neither booted nor ignored.
    QTest::addRow("own nick") << reconnect + "OBREVENGE=TRUE\nOBPUTIGNORE=TRUE\n"
                              << QByteArray("You've been booted from the bot by tester.\r\n") << plain << none;
    QTest::addRow("chat that looks like a boot")
        << reconnect + "OBREVENGE=TRUE\n"
        << QByteArray("<alice> You've been booted from the bot by alice.\r\n") << plain << none;
}

// The bot boots the user and closes; the session is opened again, as the reconnection does.
void TestPartyLineSession::revengeAfterReconnection()
{
    QFETCH(QByteArray, settings);
    QFETCH(QByteArray, booted);
    QFETCH(QList<QByteArray>, sent);
    QFETCH(QList<QByteArray>, ignored);

    Harness bot;
    bot.useProfile("tester", "secret123", settings);
    bot.logIn();
    bot.feed({"-=- poof -=-\r\n" + booted});
    bot.session.connectionClosed();
    // Nothing goes out on the connection that is about to close; revenge waits for the next login.
    QVERIFY(bot.sent.isEmpty());

    // Emptied after the boot, so that an entry found below was made during the reconnection.
    bot.model.ignoreList().clear();
    bot.finished = 0;
    bot.session.connectionOpened();
    bot.feed({Greeting, PasswordPrompt, OwnJoin, WhomReply});
    QCOMPARE(bot.finished, 1);
    // Skips the name, password and .whom. The boot follows .echo on and comes before .bottree.
    QCOMPARE(bot.sent.mid(3), sent + QList<QByteArray>{".bottree\r"});
    QCOMPARE(bot.model.ignoreList(), ignored);

    // Later logins owe nothing.
    bot.session.connectionClosed();
    bot.sent.clear();
    bot.session.connectionOpened();
    bot.feed({Greeting, PasswordPrompt, OwnJoin, WhomReply});
    // The revenge was used up by the login before, so this one sends only the plain commands.
    QCOMPARE(bot.sent.mid(3), (QList<QByteArray>{".echo on\r", ".bottree\r"}));
}

void TestPartyLineSession::quickSecondBootTurnsRevengeOff()
{
    const QByteArray off = "\xC2\xBB Revenge mode is off until the program restarts: booted twice within 60 seconds.";
    // One session for all three rounds, as it has to remember the earlier boots.
    Harness bot;
    bot.useProfile("tester", "secret123", "OBRECONNECT=TRUE\nOBREVENGE=TRUE\n");
    QList<QList<QByteArray>> replies;
    for (int boot = 0; boot < 3; ++boot) {
        bot.logIn();
        // A bot line copying the program's own line is shown, but never as the program's own.
        bot.feed({off + "\r\n-=- poof -=-\r\nYou've been booted from the bot by alice.\r\n"});
        // The bot's copy is there in each round. The program's own line is added only in round 1,
        // where the second boot turns the mode off; in round 2 it is off already and nothing new
        // is told.
        QCOMPARE(bot.notices().count(off), boot == 1 ? 2 : 1);
        QCOMPARE(bot.ownNotices, boot == 1 ? QList<QByteArray>{off} : QList<QByteArray>());
        // logIn() does not empty this list, so the next round would still see this one's line.
        bot.ownNotices.clear();
        bot.session.connectionClosed();
        bot.session.connectionOpened();
        // What is kept for the round starts with the reconnection's own name line, so that mid(3)
        // cuts at the right place.
        bot.sent.clear();
        bot.feed({Greeting, PasswordPrompt, OwnJoin, WhomReply});
        replies.append(bot.sent.mid(3));
        bot.session.connectionClosed();
    }
    const QList<QByteArray> plain{".echo on\r", ".bottree\r"};
    // The first boot is answered. The second comes within 60 seconds, so its reconnection and the
    // third send no .boot.
    QCOMPARE(replies, (QList<QList<QByteArray>>{{".echo on\r", ".boot alice Lamer !\r", ".bottree\r"}, plain, plain}));
}

// Makes a main() with a core application and no window system; the session's timers need its event
// loop. The moc output is included below because the class with Q_OBJECT is declared in a source
// file and not in a header.
QTEST_GUILESS_MAIN(TestPartyLineSession)
#include "tst_partylinesession.moc"
