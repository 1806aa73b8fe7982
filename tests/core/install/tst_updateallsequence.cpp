// Update All: one app after another, the summary line, and what a cancellation stops.
#include "TaskRunner.h"

#include "install/AppInstallCancellation.h"
#include "install/UpdateAllSequence.h"

#include <QSignalSpy>
#include <QTimer>

#include <QCoro/QCoroTimer>

using namespace Qt::StringLiterals;
using App = UpdateAllSequence::App;
using Outcome = UpdateAllSequence::Outcome;

// The installer is passed to run() as a function, so these tests use small coroutines in its place
// and need no network or install folder.
class TestUpdateAllSequence : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void runsOneAfterAnother() {
        QStringList log;
        int running = 0;
        const UpdateAllSequence::InstallOne install = [&log, &running](App app) -> QCoro::Task<std::optional<QString>> {
            // The outer lambda is no coroutine; it passes its captures on as parameters of an
            // inner one without captures. Parameters are kept in the coroutine frame across the
            // wait, whereas captures live in the closure and would dangle if that went first. The
            // references stay valid because log and running belong to the test function.
            return [](QStringList& log, int& running, App app) -> QCoro::Task<std::optional<QString>> {
                log.append(QStringLiteral("start ") + app.slug);
                // The counter goes back down only after the wait, so an app started during
                // another's wait would leave "overlap" in the log and break the comparison below.
                if (++running > 1)
                    log.append(QStringLiteral("overlap"));
                QTimer timer;
                timer.start(10);
                // Suspends for about 10 ms and returns to the event loop, which gives a second app
                // the chance to start if the sequence allowed it.
                co_await timer;
                --running;
                log.append(QStringLiteral("end ") + app.slug);
                // Only the middle app fails. That "c" still runs afterwards shows that a failure
                // does not end the sequence.
                co_return app.slug == u"b" ? std::optional<QString>(QStringLiteral("broken")) : std::nullopt;
            }(log, running, std::move(app));
        };
        UpdateAllSequence sequence;
        QSignalSpy finished(&sequence, &UpdateAllSequence::appFinished);
        QSignalSpy runningChanged(&sequence, &UpdateAllSequence::runningChanged);
        const auto outcomes =
            TaskRunner::run(sequence.run({{u"a"_s, u"A"_s}, {u"b"_s, u"B"_s}, {u"c"_s, u"C"_s}}, install));
        QVERIFY(outcomes);
        QCOMPARE(log, (QStringList{u"start a"_s, u"end a"_s, u"start b"_s, u"end b"_s, u"start c"_s, u"end c"_s}));
        QCOMPARE(outcomes->size(), 3);
        QCOMPARE(outcomes->at(1).failure, std::optional<QString>(QStringLiteral("broken")));
        QCOMPARE(finished.size(), 3);
        QCOMPARE(finished.at(1), (QVariantList{QStringLiteral("b"), QStringLiteral("broken")}));
        // In the signal a success is a null text, while the outcome list uses an empty optional
        // for it.
        QCOMPARE(finished.at(2), (QVariantList{QStringLiteral("c"), QString()}));
        // One change at the start and one at the end of the whole run; a change for each app would
        // give six.
        QCOMPARE(runningChanged.size(), 2);
        QVERIFY(!sequence.isRunning());
        QCOMPARE(UpdateAllSequence::summary(*outcomes), QStringLiteral("Updated 2 of 3 apps. Not updated: B."));
    }

    void cancellingStartsNoFurtherApp() {
        AppInstallCancellation cancellation;
        QStringList started;
        const UpdateAllSequence::InstallOne install = [&](App app) -> QCoro::Task<std::optional<QString>> {
            started.append(app.slug);
            // The cancellation falls within the first app's turn, so the sequence has to notice it
            // before it starts "b".
            cancellation.cancel(); // as Ctrl-C during the first app
            return []() -> QCoro::Task<std::optional<QString>> { co_return QStringLiteral("Install cancelled."); }();
        };
        UpdateAllSequence sequence;
        const auto outcomes =
            TaskRunner::run(sequence.run({{u"a"_s, u"A"_s}, {u"b"_s, u"B"_s}}, install, &cancellation));
        QVERIFY(outcomes);
        QCOMPARE(started, QStringList{QStringLiteral("a")});
        // The app that was under way still gets its outcome. The one never started gets none, so
        // it is not reported as failed.
        QCOMPARE(outcomes->size(), 1);
    }

    void summary_data() {
        QTest::addColumn<QStringList>("failed"); // by name, of the apps A, B, C in turn
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("summary");
        QTest::newRow("one") << QStringList() << 1 << QStringLiteral("Updated 1 app.");
        QTest::newRow("all") << QStringList() << 3 << QStringLiteral("Updated 3 apps.");
        // The noun follows the total and not the number updated, hence "0 of 1 app". Failed apps
        // are given by name, without the reason.
        QTest::newRow("the only one failed")
            << QStringList{QStringLiteral("A")} << 1 << QStringLiteral("Updated 0 of 1 app. Not updated: A.");
        QTest::newRow("two failed") << QStringList{QStringLiteral("A"), QStringLiteral("C")} << 3
                                    << QStringLiteral("Updated 1 of 3 apps. Not updated: A, C.");
    }
    void summary() {
        QFETCH(QStringList, failed);
        QFETCH(int, count);
        QFETCH(QString, summary);
        QList<Outcome> outcomes;
        // Takes the first apps up to count, so a count of 1 leaves only A.
        for (const QString& name : QStringList{u"A"_s, u"B"_s, u"C"_s}.mid(0, count))
            outcomes.append({{name.toLower(), name},
                             failed.contains(name) ? std::optional<QString>(QStringLiteral("x")) : std::nullopt});
        QCOMPARE(UpdateAllSequence::summary(outcomes), summary);
    }

    void offeredFromTwoUpdates() {
        // With a single update there is nothing to run in sequence, so the offer begins at two.
        QVERIFY(!UpdateAllSequence::isOffered(0));
        QVERIFY(!UpdateAllSequence::isOffered(1));
        QVERIFY(UpdateAllSequence::isOffered(2));
    }
};

QTEST_GUILESS_MAIN(TestUpdateAllSequence)
#include "tst_updateallsequence.moc"
