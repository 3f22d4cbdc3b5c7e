/*
 * Feeds raw text from a bot through the line cutter and the notice rules and compares the party
 * line model with an expected state. Most cases are table rows holding an arrival, the state
 * before and the state after; the test loads the first state into the model, applies the arrival
 * and compares the lists, the count and the flags. Separate tests check which notices redraw the
 * whole list and what happens when the lists are full. The model's bot name has to be set before
 * an arrival, since it completes the keys of lines that name no other bot.
 */
#include "core/BotProfiles.h"
#include "core/SettingsFile.h"
#include "session/LineCutter.h"
#include "session/NoticeRules.h"
#include "session/PartyLineModel.h"
#include "session/SessionLimits.h"
#include "support/TestSettings.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// What the notices change. The count of users is expected to equal the number of entries.
struct PartyState
{
    // Keys have the form name@bot: "bob@Hub" for a user of the connected bot, "bob@Leaf" for one
    // relayed with the tag "(Leaf)". Order and duplicates matter, because the lists are compared
    // as they are.
    QList<QByteArray> users;
    QList<QByteArray> away;
    QList<QByteArray> awayNotice;
    bool indicator = false;
    bool reconnect = false;

    // Like the next three methods it returns the object itself, so a row can chain them after
    // onList(). The reference may point into a temporary, which lives until the row's expression
    // ends and the test data has taken its copy.
    PartyState& awayList(const QList<QByteArray>& keys)
    {
        away = keys;
        return *this;
    }
    PartyState& noticedAway(const QList<QByteArray>& keys)
    {
        awayNotice = keys;
        return *this;
    }
    PartyState& lit()
    {
        indicator = true;
        return *this;
    }
    // Of use in an expected state only, because setUp() does not pass this flag to the model.
    PartyState& reconnecting()
    {
        reconnect = true;
        return *this;
    }
};

// Starts the chains that describe a state. Without an argument the party line is empty.
PartyState onList(const QList<QByteArray>& keys = {})
{
    PartyState state;
    state.users = keys;
    return state;
}

// Cuts the arrival into lines and applies the notice rules to each, as the session does.
void applyArrival(const QByteArray& arrival, PartyLineModel& model, const SessionProfile& profile)
{
    // The cutter lives for one call and keeps nothing for the next, so an arrival has to hold
    // whole lines with their line ends.
    LineCutter cutter;
    QList<QByteArray> batch;
    // The line is passed as one that can be changed, because a nick change shortens it for the
    // tests that follow on the same line.
    handleInBatches(cutter.append(arrival), batch,
                    [&](QByteArray& line, qsizetype) { applyNoticeRules(line, model, profile); });
}

// The profile "Hub" of user bob, chosen for the connection.
void connectAsBob(TestSettings& settings, const QByteArray& obreconnect = {})
{
    // The OBRECONNECT line is left out when the value is empty, so that a missing key can be told
    // from one set to a value. The file has to be written before the profiles are loaded.
    settings.writeFile("[Hub]\nIP=127.0.0.1\nPORT=3333\nUSERNAME=bob\nUSERPASS=p\n" +
                       (obreconnect.isEmpty() ? QByteArray() : "OBRECONNECT=" + obreconnect + "\n"));
    settings.profiles().load();
}

// Brings an empty model to the given state. The count of users is stored apart from the list, so
// it is set to the number of entries here; otherwise the later comparison would start from a wrong
// number.
void setUp(const PartyState& state, PartyLineModel& model)
{
    for (const QByteArray& key : state.users)
        model.users().append(key);
    model.setUserCount(int(state.users.size()));
    model.setAwayIndicator(state.indicator);
    model.awayList() = state.away;
    model.awayNoticeList() = state.awayNotice;
}
} // namespace

// Lets the test tables store the type. It has to stand at global scope, after the complete type,
// and before the first column or fetch that uses it.
Q_DECLARE_METATYPE(PartyState)

class TestNoticeRules : public QObject
{
    Q_OBJECT

private slots:
    void notices_data();
    void notices();
    void repaint_data();
    void repaint();
    void joinsBeyondTheLimit();
};

