/*
 * Drives a real BotConnection over loopback sockets and checks which signals it emits, in what
 * order, and the state it ends in. FakeBot is the peer that exchanges data, HangingPort the one
 * that leaves an attempt unanswered. Network events reach the control while the event loop runs,
 * so the tests go on through spy waits, QTRY_ macros and qWait. Spies are created before the call
 * they observe, because a QSignalSpy records only from its construction on. Where silence is
 * expected, the loop keeps running so that a late signal would be counted.
 */
#include "net/BotConnection.h"
#include "support/FakeBot.h"
#include "support/HangingPort.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

// The TCP control against loopback peers: connection, bytes both ways unchanged, the close
// by the peer, resets, failures, attempts that hang and peers that stop reading.
namespace {
// Opens the control's connection to the bot and waits until both ends see it.
bool connectTo(BotConnection& tcp, FakeBot& bot)
{
    QSignalSpy connected(&tcp, &BotConnection::connected);
    tcp.connectTo("127.0.0.1", bot.port());
    return connected.wait() && bot.waitForClient();
}

// Returns -1 when getsockopt fails, since value is then left as it was; no caller expects -1, so a
// failed query fails the test.
int tcpOption(const QTcpSocket& socket, int level, int option)
{
    int value = -1;
    socklen_t size = sizeof value;
    ::getsockopt(int(socket.socketDescriptor()), level, option, &value, &size);
    return value;
}
} // namespace

class TestBotConnection : public QObject
{
    Q_OBJECT

private slots:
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
    void attemptThatHangsTimesOut();
    void cancelledAttemptStaysSilentAndTheNextOpens();
    void keepAliveTimesReachTheSocket();
    void peerThatStopsReadingIsReportedClosed();
};

void TestBotConnection::connectsToEachAddressForm_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("ipv6");
    QTest::addRow("IPv4 address") << "127.0.0.1" << false;
    QTest::addRow("IPv6 address") << "::1" << true;
    QTest::addRow("host name") << "localhost" << false;
}

void TestBotConnection::connectsToEachAddressForm()
{
    QFETCH(QString, host);
    QFETCH(bool, ipv6);
    FakeBot bot(ipv6 ? QHostAddress::LocalHostIPv6 : QHostAddress::LocalHost);
    BotConnection tcp;
    QSignalSpy connected(&tcp, &BotConnection::connected);
    tcp.connectTo(host, bot.port());
    // No event loop has run since connectTo returned, so the state must have left Closed within
    // the call itself.
    QVERIFY(tcp.state() != BotConnection::Closed);
    QVERIFY(connected.wait());
    QCOMPARE(tcp.state(), qint16(BotConnection::Connected));
    QVERIFY(tcp.localPort() != 0);
}

void TestBotConnection::bytesPassUnchanged()
{
    FakeBot bot;
    BotConnection tcp;
    QVERIFY(connectTo(tcp, bot));

    // All 256 values include NUL, CR, LF and 0xFF, so a text conversion, a line end translation or
    // a stop at NUL would change the bytes.
    QByteArray everyByte;
    for (int i = 0; i < 256; ++i)
        everyByte += char(i);
    QByteArray got;
    connect(&tcp, &BotConnection::dataArrived, &tcp, [&](qint64 total) {
        const QByteArray data = tcp.read(total);
        QCOMPARE(data.size(), total);
        got += data;
    });
    bot.send(everyByte);
    QTRY_COMPARE(got, everyByte);

    tcp.send(everyByte);
    QVERIFY(bot.waitForReceivedSize(256));
    QCOMPARE(bot.received(), everyByte);
}

void TestBotConnection::sendsLeaveInOrderAndComplete()
{
    FakeBot bot;
    BotConnection tcp;
    QSignalSpy connected(&tcp, &BotConnection::connected);
    QSignalSpy completed(&tcp, &BotConnection::sendComplete);
    tcp.connectTo("127.0.0.1", bot.port());
    QVERIFY(connected.wait());
    QByteArray expected;
    // TCP keeps no message borders, so the comparison is with all lines joined: 10 lines of 7
    // bytes and 90 of 8 make 790 bytes.
    for (int i = 0; i < 100; ++i) {
        const QByteArray line = "line " + QByteArray::number(i) + '\r';
        tcp.send(line);
        expected += line;
    }
    QVERIFY(bot.waitForReceivedSize(expected.size()));
    QCOMPARE(bot.received(), expected);
    QTRY_VERIFY(completed.count() >= 1);
}

void TestBotConnection::peerCloseIsReportedOnceAfterItsData()
{
    FakeBot bot;
    BotConnection tcp;
    QVERIFY(connectTo(tcp, bot));
    QStringList events;
    connect(&tcp, &BotConnection::dataArrived, &tcp,
            [&](qint64 total) { events << "data:" + QString::fromUtf8(tcp.read(total)); });
    connect(&tcp, &BotConnection::closed, &tcp, [&] { events << "close"; });
    connect(&tcp, &BotConnection::failed, &tcp, [&] { events << "error"; });
    bot.send("bye\r\n");
    // The test does not wait between data and close, so the control may learn of both together and
    // still has to deliver the data first.
    bot.closeClient();
    QTRY_VERIFY(events.contains("close"));
    QTest::qWait(100);
    QCOMPARE(events, (QStringList{"data:bye\r\n", "close"}));
}

