#include "session/ReconnectSchedule.h"

#include <QSignalSpy>
#include <QTest>
#include <cmath>

// The waits before reconnecting after a drop: doubling from 2 s up to 120 s, each moved by up
// to a tenth either way, counted down every second, started again after stop().
class TestReconnectSchedule : public QObject
{
    Q_OBJECT

private slots:
    void waitRange_data();
    void waitRange();
    void defaultRandomSourceSpreadsTheWaits();
    void countsDownEverySecond();
    void eachFailureWaitsLonger();
    void stopEndsTheCycle();
};

namespace {
// A random source that always gives `value`.
ReconnectSchedule::RandomSource fixed(double value)
{
    return [value] { return value; };
}
} // namespace

void TestReconnectSchedule::waitRange_data()
{
    QTest::addColumn<int>("attempt");
    QTest::addColumn<int>("shortestMs");
    QTest::addColumn<int>("longestMs");

    QTest::addRow("first") << 1 << 1800 << 2200;
    QTest::addRow("second") << 2 << 3600 << 4400;
    QTest::addRow("third") << 3 << 7200 << 8800;
    QTest::addRow("fourth") << 4 << 14400 << 17600;
    QTest::addRow("fifth") << 5 << 28800 << 35200;
    QTest::addRow("sixth") << 6 << 57600 << 70400;
    QTest::addRow("seventh, doubled past the cap") << 7 << 108000 << 120000;
    QTest::addRow("eighth, at the cap") << 8 << 108000 << 120000;
    QTest::addRow("fortieth") << 40 << 108000 << 120000;
    QTest::addRow("far beyond any doubling") << 100000 << 108000 << 120000;
}

void TestReconnectSchedule::waitRange()
{
    QFETCH(int, attempt);
    QFETCH(int, shortestMs);
    QFETCH(int, longestMs);

    // The ends of the random range give the ends of the wait range; the middle lies between.
    QCOMPARE(ReconnectSchedule(fixed(0.0)).waitMsFor(attempt), shortestMs);
    QVERIFY(std::abs(ReconnectSchedule(fixed(std::nextafter(1.0, 0.0))).waitMsFor(attempt) - longestMs) <= 1);
    for (const double random : {0.1, 0.5, 0.9}) {
        const int wait = ReconnectSchedule(fixed(random)).waitMsFor(attempt);
        QVERIFY2(wait >= shortestMs && wait <= longestMs, qPrintable(QString::number(wait)));
    }
}

void TestReconnectSchedule::defaultRandomSourceSpreadsTheWaits()
{
    const ReconnectSchedule schedule;
    QSet<int> waits;
    for (int i = 0; i < 50; ++i) {
        const int wait = schedule.waitMsFor(1);
        QVERIFY(wait >= 1800 && wait <= 2200);
        waits.insert(wait);
    }
    QVERIFY(waits.size() > 1);
}

void TestReconnectSchedule::countsDownEverySecond()
{
    ReconnectSchedule schedule(fixed(0.5));
    QSignalSpy countdown(&schedule, &ReconnectSchedule::countdown);
    QSignalSpy due(&schedule, &ReconnectSchedule::due);
    schedule.scheduleNext();
    QVERIFY(schedule.waiting());
    QVERIFY(due.wait(5000));
    QList<int> seconds;
    for (const QList<QVariant>& signal : countdown)
        seconds.append(signal.first().toInt());
    QCOMPARE(seconds, (QList<int>{2, 1}));
    QVERIFY(!schedule.waiting());
    // The cycle goes on until stopped: the next failure waits longer.
    QVERIFY(schedule.active());
}

void TestReconnectSchedule::eachFailureWaitsLonger()
{
    ReconnectSchedule schedule(fixed(0.5));
    QList<int> seconds;
    for (int i = 0; i < 8; ++i) {
        schedule.scheduleNext();
        seconds.append(schedule.secondsLeft());
    }
    QCOMPARE(seconds, (QList<int>{2, 4, 8, 16, 32, 64, 120, 120}));
    QCOMPARE(schedule.attempt(), 8);
}

void TestReconnectSchedule::stopEndsTheCycle()
{
    ReconnectSchedule schedule(fixed(0.5));
    schedule.setFirstWaitMs(50);
    QSignalSpy due(&schedule, &ReconnectSchedule::due);
    schedule.scheduleNext();
    schedule.scheduleNext();
    schedule.stop();
    QVERIFY(!schedule.active());
    QVERIFY(!schedule.waiting());
    QTest::qWait(300);
    QCOMPARE(due.count(), 0);
    // The next drop starts from the first wait again.
    schedule.scheduleNext();
    QCOMPARE(schedule.attempt(), 1);
    QVERIFY(due.wait(1000));
}

QTEST_GUILESS_MAIN(TestReconnectSchedule)
#include "tst_reconnectschedule.moc"
