/*
 * Exercises TTCP from both ends of a loopback connection, with FakeBot as the listening peer. A
 * test connects, lets one side send, close or reset, and compares what the signals and the bot's
 * record show. Signals arrive through the event loop, so spies and handlers are attached before
 * the action, and the waits keep the loop turning. Where an event must come once or not at all,
 * the test waits a little longer before it counts.
 */
#include "net/TTCP.h"
#include "support/FakeBot.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

// The TCP control against loopback peers: connection, bytes both ways unchanged, the close
// by the peer, resets and failures.
namespace {
// Opens the control's connection to the bot and waits until both ends see it.
bool connectTo(TTCP& tcp, FakeBot& bot)
{
    // wait() counts only emissions after its own call, so this works as long as OnConnect comes
    // from the event loop and not from inside Connect.
    QSignalSpy connected(&tcp, &TTCP::OnConnect);
    tcp.Connect("127.0.0.1", bot.port());
    return connected.wait() && bot.waitForClient();
}
} // namespace

class TestTTCP : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test doesn't run a slot ending in _data as a test: it fills the table, and the slot of
    // the same name then runs once per row.
    void connectsToEachAddressForm_data();
    void connectsToEachAddressForm();
    void bytesPassUnchanged();
    void sendsLeaveInOrderAndComplete();
    void peerCloseIsReportedOnceAfterItsData();
    void floodArrivesInSlicesThenTheClose();
    void resetByPeerIsAClose();
    void closeIsImmediateAndSilent();
    void failedAttemptsReportAnError_data();
    void failedAttemptsReportAnError();
    void reconnectAfterClose();
};

void TestTTCP::connectsToEachAddressForm_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("ipv6");
    QTest::addRow("IPv4 address") << "127.0.0.1" << false;
    QTest::addRow("IPv6 address") << "::1" << true;
    // The bot listens on the IPv4 loopback address here, so a name that also resolves to ::1 must
    // still end up at 127.0.0.1.
    QTest::addRow("host name") << "localhost" << false;
}

void TestTTCP::connectsToEachAddressForm()
{
    QFETCH(QString, host);
    QFETCH(bool, ipv6);
    FakeBot bot(ipv6 ? QHostAddress::LocalHostIPv6 : QHostAddress::LocalHost);
    TTCP tcp;
    QSignalSpy connected(&tcp, &TTCP::OnConnect);
    tcp.Connect(host, bot.port());
    // Checked before the event loop runs: the state must have left Closed by the time Connect
    // returns.
    QVERIFY(tcp.State() != TTCP::Closed);
    QVERIFY(connected.wait());
    QCOMPARE(tcp.State(), qint16(TTCP::Connected));
    QVERIFY(tcp.LocalPort() != 0);
}

void TestTTCP::bytesPassUnchanged()
{
    FakeBot bot;
    TTCP tcp;
    QVERIFY(connectTo(tcp, bot));

    QByteArray everyByte;
    // The 256 values include NUL, CR, LF and bytes above 127, so a cut at zero, a line-end
    // translation or a text conversion would show.
    for (int i = 0; i < 256; ++i)
        everyByte += char(i);
    QByteArray got;
    // The bytes may come in several events, so they are gathered. A QCOMPARE failing in here
    // leaves only the lambda; the failure is still recorded.
    connect(&tcp, &TTCP::OnDataArrival, &tcp, [&](qint64 total) {
        const QByteArray data = tcp.GetData(total);
        QCOMPARE(data.size(), total);
        got += data;
    });
    bot.send(everyByte);
    QTRY_COMPARE(got, everyByte);

    tcp.SendData(everyByte);
    QVERIFY(bot.waitForReceivedSize(256));
    QCOMPARE(bot.received(), everyByte);
}

void TestTTCP::sendsLeaveInOrderAndComplete()
{
    FakeBot bot;
    TTCP tcp;
    QSignalSpy connected(&tcp, &TTCP::OnConnect);
    QSignalSpy completed(&tcp, &TTCP::OnSendComplete);
    tcp.Connect("127.0.0.1", bot.port());
    QVERIFY(connected.wait());
    QByteArray expected;
    // The sends follow each other without a turn of the event loop. Ten lines of 7 bytes and
    // ninety of 8 make 790 bytes.
    for (int i = 0; i < 100; ++i) {
        const QByteArray line = "line " + QByteArray::number(i) + '\r';
        tcp.SendData(line);
        expected += line;
    }
    QVERIFY(bot.waitForReceivedSize(expected.size()));
    QCOMPARE(bot.received(), expected);
    // At least one completion is required, not one per SendData.
    QTRY_VERIFY(completed.count() >= 1);
}

