/*
 * Checks how ServiceReachability turns request outcomes into a state, a reason to show and a
 * networkDown flag, and how it times its retries. The outcome rows feed one report to a fresh
 * object and read the result. The retry tests run on a ManualClock, whose advance() delivers due
 * retries before it returns, so the signal spies can be read straight after it without an event
 * loop.
 */
#include "ManualClock.h"
#include "net/ServiceReachability.h"

#include <QSignalSpy>
#include <QTest>

using State = ServiceReachability::State;
using namespace std::chrono_literals;

// What a request's outcome says about the service, and when the retries come.
class TestServiceReachability : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void outcome_data() {
        QTest::addColumn<int>("status");     // 0: a transport failure
        QTest::addColumn<QString>("reason"); // the transport's words
        QTest::addColumn<bool>("noRoute");   // the transport found no way to the service
        QTest::addColumn<State>("state");
        QTest::addColumn<QString>("shownReason");
        QTest::addColumn<bool>("networkDown");
        // The network is there and only the service keeps quiet or refuses: not "offline".
        QTest::newRow("refused") << 0 << "Connection refused" << false << State::Offline << "Connection refused"
                                 << false;
        // The full stop at the end of the transport's words is dropped in the reason shown.
        QTest::newRow("timed out") << 0 << "The request timed out." << false << State::Offline
                                   << "The request timed out" << false;
        // Only noRoute sets networkDown. The state is Offline here just as in the two rows above.
        QTest::newRow("no name lookup") << 0 << "Host example.invalid not found" << true << State::Offline
                                        << "Host example.invalid not found" << true;
        // A status brings no words of its own, so the reason is built from the number, as in "HTTP
        // 500".
        QTest::newRow("500") << 500 << "" << false << State::Unavailable << "HTTP 500" << false;
        QTest::newRow("503") << 503 << "" << false << State::Unavailable << "HTTP 503" << false;
        // The one 4xx status here that counts against the service: it is asking for a pause, not
        // refusing this request.
        QTest::newRow("429") << 429 << "" << false << State::Unavailable << "HTTP 429" << false;
        // The service answered: a refusal is no outage.
        QTest::newRow("401") << 401 << "" << false << State::Reachable << "" << false;
        QTest::newRow("404") << 404 << "" << false << State::Reachable << "" << false;
        QTest::newRow("200") << 200 << "" << false << State::Reachable << "" << false;
    }

    void outcome() {
        QFETCH(int, status);
        QFETCH(QString, reason);
        QFETCH(bool, noRoute);
        QFETCH(State, state);
        QFETCH(QString, shownReason);
        QFETCH(bool, networkDown);
        // The system clock will do, as nothing here waits for a retry.
        ServiceReachability reachability(Clock::system());
        // Status 0 stands for a request that got no HTTP answer, so it takes the transport's path
        // with its words and noRoute.
        if (status == 0)
            reachability.reportUnreachable(reason, noRoute);
        else
            reachability.reportStatus(status);
        QCOMPARE(reachability.state(), state);
        QCOMPARE(reachability.reason(), shownReason);
        QCOMPARE(reachability.networkDown(), networkDown);
    }

    void retriesBackOffUntilAnAnswer() {
        ManualClock clock;
        ServiceReachability reachability(clock);
        QSignalSpy retries(&reachability, &ServiceReachability::retryRequested);
        QSignalSpy changes(&reachability, &ServiceReachability::stateChanged);
        QSignalSpy back(&reachability, &ServiceReachability::reachedAgain);
        reachability.reportUnreachable(QStringLiteral("Connection refused"));
        // Failures reported meanwhile neither restart nor hurry the schedule.
        clock.advance(1s);
        reachability.reportStatus(503);
        // One change to Offline and one to Unavailable: the state follows the newest failure
        // although the schedule stays as it was.
        QCOMPARE(changes.size(), 2);
        // 5 s after the first failure, then 15 s, 60 s and every 5 minutes.
        const std::chrono::milliseconds waits[] = {4s, 15s, 60s, 5min, 5min};
        // The first wait is 4 s because 1 s of the first 5 s has already gone by. Each round stops
        // 1 ms short and then takes the last step, so a retry that comes early fails as surely as
        // one that comes late.
        for (const std::chrono::milliseconds wait : waits) {
            const qsizetype before = retries.size();
            clock.advance(wait - 1ms);
            QCOMPARE(retries.size(), before);
            clock.advance(1ms);
            QCOMPARE(retries.size(), before + 1);
        }
        QVERIFY(back.isEmpty());
        // reachedAgain marks the step from failing to answering. The second report below finds the
        // service already reachable and must not send it again.
        reachability.reportAnswered();
        QVERIFY(reachability.isReachable());
        QCOMPARE(back.size(), 1);
        reachability.reportAnswered();
        QCOMPARE(back.size(), 1);
        // An hour would hold twelve more retries at 5 minutes each, so a count still at 5 shows
        // that the answer ended the schedule.
        clock.advance(1h);
        QCOMPARE(retries.size(), 5);
    }

    void retryNowComesAtOnce() {
        ManualClock clock;
        ServiceReachability reachability(clock);
        QSignalSpy retries(&reachability, &ServiceReachability::retryRequested);
        reachability.reportStatus(502);
        // The clock has not moved since the failure, so this retry can come only from the call
        // itself.
        reachability.retryNow();
        QCOMPARE(retries.size(), 1);
        // Nothing is pending while the service answers.
        reachability.reportAnswered();
        clock.advance(1h);
        QCOMPARE(retries.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestServiceReachability)
#include "tst_servicereachability.moc"