// Each row gives the complete state before and after, so a list the row does not mention has to
// stay empty. Filler words such as x, y and z show that the rules go by a word's place in the line
// and not by the words around it.
void TestNoticeRules::notices_data()
{
    QTest::addColumn<QByteArray>("arrival");
    QTest::addColumn<QByteArray>("obreconnect"); // empty: no such key
    QTest::addColumn<PartyState>("before");
    QTest::addColumn<PartyState>("after");

    // The connected bot is Hub and the user name bob.
    QTest::addRow("join") << QByteArray("x bob joined y\r\n") << QByteArray() << onList({"alice@Hub"})
                          << onList({"alice@Hub", "bob@Hub"});
    QTest::addRow("join, real text") << QByteArray("*** tester2 joined the party line.\r\n") << QByteArray() << onList()
                                     << onList({"tester2@Hub"});
    // The tag in second place supplies the bot, and the name moves one word to the right.
    QTest::addRow("join relayed") << QByteArray("x (Leaf) bob joined y\r\n") << QByteArray() << onList()
                                  << onList({"bob@Leaf"});
    // Another word has to follow the tested one, so a line that stops at "joined" adds nobody.
    // Other rules have a row of the same kind.
    QTest::addRow("join, tested word ends the line")
        << QByteArray("x bob joined\r\n") << QByteArray() << onList() << onList();
    // A line that starts with a bracket, such as one with a time before it, is not taken as a
    // join, although the name and "joined" stand in their usual places.
    QTest::addRow("join refused after [")
        << QByteArray("[12:00] bob joined y\r\n") << QByteArray() << onList() << onList();
    QTest::addRow("relayed join refused after [")
        << QByteArray("[12:00] x bob joined y\r\n") << QByteArray() << onList() << onList();
    // Joins do not look for an existing entry, so the same key can be in the list twice.
    QTest::addRow("join adds an equal entry again")
        << QByteArray("x bob joined y\r\n") << QByteArray() << onList({"bob@Hub"}) << onList({"bob@Hub", "bob@Hub"});
    // This line fits two rules: the join adds the user, and "has" after the name takes the key out
    // of the list of away notices.
    QTest::addRow("join today's relayed form")
        << QByteArray("*** (Leaf) bob has joined the party line.\r\n") << QByteArray()
        << onList().noticedAway({"bob@Leaf"}) << onList({"bob@Leaf"});
    QTest::addRow("join today's form refused after [")
        << QByteArray("[12:00] (Leaf) bob has joined the party line.\r\n") << QByteArray() << onList() << onList();
    // With "joined" in fourth place the line is read as relayed. The third word, "has", becomes
    // the name, and the second, "bob", loses its first and last letter as "(Leaf)" would, which
    // leaves the bot "o".
    QTest::addRow("has joined without a tag reads as relayed")
        << QByteArray("x bob has joined y\r\n") << QByteArray() << onList() << onList({"has@o"});

    // Leaving changes the list of users alone; both away lists keep the key.
    QTest::addRow("leave") << QByteArray("*** bob left the party line.\r\n") << QByteArray()
                           << onList({"alice@Hub", "bob@Hub"}).awayList({"bob@Hub"}).noticedAway({"bob@Hub"})
                           << onList({"alice@Hub"}).awayList({"bob@Hub"}).noticedAway({"bob@Hub"});
    QTest::addRow("leave with a message")
        << QByteArray("*** bob left the party line: bye\r\n") << QByteArray() << onList({"bob@Hub"}) << onList();
    // The line stands for bob@Hub, so bob@Leaf stays. The count must not drop either, as nothing
    // was removed.
    QTest::addRow("leave of a key not in the list") << QByteArray("*** bob left the party line.\r\n") << QByteArray()
                                                    << onList({"bob@Leaf"}) << onList({"bob@Leaf"});
    // One entry goes for each notice, the one nearest the start, so the later bob@Hub remains
    // behind alice.
    QTest::addRow("leave removes the first equal entry")
        << QByteArray("x bob left y\r\n") << QByteArray() << onList({"bob@Hub", "alice@Hub", "bob@Hub"})
        << onList({"alice@Hub", "bob@Hub"});
    QTest::addRow("leave, tested word ends the line")
        << QByteArray("x bob left\r\n") << QByteArray() << onList({"bob@Hub"}) << onList({"bob@Hub"});
    QTest::addRow("leave today's relayed form")
        << QByteArray("*** (Leaf) bob has left the party line.\r\n") << QByteArray() << onList({"bob@Leaf", "bob@Hub"})
        << onList({"bob@Hub"});
    // The "has" rule removes bob@Hub from the away notices, and the relayed leave rule removes
    // has@o from the users. The entry bob@Hub among the users stays, because the line is not read
    // as bob leaving.
    QTest::addRow("one line fits two tests")
        << QByteArray("x bob has left y\r\n") << QByteArray() << onList({"bob@Hub", "has@o"}).noticedAway({"bob@Hub"})
        << onList({"bob@Hub"});

    // The user who goes is the one after "booted", not the one who did it.
    QTest::addRow("boot") << QByteArray("*** alice booted bob from the party line.\r\n") << QByteArray()
                          << onList({"bob@Hub"}) << onList();
    QTest::addRow("boot relayed") << QByteArray("*** (Leaf) alice booted bob from the party line.\r\n") << QByteArray()
                                  << onList({"bob@Leaf"}) << onList();
    QTest::addRow("lost link") << QByteArray("*** bob lost dcc link.\r\n") << QByteArray() << onList({"bob@Hub"})
                               << onList();
    QTest::addRow("lost link relayed") << QByteArray("*** (Leaf) bob lost dcc link.\r\n") << QByteArray()
                                       << onList({"bob@Leaf"}) << onList();
    QTest::addRow("lost link, tested word ends the line")
        << QByteArray("*** bob lost dcc\r\n") << QByteArray() << onList({"bob@Hub"}) << onList({"bob@Hub"});

    // The old name is the fourth word and the new one the sixth. The key is replaced in its place
    // in all three lists, so the order stays and the entry keeps its away state.
    QTest::addRow("nick change keeps the colours")
        << QByteArray("x Nick y bob z robert\r\n") << QByteArray()
        << onList({"a@Hub", "c@Hub", "bob@Hub"}).awayList({"a@Hub", "bob@Hub"}).noticedAway({"bob@Hub"})
        << onList({"a@Hub", "c@Hub", "robert@Hub"}).awayList({"a@Hub", "robert@Hub"}).noticedAway({"robert@Hub"});
    QTest::addRow("handle change of an away user")
        << QByteArray("*** Handle change: tester4 -> tester4x\r\n") << QByteArray()
        << onList({"tester4@Hub"}).awayList({"tester4@Hub"}) << onList({"tester4x@Hub"}).awayList({"tester4x@Hub"});
    // The tag moves both names one word on and limits the change to that bot: bob@Hub keeps its
    // name in both lists while bob@Leaf becomes robert@Leaf.
    QTest::addRow("nick change of an away user relayed")
        << QByteArray("*** (Leaf) Nick change: bob -> robert\r\n") << QByteArray()
        << onList({"bob@Hub", "bob@Leaf"}).awayList({"bob@Hub", "bob@Leaf"})
        << onList({"bob@Hub", "robert@Leaf"}).awayList({"bob@Hub", "robert@Leaf"});
    QTest::addRow("nick change, real text") << QByteArray("*** Nick change: bob -> robert\r\n") << QByteArray()
                                            << onList({"bob@Hub"}) << onList({"robert@Hub"});
    QTest::addRow("handle change") << QByteArray("*** Handle change: tester4 -> tester4x\r\n") << QByteArray()
                                   << onList({"tester4@Hub"}) << onList({"tester4x@Hub"});
    QTest::addRow("nick change relayed") << QByteArray("*** (Leaf) Nick change: bob -> robert\r\n") << QByteArray()
                                         << onList({"bob@Leaf"}) << onList({"robert@Leaf"});
    QTest::addRow("handle change relayed") << QByteArray("*** (Leaf) Handle change: bob -> robert\r\n") << QByteArray()
                                           << onList({"bob@Leaf"}) << onList({"robert@Leaf"});
    QTest::addRow("nick change of a key not in the list")
        << QByteArray("*** Nick change: bob -> robert\r\n") << QByteArray() << onList({"bob@Leaf"})
        << onList({"bob@Leaf"});
    // The nick change turns bob into the sixth word, "away:", and leaves a shorter line. That line
    // then passes the relayed test for gone away: the third word is the name y, and "Nick" without
    // its first and last letter is the bot "ic".
    QTest::addRow("nick change shortens the line for later tests")
        << QByteArray("x Nick y bob now away:\r\n") << QByteArray() << onList({"bob@Hub"})
        << onList({"away:@Hub"}).awayList({"y@ic"});
    // The same line with nobody to rename. It is not shortened, so the away test does not match
    // and y@ic must not appear.
    QTest::addRow("no nick change, no shorter line")
        << QByteArray("x Nick y bob now away:\r\n") << QByteArray() << onList() << onList();

    // "is away:" goes to the list of away notices, while "is now away:" in the rows below goes to
    // the list of away users.
    QTest::addRow("away notice") << QByteArray("*** bob is away: lunch\r\n") << QByteArray() << onList()
                                 << onList().noticedAway({"bob@Hub"});
    QTest::addRow("away notice relayed") << QByteArray("*** (Leaf) bob is away: lunch\r\n") << QByteArray() << onList()
                                         << onList().noticedAway({"bob@Leaf"});
    // The indicator lights because the key is the user's own name on the connected bot.
    QTest::addRow("gone away, the user") << QByteArray("*** bob is now away: lunch\r\n") << QByteArray() << onList()
                                         << onList().awayList({"bob@Hub"}).lit();
    QTest::addRow("gone away, someone else") << QByteArray("*** alice is now away: lunch\r\n") << QByteArray()
                                             << onList() << onList().awayList({"alice@Hub"});
    // The same name on another bot is a different user, so the key is listed but the indicator
    // stays dark.
    QTest::addRow("gone away relayed, the user's nick") << QByteArray("*** (Leaf) bob is now away: lunch.\r\n")
                                                        << QByteArray() << onList() << onList().awayList({"bob@Leaf"});
    QTest::addRow("gone away, tested word ends the line")
        << QByteArray("*** bob is now away:\r\n") << QByteArray() << onList() << onList();
    QTest::addRow("back, the user") << QByteArray("*** bob is no longer away.\r\n") << QByteArray()
                                    << onList().awayList({"alice@Hub", "bob@Hub"}).lit()
                                    << onList().awayList({"alice@Hub"});
    // The indicator goes out even when there was no entry to remove.
    QTest::addRow("back, the user not in the list")
        << QByteArray("*** bob is no longer away.\r\n") << QByteArray() << onList().lit() << onList();
    // Someone else's return removes the entry and must leave the user's own indicator lit.
    QTest::addRow("back, someone else") << QByteArray("*** alice is no longer away.\r\n") << QByteArray()
                                        << onList().awayList({"alice@Hub"}).lit() << onList().lit();
    QTest::addRow("back relayed, the user's nick")
        << QByteArray("*** (Leaf) bob is no longer away.\r\n") << QByteArray() << onList().awayList({"bob@Leaf"}).lit()
        << onList().lit();
    QTest::addRow("back, tested word ends the line")
        << QByteArray("x bob y no longer\r\n") << QByteArray() << onList().awayList({"bob@Hub"}).lit()
        << onList().awayList({"bob@Hub"}).lit();
    // Only the first of two equal entries is removed, as with leaving.
    QTest::addRow("has") << QByteArray("x bob has y\r\n") << QByteArray()
                         << onList().noticedAway({"bob@Hub", "bob@Hub"}) << onList().noticedAway({"bob@Hub"});
    QTest::addRow("has relayed") << QByteArray("x (Leaf) bob has y\r\n") << QByteArray()
                                 << onList().noticedAway({"bob@Leaf"}) << onList();

    // A linked bot's users in the connected bot's language, as its language files word them.
    const struct
    {
        const char* language;
        // Each phrase follows the name in a relayed line. Empty join and leave texts mean that the
        // language has no such rows.
        QByteArray joined, left, away, back;
    } languages[] = {
        {"French", "a rejoint la party line.", "a quitt\xc3\xa9 la party line.", "est maintenant absent: lunch.",
         "n'est plus absent."},
        {"French of 1.10", "a rejoint la party line.", "a quitt\xc3\xaf\xc2\xbf\xc2\xbd la party line.",
         "est maintenant absent: lunch.", "n'est plus absent."},
        {"German", "betrat die party line.", "verliess die party line: bye", "ist ab sofort abwesend: lunch.",
         "ist nicht laenger weg."},
        {"Finnish", "on liittynyt party line.", "on l\xc3\xa4htenyt party line.", "on nyt poissa: lunch.",
         "ei ole pitk\xc3\xa4\xc3\xa4n poissa."},
        {"Italian", "\xc3\xa8 entrato in party line.", "ha lasciato la party line.", "adesso \xc3\xa8 assente: lunch.",
         "non \xc3\xa8 pi\xc3\xb9 assente."},
        {"Portuguese", "entrou emm party line.", "saiu de party line.", "est\xc3\xa1 agora ausente: lunch.",
         "n\xc3\xa3o est\xc3\xa1 mais ausente."},
        {"Danish", {}, {}, "er nu v\xc3\xa6k: lunch.", "er ikke l\xc3\xa6ngere v\xc3\xa6k."},
    };
    for (const auto& language : languages) {
        const QByteArray relayed = "*** (Leaf) alice ";
        // Danish has neither text, so both rows are skipped; its wording for leaving has a row of
        // its own after the loop.
        if (!language.joined.isEmpty()) {
            QTest::addRow("%s: join relayed", language.language) << relayed + language.joined + "\r\n"
                                                                 << QByteArray() << onList() << onList({"alice@Leaf"});
            QTest::addRow("%s: leave relayed", language.language) << relayed + language.left + "\r\n"
                                                                  << QByteArray() << onList({"alice@Leaf"}) << onList();
        }
        // The away phrases have to reach the list of away users, as "is now away:" does, and leave
        // the user in the party line.
        QTest::addRow("%s: away relayed", language.language)
            << relayed + language.away + "\r\n"
            << QByteArray() << onList({"alice@Leaf"}) << onList({"alice@Leaf"}).awayList({"alice@Leaf"});
        QTest::addRow("%s: back relayed", language.language)
            << relayed + language.back + "\r\n"
            << QByteArray() << onList({"alice@Leaf"}).awayList({"alice@Leaf"}) << onList({"alice@Leaf"});
    }
    // The wording fits no rule, so alice is not added and bob is not removed.
    QTest::addRow("Danish join and leave read as neither")
        << QByteArray("*** (Leaf) alice har forladt party line.\r\n") << QByteArray() << onList({"bob@Hub"})
        << onList({"bob@Hub"});

    const QByteArray booted("You've been booted from the bot by alice.\r\n");
    // Being booted asks for a new connection only when the value is exactly TRUE; "true" in small
    // letters and a missing key do not.
    QTest::addRow("booted, OBRECONNECT TRUE") << booted << QByteArray("TRUE") << onList() << onList().reconnecting();
    QTest::addRow("booted, OBRECONNECT true") << booted << QByteArray("true") << onList() << onList();
    QTest::addRow("booted, OBRECONNECT missing") << booted << QByteArray() << onList() << onList();
    QTest::addRow("booted, tested word ends the line")
        << QByteArray("x been booted from the\r\n") << QByteArray("TRUE") << onList() << onList();

    // The lines are handled one by one in their order: a joins, b joins, a leaves, which ends with
    // b alone. Taken in another order, a could remain.
    QTest::addRow("several notices in one arrival")
        << QByteArray("*** a joined the party line.\r\n*** b joined the party line.\r\n*** a left the party line.\r\n")
        << QByteArray() << onList() << onList({"b@Hub"});
}

