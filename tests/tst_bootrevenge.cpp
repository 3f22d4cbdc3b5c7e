/*
 * Tests how a boot notice is read and when a boot is answered with a boot of the booter.
 * BootRevenge gets a clock from the test and is told of connections opening, closing and failing.
 * A boot reported on one connection is answered by takeReply() on the next, provided that this one
 * follows directly and its login finishes. Two boots too close together turn revenge off, which
 * booted() reports by a notice. The table rows cover options and timing, the single tests the
 * order of the calls.
 */
#include "session/BootRevenge.h"

#include <QTest>

namespace {
// One boot of this user: when it comes, and the nick of the notice.
struct Boot
{
    // Counted from the start of the row; the test adds a fixed base to it.
    qint64 atMs;
    QByteArray booter;
};

// The profile's revenge options for one row: revenge on, reason "Lamer !", reconnecting.
BootRevenge::Options revengeOptions(bool ignoreBooter = false, bool revenge = true, bool reconnects = true)
{
    // Filled by position: revenge on, reason, ignore the booter, reconnect. The parameters above
    // come in another order, so revengeOptions(true, false) ignores the booter but has revenge
    // off.
    return {revenge, "Lamer !", ignoreBooter, reconnects};
}

// What a reconnection whose login finished did: its boot line and ignore key, or "-".
QByteArray replyText(const std::optional<BootRevenge::Reply>& reply)
{
    // The separator stays when there is no ignore key, so ".boot alice|" is a reply without one,
    // while "-" means no reply at all.
    return reply ? reply->bootLine + '|' + reply->ignoreKey : QByteArray("-");
}
} // namespace

// Needed for using these types as test data columns.
Q_DECLARE_METATYPE(Boot)
Q_DECLARE_METATYPE(BootRevenge::Options)

class TestBootRevenge : public QObject
{
    Q_OBJECT

private slots:
    void booterOfNotice_data();
    void booterOfNotice();
    void boots_data();
    void boots();
    void oneReplyPerBoot();
    void replyOnlyAfterReconnection();
    void droppedWhenReconnectionFails();
    void droppedWhenReconnectionCloses();
};

void TestBootRevenge::booterOfNotice_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("booter");

    QTest::addRow("raw") << QByteArray("You've been booted from the bot by alice.") << QByteArray("alice");
    // The line may still carry the carriage return of a telnet line end, which must not become
    // part of the nick.
    QTest::addRow("telnet") << QByteArray("You've been booted from the bot by alice.\r") << QByteArray("alice");
    QTest::addRow("with reason") << QByteArray("You've been booted from the bot by tester: go away now\r")
                                 << QByteArray("tester");
    // The nick ends at the colon here, so the dot at the end belongs to the reason.
    QTest::addRow("reason ending in a dot")
        << QByteArray("You've been booted from the bot by alice: bye.") << QByteArray("alice");
    // Just the one closing dot of the sentence is dropped; the dot inside the nick stays.
    QTest::addRow("nick ending in a dot")
        << QByteArray("You've been booted from the bot by al.i.\r") << QByteArray("al.i");
    QTest::addRow("from a linked bot") << QByteArray("You've been booted from the bot by alice@Leaf.")
                                       << QByteArray("alice@Leaf");
    // Being put out of the file section is not a boot from the bot, so it names no booter.
    QTest::addRow("file section") << QByteArray("You've been booted from the file section by alice.\r") << QByteArray();
    QTest::addRow("someone else booted") << QByteArray("*** alice booted bob from the party line.\r") << QByteArray();
    QTest::addRow("poof") << QByteArray("-=- poof -=-\r") << QByteArray();
    QTest::addRow("cut short") << QByteArray("You've been booted from the bot by") << QByteArray();
}

void TestBootRevenge::booterOfNotice()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, booter);

    // The leading :: picks the free function under test; without it the name would mean this
    // method.
    QCOMPARE(::booterOfNotice(line), booter);
}

