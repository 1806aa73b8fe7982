/*
 * Carries out one unattended update run and collects its Report. run() asks the policy, takes the
 * lock, waits for the session and the shelf, then sorts the outdated apps: those it will not
 * install are reported at once, the others go to install(). That function feeds them to an
 * UpdateAllSequence, which calls back into installOneApp() for the actual job. Results reach the
 * caller twice, as appDone signals along the way and in the Report at the end. Setbacks with
 * single apps are recorded in their results and do not change the run's status.
 */
#include "AutoUpdateRun.h"

#include "ClientSettings.h"
#include "auth/AuthSession.h"
#include "catalog/CatalogStore.h"
#include "install/AppInstallJob.h"
#include "install/AppInstallJobEnd.h"
#include "install/AppInstaller.h"
#include "install/InstallFailureText.h"
#include "install/InstallGate.h"
#include "install/UpdateAllSequence.h"
#include "platform/Clock.h"
#include "platform/RunningPrograms.h"
#include "platform/SleepInhibitor.h"
#include "runtime/UserFileLock.h"

#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QDir>

namespace {
// The shelf needs no sign-in: it loads while the session starts, and its end is kept for whoever
// asks later.
class ShelfLoad : public QObject {
    Q_OBJECT

public:
    // The connection is made before loadRemote(), so an end signalled during that call is caught
    // as well.
    explicit ShelfLoad(CatalogStore& catalog) {
        connect(&catalog, &CatalogStore::remoteLoadFinished, this, [this](bool fetched) {
            m_done = true;
            m_fetched = fetched;
            Q_EMIT finished();
        });
        // One under way already (the window's) counts as this one.
        catalog.loadRemote();
        // With no load under way any more, no signal can be counted on, so the wait is over here.
        // m_fetched then holds what the signal brought, or false if none came.
        if (!catalog.isLoadingRemote())
            m_done = true;
    }

    // Waits only while the end is still to come: a signal sent before the co_await would not wake
    // it, which is why the constructor's handler keeps the result.
    QCoro::Task<bool> fetched() {
        if (!m_done)
            co_await qCoro(this, &ShelfLoad::finished);
        co_return m_fetched;
    }

Q_SIGNALS:
    void finished();

private:
    bool m_done = false;
    bool m_fetched = false;
};

QString bundlePath(const QString& name) {
    return QDir(AppInstaller::installRoot()).filePath(name + QStringLiteral(".app"));
}
} // namespace

// A run that was put off counts as a success, and so do apps left running or not allowed; a failed
// status or one failed app makes it false.
bool AutoUpdateRun::Report::succeeded() const {
    if (status == Status::failed)
        return false;
    return std::none_of(apps.begin(), apps.end(), [](const AppResult& app) { return app.outcome == Outcome::failed; });
}

QString AutoUpdateRun::Report::summary() const {
    if (status != Status::completed)
        return reason;
    QList<UpdateAllSequence::Outcome> installed;
    int left = 0;
    int planned = 0;
    for (const AppResult& app : apps) {
        // Both outcomes come from an installation, so UpdateAllSequence words them together; the
        // optional text is the failure's sentence and stays empty for an updated app.
        if (app.outcome == Outcome::updated || app.outcome == Outcome::failed) {
            installed.append({{app.slug, app.name},
                              app.outcome == Outcome::failed ? std::optional<QString>(app.message) : std::nullopt});
        } else if (app.outcome == Outcome::leftRunning) {
            ++left;
        } else if (app.outcome == Outcome::wouldUpdate) {
            ++planned;
        }
    }
    QStringList parts;
    // The singular has its own text because %Ln without a loaded translation only puts in the
    // number, which would read "1 apps".
    if (planned > 0) {
        parts.append(planned == 1
                         ? QCoreApplication::translate("AutoUpdateRun", "Would update 1 app.")
                         : QCoreApplication::translate("AutoUpdateRun", "Would update %Ln apps.", nullptr, planned));
    }
    if (!installed.isEmpty())
        parts.append(UpdateAllSequence::summary(installed));
    if (left > 0) {
        parts.append(
            left == 1 ? QCoreApplication::translate("AutoUpdateRun", "1 app left for the next run.")
                      : QCoreApplication::translate("AutoUpdateRun", "%Ln apps left for the next run.", nullptr, left));
    }
    if (parts.isEmpty())
        return UpdateAllSequence::upToDate();
    return parts.join(u' ');
}

AutoUpdateRun::AutoUpdateRun(AuthSession& session, CatalogStore& catalog, AppInstallJobs& jobs, Conditions conditions,
                             QObject* parent)
    : QObject(parent)
    , m_session(session)
    , m_catalog(catalog)
    , m_jobs(jobs)
    , m_conditions(conditions) {}