// Runs one row. The profile is written and loaded before it is read for the arrival, and the state
// is loaded into the model before the rules run.
void TestNoticeRules::notices()
{
    QFETCH(QByteArray, arrival);
    QFETCH(QByteArray, obreconnect);
    QFETCH(PartyState, before);
    QFETCH(PartyState, after);

    TestSettings settings;
    connectAsBob(settings, obreconnect);
    PartyLineModel model;
    model.setBotName("Hub");
    setUp(before, model);

    applyArrival(arrival, model, settings.sessionProfile("Hub"));

    QCOMPARE(model.users().keys(), after.users);
    // The count has to follow the list, so a join or leave that changed one without the other
    // fails here.
    QCOMPARE(model.userCount(), int(after.users.size()));
    QCOMPARE(model.awayList(), after.away);
    QCOMPARE(model.awayNoticeList(), after.awayNotice);
    QCOMPARE(model.awayIndicator(), after.indicator);
    QCOMPARE(model.reconnectPending(), after.reconnect);
}

// The notices about away states expect a redraw even when they change no list entry. A join and a
// nick change expect none.
void TestNoticeRules::repaint_data()
{
    QTest::addColumn<QByteArray>("arrival");
    QTest::addColumn<bool>("repainted");
    QTest::addRow("away notice") << QByteArray("*** bob is away: lunch\r\n") << true;
    QTest::addRow("gone away") << QByteArray("*** bob is now away: lunch\r\n") << true;
    QTest::addRow("back, not in the list") << QByteArray("*** bob is no longer away.\r\n") << true;
    QTest::addRow("has, not in the list") << QByteArray("x bob has y\r\n") << true;
    QTest::addRow("join") << QByteArray("*** bob joined the party line.\r\n") << false;
    QTest::addRow("nick change") << QByteArray("*** Nick change: a -> b\r\n") << false;
}