void TestTTCP::peerCloseIsReportedOnceAfterItsData()
{
    FakeBot bot;
    TTCP tcp;
    QVERIFY(connectTo(tcp, bot));
    // One shared list records the order of the events, which separate spies would not show.
    QStringList events;
    connect(&tcp, &TTCP::OnDataArrival, &tcp,
            [&](qint64 total) { events << "data:" + QString::fromLatin1(tcp.GetData(total)); });
    connect(&tcp, &TTCP::OnClose, &tcp, [&] { events << "close"; });
    connect(&tcp, &TTCP::OnError, &tcp, [&] { events << "error"; });
    bot.send("bye\r\n");
    bot.closeClient();
    QTRY_VERIFY(events.contains("close"));
    // Gives a second close or a late error time to appear.
    QTest::qWait(100);
    QCOMPARE(events, (QStringList{"data:bye\r\n", "close"}));
}

void TestTTCP::floodArrivesInSlicesThenTheClose()
{
    FakeBot bot;
    TTCP tcp;
    QVERIFY(connectTo(tcp, bot));
    QByteArray flood;
    // Numbered lines make a lost, repeated or swapped slice visible.
    for (int i = 0; flood.size() < 3 * 1024 * 1024; ++i)
        flood += "line " + QByteArray::number(i) + "\r\n";
    QByteArray got;
    qint64 largest = 0;
    bool closedBeforeAllData = false;
    bool closed = false;
    connect(&tcp, &TTCP::OnDataArrival, &tcp, [&](qint64 total) {
        largest = qMax(largest, total);
        got += tcp.GetData(total);
    });
    // The sizes are compared at the moment of the close, since data arriving later would hide a
    // close that came too early.
    connect(&tcp, &TTCP::OnClose, &tcp, [&] {
        closedBeforeAllData = got.size() < flood.size();
        closed = true;
    });
    bot.send(flood);
    bot.closeClient();
    QTRY_VERIFY_WITH_TIMEOUT(closed, 20000);
    QVERIFY(!closedBeforeAllData);
    QCOMPARE(got, flood);
    QVERIFY(largest <= TTCP::MaxArrivalBytes);
}

void TestTTCP::resetByPeerIsAClose()
{
    FakeBot bot;
    TTCP tcp;
    QSignalSpy connected(&tcp, &TTCP::OnConnect);
    QSignalSpy closed(&tcp, &TTCP::OnClose);
    QSignalSpy errors(&tcp, &TTCP::OnError);
    tcp.Connect("127.0.0.1", bot.port());
    QVERIFY(connected.wait());
    // The bot must have accepted the client before it can reset it.
    QVERIFY(bot.waitForClient());
    bot.resetClient();
    QVERIFY(closed.wait());
    QTest::qWait(100);
    QCOMPARE(closed.count(), 1);
    QCOMPARE(errors.count(), 0);
}

void TestTTCP::closeIsImmediateAndSilent()
{
    FakeBot bot;
    TTCP tcp;
    QSignalSpy connected(&tcp, &TTCP::OnConnect);
    QSignalSpy closed(&tcp, &TTCP::OnClose);
    tcp.Connect("127.0.0.1", bot.port());
    QVERIFY(connected.wait());
    tcp.SendData("unsent? no, sent before the close\r");
    tcp.Close();
    QCOMPARE(tcp.State(), qint16(TTCP::Closed));
    // Waiting for the bot also turns the event loop, so a late OnClose would reach the spy.
    QVERIFY(bot.waitForDisconnect());
    QCOMPARE(closed.count(), 0);
}

void TestTTCP::failedAttemptsReportAnError_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    // A port that was just free on loopback: nothing listens there.
    QTcpServer probe;
    // Port 0 lets the system pick a free port.
    probe.listen(QHostAddress::LocalHost, 0);
    const int closedPort = probe.serverPort();
    probe.close();
    QTest::addRow("closed port") << "127.0.0.1" << closedPort;
    // The .invalid domain is reserved and never resolves, so the port plays no part.
    QTest::addRow("name that does not resolve") << "no-such-host.invalid" << 3333;
    // Cut to 16 bits, 70000 would become the valid port 4464, so the range has to be tested on the
    // full number.
    QTest::addRow("port out of range") << "127.0.0.1" << 70000;
}

void TestTTCP::failedAttemptsReportAnError()
{
    QFETCH(QString, host);
    QFETCH(int, port);
    TTCP tcp;
    QSignalSpy errors(&tcp, &TTCP::OnError);
    QSignalSpy closed(&tcp, &TTCP::OnClose);
    tcp.Connect(host, port);
    // A name lookup can outlast the default five seconds.
    QVERIFY(errors.wait(10000));
    QTest::qWait(50);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(closed.count(), 0);
    QCOMPARE(tcp.State(), qint16(TTCP::Closed));
}

void TestTTCP::reconnectAfterClose()
{
    FakeBot bot;
    TTCP tcp;
    QSignalSpy connected(&tcp, &TTCP::OnConnect);
    tcp.Connect("127.0.0.1", bot.port());
    QVERIFY(connected.wait());
    tcp.Close();
    tcp.Connect("127.0.0.1", bot.port());
    // Needs a fresh OnConnect; the first one doesn't satisfy this wait.
    QVERIFY(connected.wait());
    QCOMPARE(connected.count(), 2);
    QTRY_COMPARE(bot.connectionCount(), 2);
}

QTEST_GUILESS_MAIN(TestTTCP)
#include "tst_ttcp.moc"
