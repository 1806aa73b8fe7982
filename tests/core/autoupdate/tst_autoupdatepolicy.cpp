// When a run with no window may update apps, and what it says when it may not.
#include "autoupdate/AutoUpdateNotice.h"
#include "autoupdate/AutoUpdatePolicy.h"

#include <QTest>

using AutoUpdatePolicy::Facts;

// Checks the decision whether an unattended run may go ahead, and the wording of the notice that
// follows a run. Both are table-driven: a row holds input and expected text, and one short test
// function passes the input to AutoUpdatePolicy::decide or AutoUpdateNotice::forReport and
// compares the result. Decision rows start from facts that allow a run and change what matters,
// with times counted from a fixed moment, so neither the real clock nor the machine's state plays
// a part. The declaration here lets the facts travel through a test data column.
Q_DECLARE_METATYPE(Facts)

namespace {
// Fixed and in UTC, so the ages in the rows come out the same on any machine and in any time zone.
const QDateTime now = QDateTime(QDate(2027, 1, 4), QTime(18, 0), Qt::UTC);

// Facts under which a run is allowed: the last one was 7 hours ago, past the 6 hours required, and
// the other fields keep their own defaults. A row that blocks the run thus does so through what it
// changes.
Facts defaults() {
    Facts facts;
    facts.now = now;
    facts.lastCompleteRun = now.addSecs(-7 * 3600);
    return facts;
}

// The slug is merely the name in lower case, so "Key Ring" becomes "key ring". The message stays
// empty unless a row needs a reason.
AutoUpdateRun::AppResult app(const QString& name, AutoUpdateRun::Outcome outcome, const QString& message = {}) {
    AutoUpdateRun::AppResult result;
    result.slug = name.toLower();
    result.name = name;
    result.outcome = outcome;
    result.message = message;
    return result;
}
} // namespace

class TestAutoUpdatePolicy : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void decide_data() {
        QTest::addColumn<Facts>("facts");
        QTest::addColumn<bool>("runs");
        QTest::addColumn<QString>("reason");