// Notices about away states draw the whole list again, so its colours follow.
void TestNoticeRules::repaint()
{
    QFETCH(QByteArray, arrival);
    QFETCH(bool, repainted);

    TestSettings settings;
    PartyLineModel model;
    model.setBotName("Hub");
    // Three entries keep a change of one row apart from a redraw of the whole list, which spans
    // rows 0 to 2. The nick change row renames a@Hub, so it touches a row without spanning them
    // all.
    setUp(onList({"a@Hub", "b@Hub", "c@Hub"}), model);
    // Watches from here on, so signals sent while the list was filled do not count.
    QSignalSpy changes(&model.users(), &QAbstractItemModel::dataChanged);

    applyArrival(arrival, model, settings.sessionProfile("Hub"));

    bool wholeList = false;
    // One signal that reaches from the first row to the last is enough. Several smaller ones that
    // cover the list together would not count.
    for (const QList<QVariant>& change : changes)
        wholeList = wholeList || (change.at(0).toModelIndex().row() == 0 &&
                                  change.at(1).toModelIndex().row() == model.users().size() - 1);
    QCOMPARE(wholeList, repainted);
}

// Checks that full lists refuse new entries and that the count of users keeps in step.
void TestNoticeRules::joinsBeyondTheLimit()
{
    TestSettings settings;
    PartyLineModel model;
    model.setBotName("Hub");
    // The list is filled directly and not through notices. The numbered names are all different,
    // so u0 stands for exactly one entry, the first.
    for (qsizetype i = 0; i < MaxUserEntries; ++i)
        model.users().append("u" + QByteArray::number(i) + "@Hub");
    model.setUserCount(int(MaxUserEntries));

    // The list is full, so bob is turned away, and the count must not rise for a join that added
    // nothing.
    applyArrival("*** bob joined the party line.\r\n", model, settings.sessionProfile("Hub"));
    QCOMPARE(model.users().size(), MaxUserEntries);
    QCOMPARE(model.userCount(), int(MaxUserEntries));

    // The leave frees a place before the join in the same arrival is handled, so bob is now taken
    // in at the end and the count is back at the limit.
    applyArrival("*** u0 left the party line.\r\n*** bob joined the party line.\r\n", model,
                 settings.sessionProfile("Hub"));
    QCOMPARE(model.users().keys().last(), QByteArray("bob@Hub"));
    QCOMPARE(model.userCount(), int(MaxUserEntries));

    // The same user goes away once more than the list can hold. Equal keys are added again, so the
    // list fills up with them and the last notice is refused.
    for (qsizetype i = 0; i < MaxNameListMembers + 1; ++i)
        applyArrival("*** bob is now away: x\r\n", model, settings.sessionProfile("Hub"));
    QCOMPARE(model.awayList().size(), MaxNameListMembers);
}

// The model and the rules need an event loop's application object but no windows, so the tests
// also run without a display.
QTEST_GUILESS_MAIN(TestNoticeRules)
#include "tst_noticerules.moc"
