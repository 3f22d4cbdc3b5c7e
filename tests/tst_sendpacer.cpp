/*
 * Checks that lines leave in order and no faster than a limit of so many lines per time window. A
 * recorder stands in for the connection: the pacer calls it for each line it releases, and it
 * notes the line and the time. Lines within the limit, and lines freed by a changed limit, leave
 * during the call itself; the others need the event loop, so those tests wait with QTRY. The
 * recorder can also call back into the pacer in the middle of a send.
 */
#include "session/SendPacer.h"

#include <QElapsedTimer>
#include <QTest>

namespace {
QByteArray numberedLine(int number)
{
    return "line " + QByteArray::number(number) + '\r';
}

// Records what the pacer hands over and when, on its own clock.
struct Recorder
{
    // Monotonic, so a change of the system time cannot distort the gaps measured between lines.
    QElapsedTimer clock;
    QByteArrayList lines;
    // Runs parallel to lines: the entry at index i is the time at which line i left.
    QList<qint64> sentAtNs;
    // Optional hook for a test that acts on the pacer from inside a send.
    std::function<void(const QByteArray&)> onSend;

    Recorder() { clock.start(); }

    // The returned function holds a pointer to this recorder, so the recorder must be declared
    // before the pacer, to be destroyed after it, and must not be copied or moved in between.
    std::function<void(const QByteArray&)> sender()
    {
        return [this](const QByteArray& line) {
            sentAtNs.append(clock.nsecsElapsed());
            lines.append(line);
            // Called after the line is recorded, so anything the hook sends at once is listed
            // behind it.
            if (onSend)
                onSend(line);
        };
    }
};
} // namespace

class TestSendPacer : public QObject
{
    Q_OBJECT

private slots:
    void firstLinesLeaveAtOnce();
    void clearDropsWaitingLines();
    void pacedInOrder_data();
    void pacedInOrder();
    void lineGivenWhileSendingKeepsOrder();
    void clearWhileSendingStops();
    void oldestWaitingDroppedBeyondBound();
};

void TestSendPacer::firstLinesLeaveAtOnce()
{
    Recorder recorder;
    SendPacer pacer(recorder.sender());
    pacer.setLimit(3, 60000);
    for (int i = 1; i <= 4; ++i)
        pacer.enqueue(numberedLine(i));
    // No event loop has run yet: the first three left inside enqueue, and the fourth waits for the
    // window to pass.
    QCOMPARE(recorder.lines, QByteArrayList({numberedLine(1), numberedLine(2), numberedLine(3)}));
    QCOMPARE(pacer.waiting(), 1);
}

void TestSendPacer::clearDropsWaitingLines()
{
    Recorder recorder;
    SendPacer pacer(recorder.sender());
    pacer.setLimit(1, 60000);
    pacer.enqueue(numberedLine(1));
    pacer.enqueue(numberedLine(2));
    pacer.enqueue(numberedLine(3));
    pacer.clear();
    QCOMPARE(pacer.waiting(), 0);
    // The window still remembers the line that left, so the next one waits.
    pacer.enqueue(numberedLine(4));
    QCOMPARE(pacer.waiting(), 1);
    pacer.setLimit(2, 60000);
    QCOMPARE(recorder.lines, QByteArrayList({numberedLine(1), numberedLine(4)}));
}

void TestSendPacer::pacedInOrder_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("windowMs");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("batch");
    // With 3 per 100 ms, 11 lines leave as 3, 3, 3 and 2, which takes at least 300 ms.
    QTest::addRow("3 per 100 ms, one burst") << 3 << 100 << 11 << 11;
    QTest::addRow("1 per 40 ms, one burst") << 1 << 40 << 5 << 5;
    QTest::addRow("3 per 100 ms, bursts of 2") << 3 << 100 << 12 << 2;
    QTest::addRow("2 per 60 ms, one at a time") << 2 << 60 << 7 << 1;
}

