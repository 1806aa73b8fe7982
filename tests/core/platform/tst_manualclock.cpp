#include "ManualClock.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;

// The test clock the other tests step instead of sleeping, and the system clock's timers it stands
// in for.
class TestManualClock : public QObject {
    Q_OBJECT

    const QDateTime start = QDateTime(QDate(2026, 3, 1), QTime(9, 30), Qt::UTC);

private Q_SLOTS:
    void wallTimeMovesOnlyWhenTold() {
        ManualClock clock(start);
        QCOMPARE(clock.now(), start);
        clock.advance(1500ms);
        QCOMPARE(clock.now(), start.addMSecs(1500));
        // Setting the wall time leaves the timers' count alone.
        const auto timer = clock.createTimer();
        timer->start(1s);
        clock.setNow(start.addDays(-1));
        QCOMPARE(clock.now(), start.addDays(-1));
        clock.advance(999ms);
        QVERIFY(timer->isActive());
        clock.advance(1ms);
        QVERIFY(!timer->isActive());
        QCOMPARE(clock.now(), start.addDays(-1).addSecs(1));
    }

    // Due timers fire in the order they fall due, each at its own moment; those due on the same
    // moment in the order they were started; a timer started by a receiver fires in the same step
    // when it falls due by its end.
    void timersFireInOrderAtTheirMoments() {
        ManualClock clock(start);
        QStringList fired;
        const auto record = [&](const QString& name) {
            fired.append(name + u'@' + QString::number(start.msecsTo(clock.now())));
        };
        const auto late = clock.createTimer(Clock::TimerKind::boot);
        const auto early = clock.createTimer(Clock::TimerKind::precise);
        const auto tie = clock.createTimer();
        const auto chained = clock.createTimer();
        const auto beyond = clock.createTimer();
        connect(late.get(), &ClockTimer::timeout, this, [&] { record(u"late"_qs); });
        connect(tie.get(), &ClockTimer::timeout, this, [&] { record(u"tie"_qs); });
        connect(chained.get(), &ClockTimer::timeout, this, [&] { record(u"chained"_qs); });
        connect(beyond.get(), &ClockTimer::timeout, this, [&] { record(u"beyond"_qs); });
        connect(early.get(), &ClockTimer::timeout, this, [&] {
            record(u"early"_qs);
            chained->start(100ms);
            beyond->start(1h);
        });
        late->start(300ms);
        early->start(100ms);
        tie->start(300ms);
        QCOMPARE(clock.runningTimers(), 3);

        clock.advance(300ms);
        QCOMPARE(fired, QStringList({u"early@100"_qs, u"chained@200"_qs, u"late@300"_qs, u"tie@300"_qs}));
        QCOMPARE(clock.now(), start.addMSecs(300));
        QCOMPARE(clock.runningTimers(), 1);
        QVERIFY(beyond->isActive());
        clock.advance(0ms);
        QCOMPARE(fired.size(), 4);
    }

    void stoppedRestartedAndDeletedTimers() {
        ManualClock clock(start);
        auto timer = clock.createTimer();
        QSignalSpy timeouts(timer.get(), &ClockTimer::timeout);
        timer->start(100ms);
        timer->stop();
        clock.advance(200ms);
        QCOMPARE(timeouts.size(), 0);
        // A restart counts the whole interval again.
        timer->start(100ms);
        clock.advance(60ms);
        timer->start(100ms);
        clock.advance(60ms);
        QCOMPARE(timeouts.size(), 0);
        clock.advance(40ms);
        QCOMPARE(timeouts.size(), 1);
        clock.advance(1h);
        QCOMPARE(timeouts.size(), 1);
        timer->start(0ms);
        timer.reset();
        QCOMPARE(clock.runningTimers(), 0);
        clock.advance(1ms);
    }

    void singleShotGoesWithItsContext() {
        ManualClock clock(start);
        int runs = 0;
        auto context = std::make_unique<QObject>();
        clock.singleShot(3s, context.get(), [&] { ++runs; });
        clock.singleShot(3s, context.get(), [&] { ++runs; });
        clock.advance(2999ms);
        QCOMPARE(runs, 0);
        clock.advance(1ms);
        QCOMPARE(runs, 2);
        clock.singleShot(1s, context.get(), [&] { ++runs; });
        context.reset();
        clock.advance(1s);
        QCOMPARE(runs, 2);
    }

    // The system clock's timers of every kind: single-shot, and active until they fire or stop.
    void systemTimers_data() {
        QTest::addColumn<Clock::TimerKind>("kind");
        QTest::newRow("coarse") << Clock::TimerKind::coarse;
        QTest::newRow("precise") << Clock::TimerKind::precise;
        QTest::newRow("boot") << Clock::TimerKind::boot;
    }

    void systemTimers() {
        QFETCH(Clock::TimerKind, kind);
        const auto timer = Clock::system().createTimer(kind);
        QSignalSpy timeouts(timer.get(), &ClockTimer::timeout);
        QVERIFY(!timer->isActive());
        timer->start(10ms);
        QVERIFY(timer->isActive());
        QVERIFY(timeouts.wait(5000));
        QVERIFY(!timer->isActive());
        timer->start(1h);
        timer->stop();
        QVERIFY(!timer->isActive());
        const QDateTime now = Clock::system().now();
        QCOMPARE(now.timeSpec(), Qt::UTC);
        QVERIFY(qAbs(now.msecsTo(QDateTime::currentDateTimeUtc())) < 60000);
    }
};

QTEST_GUILESS_MAIN(TestManualClock)
#include "tst_manualclock.moc"