// Each boot is followed by the reconnection and its finished login.
void TestBootRevenge::boots_data()
{
    QTest::addColumn<BootRevenge::Options>("options");
    QTest::addColumn<QList<Boot>>("boots");
    QTest::addColumn<QList<QByteArray>>("replies");
    QTest::addColumn<QList<int>>("noticesAfter"); // the boots whose notice says revenge is off

    const QList<int> quiet;
    QTest::addRow("boot") << revengeOptions() << QList<Boot>{{0, "alice"}} << QList<QByteArray>{".boot alice Lamer !|"}
                          << quiet;
    // A nick without a bot part gets the name of the bot the user is on, so alice is ignored as
    // alice@Hub. In the next row alice@Leaf already has one and stays as it is.
    QTest::addRow("boot, ignore booter") << revengeOptions(true) << QList<Boot>{{0, "alice"}}
                                         << QList<QByteArray>{".boot alice Lamer !|alice@Hub"} << quiet;
    QTest::addRow("boot from a linked bot, ignore booter")
        << revengeOptions(true) << QList<Boot>{{0, "alice@Leaf"}}
        << QList<QByteArray>{".boot alice@Leaf Lamer !|alice@Leaf"} << quiet;
    // Without a reason the line ends right after the nick, with no space left over.
    QTest::addRow("empty reason") << BootRevenge::Options{true, "", false, true} << QList<Boot>{{0, "alice"}}
                                  << QList<QByteArray>{".boot alice|"} << quiet;
    QTest::addRow("revenge off") << revengeOptions(true, false) << QList<Boot>{{0, "alice"}} << QList<QByteArray>{"-"}
                                 << quiet;
    // With reconnecting off no reply is owed, even though the test opens another connection
    // afterwards.
    QTest::addRow("no reconnection") << revengeOptions(true, true, false) << QList<Boot>{{0, "alice"}}
                                     << QList<QByteArray>{"-"} << quiet;
    // A user booted under the own nick must not boot back. The two rows after this one show that
    // neither letter case nor a bot part after the nick makes a difference.
    QTest::addRow("own nick") << revengeOptions(true) << QList<Boot>{{0, "bob"}} << QList<QByteArray>{"-"} << quiet;
    QTest::addRow("own nick, other case")
        << revengeOptions() << QList<Boot>{{0, "BoB"}} << QList<QByteArray>{"-"} << quiet;
    QTest::addRow("own nick on a linked bot")
        << revengeOptions() << QList<Boot>{{0, "bob@Leaf"}} << QList<QByteArray>{"-"} << quiet;
    // 61000 ms is beyond the limit, so both boots are answered and revenge stays on.
    QTest::addRow("second boot after 61 s")
        << revengeOptions() << QList<Boot>{{0, "alice"}, {61000, "carol"}}
        << QList<QByteArray>{".boot alice Lamer !|", ".boot carol Lamer !|"} << quiet;
    QTest::addRow("second boot within 60 s") << revengeOptions() << QList<Boot>{{0, "alice"}, {59000, "alice"}}
                                             << QList<QByteArray>{".boot alice Lamer !|", "-"} << QList<int>{1};
    // The limit itself still counts as too soon: exactly 60000 ms turns revenge off, just as 59000
    // does.
    QTest::addRow("second boot at 60 s") << revengeOptions() << QList<Boot>{{0, "alice"}, {60000, "alice"}}
                                         << QList<QByteArray>{".boot alice Lamer !|", "-"} << QList<int>{1};
    // The boot at 1000 turns revenge off. Those at 500000 and 900000 are far from the ones before
    // them, yet get no reply, and the notice is not repeated: only index 1 is listed.
    QTest::addRow("off for the rest of the run")
        << revengeOptions() << QList<Boot>{{0, "alice"}, {1000, "alice"}, {500000, "carol"}, {900000, "dave"}}
        << QList<QByteArray>{".boot alice Lamer !|", "-", "-", "-"} << QList<int>{1};
    // The own boot at 0 gets no reply but its time is remembered, so alice at 30000 comes within
    // the limit and turns revenge off.
    QTest::addRow("own boot counts as the previous one")
        << revengeOptions() << QList<Boot>{{0, "bob"}, {30000, "alice"}} << QList<QByteArray>{"-", "-"}
        << QList<int>{1};
    // With the option off there is nothing to turn off, so quick boots give no notice and
    // turnedOff() stays false.
    QTest::addRow("quick boots with revenge off")
        << revengeOptions(false, false) << QList<Boot>{{0, "alice"}, {1000, "alice"}} << QList<QByteArray>{"-", "-"}
        << quiet;
}