// Lines are given in batches, each batch once the previous one has left; in any window no
// more than the limit leave, and they leave in order.
void TestSendPacer::pacedInOrder()
{
    QFETCH(int, lines);
    QFETCH(int, windowMs);
    QFETCH(int, count);
    QFETCH(int, batch);
    Recorder recorder;
    SendPacer pacer(recorder.sender());
    pacer.setLimit(lines, windowMs);
    QByteArrayList expected;
    for (int i = 0; i < count; ++i)
        expected.append(numberedLine(i));

    // The inner loop advances the count, so 12 lines in batches of 2 make six rounds.
    for (int given = 0; given < count;) {
        for (int i = 0; i < batch && given < count; ++i)
            pacer.enqueue(expected[given++]);
        QTRY_COMPARE_WITH_TIMEOUT(recorder.lines.size(), given, 20000);
        QCOMPARE(pacer.waiting(), 0);
    }

    QCOMPARE(recorder.lines, expected);
    for (int i = lines; i < count; ++i)
        QVERIFY2(recorder.sentAtNs[i] - recorder.sentAtNs[i - lines] >= qint64(windowMs) * 1000 * 1000,
                 qPrintable(QString("lines %1 and %2 within one window").arg(i - lines).arg(i)));
}

void TestSendPacer::lineGivenWhileSendingKeepsOrder()
{
    Recorder recorder;
    SendPacer pacer(recorder.sender());
    pacer.setLimit(2, 50);
    recorder.onSend = [&pacer](const QByteArray& line) {
        if (line == "a\r")
            pacer.enqueue("reply to a\r");
    };
    // The reply is queued while "a" is still being sent, before "b" is given, so it takes the
    // second place in the window.
    pacer.enqueue("a\r");
    pacer.enqueue("b\r");
    pacer.enqueue("c\r");
    QTRY_COMPARE_WITH_TIMEOUT(recorder.lines.size(), 4, 20000);
    QCOMPARE(recorder.lines, QByteArrayList({"a\r", "reply to a\r", "b\r", "c\r"}));
    // "a" and its reply fill the limit of 2, so "b" at index 2 must wait out the 50 ms counted
    // from "a".
    QVERIFY(recorder.sentAtNs[2] - recorder.sentAtNs[0] >= 50 * 1000 * 1000);
}

void TestSendPacer::clearWhileSendingStops()
{
    Recorder recorder;
    SendPacer pacer(recorder.sender());
    pacer.setLimit(1, 20);
    recorder.onSend = [&pacer](const QByteArray& line) {
        if (line == "quit\r")
            pacer.clear();
    };
    pacer.enqueue("first\r");
    // Has to wait for the next window, so "dropped" is already queued behind it when the hook
    // clears the queue.
    pacer.enqueue("quit\r");
    pacer.enqueue("dropped\r");
    QTRY_COMPARE_WITH_TIMEOUT(recorder.lines.size(), 2, 20000);
    QCOMPARE(pacer.waiting(), 0);
    // Clearing from inside a send must leave the pacer usable for later lines.
    pacer.enqueue("later\r");
    QTRY_COMPARE_WITH_TIMEOUT(recorder.lines.size(), 3, 20000);
    QCOMPARE(recorder.lines, QByteArrayList({"first\r", "quit\r", "later\r"}));
}

void TestSendPacer::oldestWaitingDroppedBeyondBound()
{
    Recorder recorder;
    SendPacer pacer(recorder.sender());
    pacer.setLimit(1, 60000);
    for (int i = 0; i < 10005; ++i)
        pacer.enqueue(numberedLine(i));
    QCOMPARE(pacer.waiting(), 10000);

    // A window of 0 ms lifts the pacing, and the whole queue leaves within this call: 1 line sent
    // before plus 10000 makes 10001.
    pacer.setLimit(1, 0);
    QCOMPARE(pacer.waiting(), 0);
    QCOMPARE(recorder.lines.size(), 10001);
    QCOMPARE(recorder.lines[0], numberedLine(0));
    QCOMPARE(recorder.lines[1], numberedLine(5));
    QCOMPARE(recorder.lines.last(), numberedLine(10004));
}

QTEST_GUILESS_MAIN(TestSendPacer)
#include "tst_sendpacer.moc"