QString AutoUpdateRun::signedOutMessage() {
    return QCoreApplication::translate("AutoUpdateRun", "Sign in to update apps automatically.");
}

QString AutoUpdateRun::busyMessage() {
    return QCoreApplication::translate("AutoUpdateRun", "Not updating now: another update run is under way.");
}

QString AutoUpdateRun::line(const AppResult& result) {
    QString app = result.name;
    // Without a new version the name stands alone; without an old one only the new is shown, as in
    // "Focus Flow 1.3: updated".
    if (!result.toVersion.isEmpty()) {
        app += u' ' + (result.fromVersion.isEmpty() ? result.toVersion
                                                    : result.fromVersion + QStringLiteral(" → ") + result.toVersion);
    }
    //: One app of an automatic update run; %1 is the app with its versions, %2 what happened.
    const QString pattern = QCoreApplication::translate("AutoUpdateRun", "%1: %2");
    switch (result.outcome) {
    case Outcome::updated:
        // The two-argument arg() fills both places in one pass, so a "%2" inside an app's name
        // stays as it is.
        return pattern.arg(app, QCoreApplication::translate("AutoUpdateRun", "updated"));
    case Outcome::wouldUpdate:
        return pattern.arg(app, QCoreApplication::translate("AutoUpdateRun", "would update"));
    case Outcome::leftRunning:
        return pattern.arg(app, QCoreApplication::translate("AutoUpdateRun", "left for the next run, it is running"));
    case Outcome::failed:
    case Outcome::notAllowed:
        return pattern.arg(app, result.message);
    }
    Q_UNREACHABLE();
}

AutoUpdatePolicy::Facts AutoUpdateRun::facts() const {
    AutoUpdatePolicy::Facts facts;
    facts.enabled = ClientSettings::value(ClientSettings::Switch::autoUpdate);
    facts.meteredAllowed = ClientSettings::value(ClientSettings::Switch::meteredUpdates);
    facts.lastCompleteRun = AutoUpdateRecord::lastCompleteRun();
    facts.now = m_conditions.clock.now();
    facts.network = m_conditions.network.read();
    facts.power = m_conditions.power.read();
    return facts;
}

QCoro::Task<AutoUpdateRun::Report> AutoUpdateRun::run(Options options) {
    // The status starts as notNow, so the two early returns below set only a reason.
    Report report;
    // `now` passes over the whole decision, not just the interval: the switch, the network and the
    // power state are not read either.
    if (!options.now) {
        const AutoUpdatePolicy::Verdict verdict = AutoUpdatePolicy::decide(facts());
        if (!verdict.run) {
            report.reason = verdict.reason;
            co_return report;
        }
    }
    // Never two runs at once, in this process or another; a dry run changes nothing.
    UserFileLock lock;
    // The lock is declared outside this block so that it is held until the coroutine ends. The
    // wait of 0 ms makes a second run give up at once instead of queueing behind the first.
    if (!options.dryRun) {
        lock = co_await UserFileLock::acquire(lockName(), std::chrono::milliseconds(0));
        if (!lock.isHeld()) {
            report.reason = busyMessage();
            co_return report;
        }
    }
    // Started ahead of the session so that the two can overlap; the result is collected further
    // down.
    ShelfLoad shelf(m_catalog);
    // The command line's session starts here; the window's has started with the window.
    if (m_session.phaseKind() == AuthSession::PhaseKind::loading)
        co_await m_session.bootstrap();
    // From here until the shelf is there, every return is a failure, so the status is set once and
    // each branch adds its reason.
    report.status = Status::failed;
    // Asked before the sign-in, so an offline session gives its connection message even when its
    // phase is not signedIn.
    if (m_session.isOffline()) {
        report.reason = m_session.offlineMessage();
        co_return report;
    }
    if (!m_session.phase().is(AuthSession::PhaseKind::signedIn)) {
        report.reason = signedOutMessage();
        co_return report;
    }
    // Named: temporaries inside a co_await expression are not safe with every compiler.
    QCoro::Task<bool> fetching = shelf.fetched();
    const bool fetched = co_await std::move(fetching);
    if (!fetched) {
        report.reason = m_catalog.shelfStatusMessage().isEmpty()
                            ? QCoreApplication::translate("AutoUpdateRun", "Couldn’t load the shelf.")
                            : m_catalog.shelfStatusMessage();
        co_return report;
    }
    report.status = Status::completed;

    QList<AppResult> toInstall;
    for (const CatalogApp& app : m_catalog.appsNeedingUpdate()) {
        AppResult result;
        result.slug = app.id;
        result.name = app.name;
        result.fromVersion = AppInstaller::installedShortVersion(app.name).value_or(QString());
        result.toVersion = app.version.value_or(QString());
        // The order decides which reason an app gets: not allowed comes before running, and
        // running before a dry run's "would update". A dry run therefore names the same obstacles
        // a real run would meet at that moment.
        if (const std::optional<InstallGate::Closed> closed = InstallGate::check(m_session, app.id)) {
            result.outcome = Outcome::notAllowed;
            result.message = InstallGate::reason(*closed);
        } else if (RunningPrograms::anyRunsFrom(bundlePath(app.name))) {
            result.outcome = Outcome::leftRunning;
        } else if (options.dryRun) {
            result.outcome = Outcome::wouldUpdate;
        } else {
            // No appDone yet: the outcome is still the default and is settled in install(). In the
            // report these apps follow the ones settled in this loop.
            toInstall.append(result);
            continue;
        }
        report.apps.append(result);
        Q_EMIT appDone(result);
    }
    if (!toInstall.isEmpty())
        co_await install(toInstall, report);
    // Written even when single apps failed or were left running, because the run got to its end.
    // The early returns above leave the old time in place.
    if (!options.dryRun)
        AutoUpdateRecord::setLastCompleteRun(m_conditions.clock.now());
    co_return report;
}

