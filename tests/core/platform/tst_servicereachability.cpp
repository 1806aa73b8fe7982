/*
 * Drives ServiceReachability by calling its report methods directly, with no network, and checks
 * the state and reason it then holds and the signals it sends. One table maps transport failures
 * and HTTP statuses to the state expected. The retry tests put in their own delays before the
 * first failure is reported, then count signals through spies. Each test builds its own object, so
 * no state or pending retry passes from one to the next.
 */
#include "platform/ServiceReachability.h"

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
        QTest::addColumn<State>("state");
        QTest::addColumn<QString>("shownReason");
        QTest::newRow("refused") << 0 << "Connection refused" << State::Offline << "Connection refused";
        // The full stop that ends the transport's words is dropped from the shown reason.
        QTest::newRow("timed out") << 0 << "The request timed out." << State::Offline << "The request timed out";
        QTest::newRow("500") << 500 << "" << State::Unavailable << "HTTP 500";
        QTest::newRow("503") << 503 << "" << State::Unavailable << "HTTP 503";
        // A 4xx status that still counts as an outage, unlike 401 and 404 below.
        QTest::newRow("429") << 429 << "" << State::Unavailable << "HTTP 429";
        // The service answered: a refusal is no outage.
        QTest::newRow("401") << 401 << "" << State::Reachable << "";
        QTest::newRow("404") << 404 << "" << State::Reachable << "";
        QTest::newRow("200") << 200 << "" << State::Reachable << "";
    }

    void outcome() {
        QFETCH(int, status);
        QFETCH(QString, reason);
        QFETCH(State, state);
        QFETCH(QString, shownReason);
        ServiceReachability reachability;
        if (status == 0)
            reachability.reportUnreachable(reason);
        else
            reachability.reportStatus(status);
        QCOMPARE(reachability.state(), state);
        QCOMPARE(reachability.reason(), shownReason);
    }

    void retriesBackOffUntilAnAnswer() {
        ServiceReachability reachability;
        reachability.setRetryDelaysForTesting({50ms, 100ms, 150ms});
        QSignalSpy retries(&reachability, &ServiceReachability::retryRequested);
        QSignalSpy changes(&reachability, &ServiceReachability::stateChanged);
        QSignalSpy back(&reachability, &ServiceReachability::reachedAgain);
        reachability.reportUnreachable(QStringLiteral("Connection refused"));
        // Failures reported meanwhile neither restart nor hurry the schedule.
        reachability.reportStatus(503);
        // Offline after the transport failure, then Unavailable after the 503: the state follows
        // each report even though the retry schedule does not.
        QCOMPARE(changes.size(), 2);
        // Only three delays were given, so a fourth retry shows that the schedule goes on past the
        // end of the list.
        QTRY_COMPARE_WITH_TIMEOUT(retries.size(), 4, 5000);
        QVERIFY(back.isEmpty());
        reachability.reportAnswered();
        QVERIFY(reachability.isReachable());
        QCOMPARE(back.size(), 1);
        reachability.reportAnswered();
        QCOMPARE(back.size(), 1);
        // Longer than the longest delay of 150 ms, so a retry left pending by the answer would
        // show up in the count.
        QTest::qWait(400);
        QCOMPARE(retries.size(), 4);
    }

    void retryNowComesAtOnce() {
        ServiceReachability reachability;
        // With an hour to the first scheduled retry, the one counted below can only come from
        // retryNow(), and it must come before the call returns, as no event loop runs in between.
        reachability.setRetryDelaysForTesting({1h});
        QSignalSpy retries(&reachability, &ServiceReachability::retryRequested);
        reachability.reportStatus(502);
        reachability.retryNow();
        QCOMPARE(retries.size(), 1);
        // Nothing is pending while the service answers.
        reachability.reportAnswered();
        QCOMPARE(retries.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestServiceReachability)
#include "tst_servicereachability.moc"
