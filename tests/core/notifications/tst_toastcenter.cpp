#include "ManualClock.h"
#include "notifications/ToastCenter.h"

#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

// Short durations stand in for the 3 s of the window, on a clock the test moves on; the order of
// events is what matters.
class TestToastCenter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startsEmptyAndGoesAway() {
        ManualClock clock;
        ToastCenter toast(clock);
        QCOMPARE(toast.message(), std::nullopt);
        toast.show(u"Purchase a subscription to download apps."_qs, 150ms);
        QCOMPARE(toast.message(), u"Purchase a subscription to download apps."_qs);
        clock.advance(149ms);
        QCOMPARE(toast.message(), u"Purchase a subscription to download apps."_qs);
        clock.advance(1ms);
        QCOMPARE(toast.message(), std::nullopt);
    }

    void replacementGetsItsFullTime() {
        ManualClock clock;
        ToastCenter toast(clock);
        QSignalSpy changes(&toast, &ToastCenter::messageChanged);
        toast.show(u"First"_qs, 1000ms);
        clock.advance(600ms);
        toast.show(u"Second"_qs, 1000ms);
        // The first message's dismissal would fire now; it was cancelled.
        clock.advance(600ms);
        QCOMPARE(toast.message(), u"Second"_qs);
        clock.advance(400ms);
        QCOMPARE(toast.message(), std::nullopt);
        QCOMPARE(changes.count(), 3);
    }

    void sameTextTwiceRestartsTheTime() {
        ManualClock clock;
        ToastCenter toast(clock);
        toast.show(u"Again"_qs, 1000ms);
        clock.advance(600ms);
        toast.show(u"Again"_qs, 1000ms);
        clock.advance(600ms);
        QCOMPARE(toast.message(), u"Again"_qs);
        clock.advance(400ms);
        QCOMPARE(toast.message(), std::nullopt);
    }

    void directWritesWin() {
        ManualClock clock;
        ToastCenter toast(clock);
        toast.show(u"Shown"_qs, 100ms);
        toast.setMessage(std::nullopt);
        QCOMPARE(toast.message(), std::nullopt);
        clock.advance(200ms);
        QCOMPARE(toast.message(), std::nullopt);

        // A different text written directly is left alone by the pending dismissal.
        toast.show(u"Shown"_qs, 100ms);
        toast.setMessage(u"Written"_qs);
        clock.advance(250ms);
        QCOMPARE(toast.message(), u"Written"_qs);
    }
};

QTEST_GUILESS_MAIN(TestToastCenter)
#include "tst_toastcenter.moc"