void TestBotConnection::floodArrivesInSlicesThenTheClose()
{
    FakeBot bot;
    BotConnection tcp;
    QVERIFY(connectTo(tcp, bot));
    QByteArray flood;
    // Runs until the first line that reaches 3 MiB, 3145728 bytes. The numbers make the lines
    // differ, so a lost or swapped slice shows in the comparison.
    for (int i = 0; flood.size() < 3 * 1024 * 1024; ++i)
        flood += "line " + QByteArray::number(i) + "\r\n";
    QByteArray got;
    qint64 largest = 0;
    bool closedBeforeAllData = false;
    bool closed = false;
    connect(&tcp, &BotConnection::dataArrived, &tcp, [&](qint64 total) {
        largest = qMax(largest, total);
        got += tcp.read(total);
    });
    connect(&tcp, &BotConnection::closed, &tcp, [&] {
        // Has to be judged inside the slot: data that came after the signal could make got
        // complete by the time the test looks.
        closedBeforeAllData = got.size() < flood.size();
        closed = true;
    });
    bot.send(flood);
    bot.closeClient();
    QTRY_VERIFY_WITH_TIMEOUT(closed, 20000);
    QVERIFY(!closedBeforeAllData);
    QCOMPARE(got, flood);
    QVERIFY(largest <= BotConnection::MaxArrivalBytes);
}

void TestBotConnection::resetByPeerIsAClose()
{
    FakeBot bot;
    BotConnection tcp;
    QSignalSpy connected(&tcp, &BotConnection::connected);
    QSignalSpy closed(&tcp, &BotConnection::closed);
    QSignalSpy errors(&tcp, &BotConnection::failed);
    tcp.connectTo("127.0.0.1", bot.port());
    QVERIFY(connected.wait());
    QVERIFY(bot.waitForClient());
    bot.resetClient();
    QVERIFY(closed.wait());
    QTest::qWait(100);
    QCOMPARE(closed.count(), 1);
    // QTcpSocket reports a reset as an error as well, so this checks that the control does not
    // pass it on as failed.
    QCOMPARE(errors.count(), 0);
}

void TestBotConnection::closeIsImmediateAndSilent()
{
    FakeBot bot;
    BotConnection tcp;
    QSignalSpy connected(&tcp, &BotConnection::connected);
    QSignalSpy closed(&tcp, &BotConnection::closed);
    tcp.connectTo("127.0.0.1", bot.port());
    QVERIFY(connected.wait());
    tcp.send("unsent? no, sent before the close\r");
    tcp.close();
    QCOMPARE(tcp.state(), qint16(BotConnection::Closed));
    QVERIFY(bot.waitForDisconnect());
    // The wait for the bot has run the event loop, so a closed signal queued by close() would have
    // arrived by now. The signal is kept for ends that close() did not cause.
    QCOMPARE(closed.count(), 0);
}

void TestBotConnection::failedAttemptsReportAnError_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    // A port that was just free on loopback: nothing listens there.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const int closedPort = probe.serverPort();
    probe.close();
    QTest::addRow("closed port") << "127.0.0.1" << closedPort;
    QTest::addRow("name that does not resolve") << "no-such-host.invalid" << 3333;
    // Above 65535; cut to 16 bits it would become 4464 and the attempt would go to a real port, so
    // the column is an int.
    QTest::addRow("port out of range") << "127.0.0.1" << 70000;
}

void TestBotConnection::failedAttemptsReportAnError()
{
    QFETCH(QString, host);
    QFETCH(int, port);
    BotConnection tcp;
    QSignalSpy errors(&tcp, &BotConnection::failed);
    QSignalSpy closed(&tcp, &BotConnection::closed);
    tcp.connectTo(host, port);
    // wait() returns true only for a signal emitted while it runs. Even the port out of range
    // therefore has to be reported from the event loop, not from within connectTo.
    QVERIFY(errors.wait(10000));
    QTest::qWait(50);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(closed.count(), 0);
    QCOMPARE(tcp.state(), qint16(BotConnection::Closed));
}

void TestBotConnection::reconnectAfterClose()
{
    FakeBot bot;
    BotConnection tcp;
    QSignalSpy connected(&tcp, &BotConnection::connected);
    tcp.connectTo("127.0.0.1", bot.port());
    QVERIFY(connected.wait());
    tcp.close();
    // Follows close() directly: the control must be reusable at once, and the end of the first
    // connection must not disturb the second.
    tcp.connectTo("127.0.0.1", bot.port());
    QVERIFY(connected.wait());
    QCOMPARE(connected.count(), 2);
    QTRY_COMPARE(bot.connectionCount(), 2);
}