void TestBootRevenge::boots()
{
    QFETCH(BootRevenge::Options, options);
    QFETCH(QList<Boot>, boots);
    QFETCH(QList<QByteArray>, replies);
    QFETCH(QList<int>, noticesAfter);

    qint64 now = 0;
    // The clock reads the local variable by reference, so setting it below moves the time without
    // any waiting.
    BootRevenge revenge([&now] { return now; });
    QList<QByteArray> done;
    QList<int> notices;
    for (int i = 0; i < boots.size(); ++i) {
        // Boots at 0 and 59000 thus happen at 1000000 and 1059000; only their distance matters to
        // the rows.
        now = 1000000 + boots.at(i).atMs;
        revenge.connectionOpened();
        const QByteArray notice = revenge.booted(boots.at(i).booter, "bob", "Hub", options);
        // An empty notice means that this boot did not turn revenge off. Otherwise the index of
        // the boot is noted, to be compared with the row's list.
        if (!notice.isEmpty()) {
            QVERIFY2(notice.contains("Revenge mode is off"), notice.constData());
            notices.append(i);
        }
        revenge.connectionClosed();
        // This second opening stands for the reconnection, and takeReply() for its finished login.
        revenge.connectionOpened();
        done.append(replyText(revenge.takeReply()));
        // Each round has to end closed, because the next one begins by opening a connection.
        revenge.connectionClosed();
    }
    QCOMPARE(done, replies);
    QCOMPARE(notices, noticesAfter);
    // A notice and the off state must go together: revenge is off at the end exactly when the row
    // expects a notice.
    QCOMPARE(revenge.turnedOff(), !noticesAfter.isEmpty());
}

void TestBootRevenge::oneReplyPerBoot()
{
    // The clock can stand still, as a single boot has no earlier one to be measured against.
    BootRevenge revenge([] { return 0; });
    revenge.connectionOpened();
    revenge.booted("alice", "bob", "Hub", revengeOptions());
    revenge.connectionClosed();
    revenge.connectionOpened();
    QCOMPARE(replyText(revenge.takeReply()), QByteArray(".boot alice Lamer !|"));
    // Taking the reply uses it up, both for this connection and for the reconnection that follows.
    QCOMPARE(replyText(revenge.takeReply()), QByteArray("-"));
    revenge.connectionClosed();
    revenge.connectionOpened();
    QCOMPARE(replyText(revenge.takeReply()), QByteArray("-"));
}

// A login that finishes on the booted connection itself (the bot has not closed yet) owes nothing.
void TestBootRevenge::replyOnlyAfterReconnection()
{
    BootRevenge revenge([] { return 0; });
    revenge.connectionOpened();
    revenge.booted("alice", "bob", "Hub", revengeOptions());
    // Asking too early gives nothing but must not discard the reply, which is still there after
    // the reconnection below.
    QCOMPARE(replyText(revenge.takeReply()), QByteArray("-"));
    revenge.connectionClosed();
    revenge.connectionOpened();
    QCOMPARE(replyText(revenge.takeReply()), QByteArray(".boot alice Lamer !|"));
}

// The reconnection failed; a connection the user opens later is not the reconnection.
void TestBootRevenge::droppedWhenReconnectionFails()
{
    BootRevenge revenge([] { return 0; });
    revenge.connectionOpened();
    revenge.booted("alice", "bob", "Hub", revengeOptions());
    revenge.connectionClosed();
    // Comes in place of connectionOpened() for the reconnection and ends the claim to a reply.
    revenge.connectionFailed();
    revenge.connectionOpened();
    QCOMPARE(replyText(revenge.takeReply()), QByteArray("-"));
}

// The reconnection closed before its login finished; the next connection owes nothing.
void TestBootRevenge::droppedWhenReconnectionCloses()
{
    BootRevenge revenge([] { return 0; });
    revenge.connectionOpened();
    revenge.booted("alice", "bob", "Hub", revengeOptions());
    revenge.connectionClosed();
    revenge.connectionOpened();
    // Closed without a call of takeReply(), as happens when the login never finishes; that alone
    // must drop the reply.
    revenge.connectionClosed();
    revenge.connectionOpened();
    QCOMPARE(replyText(revenge.takeReply()), QByteArray("-"));
}

QTEST_GUILESS_MAIN(TestBootRevenge)
#include "tst_bootrevenge.moc"
