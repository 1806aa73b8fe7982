#include "notifications/ToastCenter.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

// Short durations stand in for the 3 s of the window; the order of events is what matters.
class TestToastCenter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startsEmptyAndGoesAway() {
        ToastCenter toast;
        QCOMPARE(toast.message(), std::nullopt);
        QElapsedTimer clock;
        clock.start();
        toast.show(u"Purchase a subscription to download apps."_qs, 150ms);
        QCOMPARE(toast.message(), u"Purchase a subscription to download apps."_qs);
        QTRY_COMPARE_WITH_TIMEOUT(toast.message(), std::nullopt, 5000);
        QVERIFY(clock.elapsed() >= 150);
    }

    void replacementGetsItsFullTime() {
        ToastCenter toast;
        QSignalSpy changes(&toast, &ToastCenter::messageChanged);
        toast.show(u"First"_qs, 1000ms);
        QTest::qWait(600);
        toast.show(u"Second"_qs, 1000ms);
        // The first message's dismissal would fire now; it was cancelled.
        QTest::qWait(600);
        QCOMPARE(toast.message(), u"Second"_qs);
        QTRY_COMPARE_WITH_TIMEOUT(toast.message(), std::nullopt, 5000);
        QCOMPARE(changes.count(), 3);
    }

    void sameTextTwiceRestartsTheTime() {
        ToastCenter toast;
        toast.show(u"Again"_qs, 1000ms);
        QTest::qWait(600);
        toast.show(u"Again"_qs, 1000ms);
        QTest::qWait(600);
        QCOMPARE(toast.message(), u"Again"_qs);
        QTRY_COMPARE_WITH_TIMEOUT(toast.message(), std::nullopt, 5000);
    }

    void directWritesWin() {
        ToastCenter toast;
        toast.show(u"Shown"_qs, 100ms);
        toast.setMessage(std::nullopt);
        QCOMPARE(toast.message(), std::nullopt);
        QTest::qWait(200);
        QCOMPARE(toast.message(), std::nullopt);

        // A different text written directly is left alone by the pending dismissal.
        toast.show(u"Shown"_qs, 100ms);
        toast.setMessage(u"Written"_qs);
        QTest::qWait(250);
        QCOMPARE(toast.message(), u"Written"_qs);
    }
};

QTEST_GUILESS_MAIN(TestToastCenter)
#include "tst_toastcenter.moc"