void TestBotConnection::attemptThatHangsTimesOut()
{
    HangingPort hanging;
    QVERIFY(hanging.isHanging());
    BotConnection tcp;
    tcp.setConnectTimeoutMs(500);
    QSignalSpy connected(&tcp, &BotConnection::connected);
    QSignalSpy errors(&tcp, &BotConnection::failed);
    QSignalSpy closed(&tcp, &BotConnection::closed);
    tcp.connectTo("127.0.0.1", hanging.port());
    QCOMPARE(tcp.state(), qint16(BotConnection::Connecting));
    QVERIFY(errors.wait(10000));
    QCOMPARE(tcp.lastFailure(), BotConnection::Failure::TimedOut);
    QCOMPARE(tcp.state(), qint16(BotConnection::Closed));
    QVERIFY(!errors.wait(200));
    QCOMPARE(errors.count(), 1);
    QCOMPARE(connected.count(), 0);
    QCOMPARE(closed.count(), 0);

    // A refused attempt after it is an ordinary failure again.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 closedPort = probe.serverPort();
    probe.close();
    tcp.connectTo("127.0.0.1", closedPort);
    QVERIFY(errors.wait(10000));
    // A new failure must replace the stored one; a leftover TimedOut from the first attempt would
    // fail here.
    QCOMPARE(tcp.lastFailure(), BotConnection::Failure::Error);
}

void TestBotConnection::cancelledAttemptStaysSilentAndTheNextOpens()
{
    HangingPort hanging;
    QVERIFY(hanging.isHanging());
    BotConnection tcp;
    // The waits of 800 ms below outlast this limit, so a timer left running after close() or after
    // the connection opened would fire within them.
    tcp.setConnectTimeoutMs(300);
    QSignalSpy connected(&tcp, &BotConnection::connected);
    QSignalSpy errors(&tcp, &BotConnection::failed);
    tcp.connectTo("127.0.0.1", hanging.port());
    tcp.close();
    QCOMPARE(tcp.state(), qint16(BotConnection::Closed));
    // Past the connect timeout: the cancelled attempt reports nothing.
    QVERIFY(!errors.wait(800));

    FakeBot bot;
    tcp.connectTo("127.0.0.1", bot.port());
    QVERIFY(connected.wait());
    // Open connections do not time out.
    QVERIFY(!errors.wait(800));
    QCOMPARE(tcp.state(), qint16(BotConnection::Connected));
}

void TestBotConnection::keepAliveTimesReachTheSocket()
{
    FakeBot bot;
    BotConnection tcp;
    // Idle and interval are in seconds, then comes the probe count, then the unacknowledged time
    // in milliseconds. The four values differ, so two swapped fields would show.
    tcp.setKeepAlive(TcpKeepAlive{7, 3, 2, 4500});
    QVERIFY(connectTo(tcp, bot));
    // This relies on the socket being a child of the control. Its options are read from the native
    // descriptor, hence only after the connection is open.
    const auto* socket = tcp.findChild<QTcpSocket*>();
    QVERIFY(socket);
    QCOMPARE(tcpOption(*socket, SOL_SOCKET, SO_KEEPALIVE), 1);
    QCOMPARE(tcpOption(*socket, IPPROTO_TCP, TCP_KEEPIDLE), 7);
    QCOMPARE(tcpOption(*socket, IPPROTO_TCP, TCP_KEEPINTVL), 3);
    QCOMPARE(tcpOption(*socket, IPPROTO_TCP, TCP_KEEPCNT), 2);
    QCOMPARE(tcpOption(*socket, IPPROTO_TCP, TCP_USER_TIMEOUT), 4500);
}

// The peer's system still acknowledges, but once its buffer is full nothing sent moves on: after
// the unacknowledged time the connection ends and is reported like a close by the peer.
void TestBotConnection::peerThatStopsReadingIsReportedClosed()
{
    HangingPort neverReads;
    QVERIFY(neverReads.isHanging());
    neverReads.release();
    BotConnection tcp;
    TcpKeepAlive keepAlive;
    keepAlive.unacknowledgedMs = 500;
    tcp.setKeepAlive(keepAlive);
    QSignalSpy connected(&tcp, &BotConnection::connected);
    QSignalSpy closed(&tcp, &BotConnection::closed);
    QSignalSpy errors(&tcp, &BotConnection::failed);
    tcp.connectTo("127.0.0.1", neverReads.port());
    QVERIFY(connected.wait());
    // 16 MiB is more than the usual socket buffers of both ends take, so part of it stays unsent
    // and the limit applies.
    tcp.send(QByteArray(16 * 1024 * 1024, 'x'));
    // The system checks the limit when its own timers fire, so the close can come later than 500
    // ms.
    QVERIFY(closed.wait(20000));
    QCOMPARE(closed.count(), 1);
    QCOMPARE(errors.count(), 0);
    QCOMPARE(tcp.state(), qint16(BotConnection::Closed));
}

QTEST_GUILESS_MAIN(TestBotConnection)
#include "tst_botconnection.moc"