// Gives nothing on success and otherwise the sentence to show, the form UpdateAllSequence expects
// from its InstallOne.
QCoro::Task<std::optional<QString>> AutoUpdateRun::installOneApp(UpdateAllSequence::App app) {
    // One the window started for this app already counts as this app's update.
    AppInstallJob* job = m_jobs.running(app.slug);
    if (!job)
        job = m_jobs.start(app.slug, app.name, true);
    AppInstallJobEnd end(job);
    // The watcher is made before this question, and the wait is skipped for a job that is already
    // over, since its end would not be signalled again.
    if (job->isRunning())
        co_await qCoro(&end, &AppInstallJobEnd::ended);
    if (end.state == AppInstallJob::State::succeeded)
        co_return std::nullopt;
    // A job that ended without a failure was cancelled.
    if (!end.failure)
        co_return AppInstallError::of(AppInstallError::Kind::cancelled).message();
    co_return InstallFailureText::forJob(*end.failure, app.name, true).reason;
}

// `apps` is taken by value because the handler below writes outcomes into this coroutine's own
// copy. `report` may be a reference since run() owns it and awaits this task.
QCoro::Task<> AutoUpdateRun::install(QList<AppResult> apps, Report& report) {
    // Bound to this scope: sleep is held off through the whole sequence and the record written
    // after it.
    const SleepInhibition inhibition(m_conditions.sleep,
                                     QCoreApplication::translate("AutoUpdateRun", "Quorvane is updating apps"));
    // A plain lambda that returns the member coroutine's task; the app moves into that coroutine's
    // parameter, so nothing in the suspended task points back into the lambda.
    const UpdateAllSequence::InstallOne installOne = [this](UpdateAllSequence::App app) {
        return installOneApp(std::move(app));
    };
    QList<UpdateAllSequence::App> sequenceApps;
    for (const AppResult& app : std::as_const(apps))
        sequenceApps.append({app.slug, app.name});
    UpdateAllSequence sequence;
    // Connected before the sequence runs, so the first result is not missed. The captured
    // references hold because `sequence`, a local, is destroyed before the parameters it refers
    // to.
    connect(&sequence, &UpdateAllSequence::appFinished, this, [&](const QString& slug, const QString& failure) {
        for (AppResult& app : apps) {
            if (app.slug != slug)
                continue;
            // The signal carries a plain string, so an empty one stands for success.
            app.outcome = failure.isEmpty() ? Outcome::updated : Outcome::failed;
            app.message = failure;
            report.apps.append(app);
            Q_EMIT appDone(app);
        }
    });
    // Named: temporaries inside a co_await expression are not safe with every compiler.
    QCoro::Task<QList<UpdateAllSequence::Outcome>> running = sequence.run(sequenceApps, installOne);
    co_await std::move(running);

    QList<AutoUpdateRecord::RecentUpdate> updated;
    // One time is read after the last installation and shared by the whole batch.
    const QDateTime at = m_conditions.clock.now();
    for (const AppResult& app : std::as_const(report.apps)) {
        // The report also holds the apps run() settled without installing, so the outcome has to
        // be checked.
        if (app.outcome == Outcome::updated)
            updated.append({app.slug, app.name, app.fromVersion, app.toVersion, at});
    }
    AutoUpdateRecord::addRecentUpdates(updated);
}

#include "AutoUpdateRun.moc"