        QTest::newRow("all clear") << defaults() << true << QString();
        // One variable serves many rows. It is copied into a row when streamed, and changes carry
        // over to the next row until it is set to defaults() again.
        Facts facts = defaults();
        facts.lastCompleteRun.reset();
        QTest::newRow("never ran") << facts << true << QString();
        facts = defaults();
        facts.enabled = false;
        QTest::newRow("switch off") << facts << false << QStringLiteral("Automatic updates are off.");
        facts = defaults();
        facts.lastCompleteRun = now.addSecs(-3 * 60);
        QTest::newRow("too soon") << facts << false
                                  << QStringLiteral("Not updating now: the last run was 3 minutes ago.");
        // Under a minute a count would read "0 minutes", so this case has its own words.
        facts.lastCompleteRun = now.addSecs(-20);
        QTest::newRow("just ran") << facts << false
                                  << QStringLiteral("Not updating now: the last run was less than a minute ago.");
        // 21599 seconds is one short of the limit. The text counts whole hours, rounded down,
        // hence 5 and not 6.
        facts.lastCompleteRun = now.addSecs(-(6 * 3600 - 1));
        QTest::newRow("a second short of 6 hours")
            << facts << false << QStringLiteral("Not updating now: the last run was 5 hours ago.");
        // The limit itself is enough: exactly 21600 seconds allows the run.
        facts.lastCompleteRun = now.addSecs(-6 * 3600);
        QTest::newRow("6 hours") << facts << true << QString();
        // A time ahead of now says nothing about the age of the last run. Treating it as recent
        // would hold updates back until the clock caught up.
        facts.lastCompleteRun = now.addSecs(3600);
        QTest::newRow("last run in the future (clock set back)") << facts << true << QString();
        facts = defaults();
        facts.network.online = false;
        QTest::newRow("offline") << facts << false
                                 << QStringLiteral("Not updating now: there is no network connection.");
        facts = defaults();
        facts.network.metered = true;
        QTest::newRow("metered, not allowed")
            << facts << false << QStringLiteral("Not updating now: the connection is metered.");
        // The connection is still metered from the row above, so the permission alone turns the
        // verdict.
        facts.meteredAllowed = true;
        QTest::newRow("metered, allowed") << facts << true << QString();
        facts = defaults();
        facts.power.onBattery = true;
        facts.power.batteryPercent = 15;
        QTest::newRow("battery 15 %") << facts << false << QStringLiteral("Not updating now: the battery is at 15 %.");
        facts.power.batteryPercent = 50;
        QTest::newRow("battery 50 %") << facts << true << QString();
        // Together with the 15 % row this shows that 20 % is still enough.
        facts.power.batteryPercent = 20;
        QTest::newRow("battery 20 %") << facts << true << QString();
        // An unknown charge does not block, even on battery.
        facts.power.batteryPercent.reset();
        QTest::newRow("on battery, charge unknown") << facts << true << QString();
        facts = defaults();
        // The charge counts only while on battery, so 5 % on mains is no obstacle.
        facts.power.batteryPercent = 5; // on mains, charging
        QTest::newRow("mains, low battery") << facts << true << QString();
        facts = defaults();
        facts.power.powerSaver = true;
        QTest::newRow("power saver") << facts << false << QStringLiteral("Not updating now: power saver is on.");
        // No NetworkManager, UPower or power-profiles-daemon: the defaults of what is not known.
        QTest::newRow("none of the services present") << defaults() << true << QString();
        facts = defaults();
        // Three obstacles at once, one reason given: the switch is looked at before the network
        // and the power state.
        facts.enabled = false;
        facts.network.online = false;
        facts.power.powerSaver = true;
        QTest::newRow("off wins over the rest") << facts << false << QStringLiteral("Automatic updates are off.");
    }

    void decide() {
        QFETCH(Facts, facts);
        QFETCH(bool, runs);
        QFETCH(QString, reason);
        const AutoUpdatePolicy::Verdict verdict = AutoUpdatePolicy::decide(facts);
        QCOMPARE(verdict.run, runs);
        // Compared for allowed runs too, where the reason has to be empty.
        QCOMPARE(verdict.reason, reason);
    }

    void notice_data() {
        using Outcome = AutoUpdateRun::Outcome;
        QTest::addColumn<QList<AutoUpdateRun::AppResult>>("apps");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("body");
        // An empty title in a row means that no notice at all is expected, not one without a
        // title.
        QTest::newRow("nothing changed") << QList<AutoUpdateRun::AppResult>{} << QString() << QString();
        // Apps left alone raise no notice, even when a message explains why.
        QTest::newRow("only left and not allowed")
            << QList{app(QStringLiteral("Timebox"), Outcome::leftRunning),
                     app(QStringLiteral("Key Ring"), Outcome::notAllowed, QStringLiteral("needs a membership"))}
            << QString() << QString();
        QTest::newRow("dry run") << QList{app(QStringLiteral("Timebox"), Outcome::wouldUpdate)} << QString()
                                 << QString();
        // The title counts the apps, the body lists their names in the order of the report.
        QTest::newRow("three updated") << QList{app(QStringLiteral("Focus Flow"), Outcome::updated),
                                                app(QStringLiteral("Timebox"), Outcome::updated),
                                                app(QStringLiteral("Habit Loop"), Outcome::updated)}
                                       << QStringLiteral("Quorvane updated 3 apps")
                                       << QStringLiteral("Focus Flow, Timebox, Habit Loop");
        QTest::newRow("one updated") << QList{app(QStringLiteral("Timebox"), Outcome::updated)}
                                     << QStringLiteral("Quorvane updated 1 app") << QStringLiteral("Timebox");
        // With no update to tell of, the title itself speaks of the failure, and the body gives
        // app and reason.
        QTest::newRow("one failed") << QList{app(QStringLiteral("Focus Flow"), Outcome::failed,
                                                 QStringLiteral("The download was refused."))}
                                    << QStringLiteral("Quorvane couldn’t update 1 app")
                                    << QStringLiteral("Couldn’t update Focus Flow: The download was refused.");
        // The title counts only the updated app, 1 and not 2. The failure gets its own line below
        // the names.
        QTest::newRow("one of each") << QList{app(QStringLiteral("Timebox"), Outcome::updated),
                                              app(QStringLiteral("Focus Flow"), Outcome::failed,
                                                  QStringLiteral("No space."))}
                                     << QStringLiteral("Quorvane updated 1 app")
                                     << QStringLiteral("Timebox\nCouldn’t update Focus Flow: No space.");
    }

    void notice() {
        QFETCH(QList<AutoUpdateRun::AppResult>, apps);
        QFETCH(QString, title);
        QFETCH(QString, body);
        AutoUpdateRun::Report report;
        report.status = AutoUpdateRun::Status::completed;
        report.apps = apps;
        const auto text = AutoUpdateNotice::forReport(report);
        // Ties the presence of a notice to the row's title. A mismatch ends the test here, so the
        // block below is skipped only when no notice was due.
        QCOMPARE(text.has_value(), !title.isEmpty());
        if (text) {
            QCOMPARE(text->title, title);
            QCOMPARE(text->body, body);
        }
    }
};

QTEST_GUILESS_MAIN(TestAutoUpdatePolicy)
#include "tst_autoupdatepolicy.moc"
