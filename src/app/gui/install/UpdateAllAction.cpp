/*
 * Runs the pending updates as one sequence and reports the result. start() copies the pending apps
 * and hands them to run(), which lets m_sequence call updateOne() for them, then shows the summary
 * as a toast and emits finished(). updateOne() starts or joins an installation job, waits for its
 * end and turns it into a status text. The environment pointer is shared by these steps and must
 * be set before start() has any effect.
 */
#include "UpdateAllAction.h"

#include "InstallButtonDecision.h"
#include "InstallEnvironment.h"
#include "UpdatesListModel.h"
#include "install/AppInstallJob.h"
#include "install/AppInstallJobEnd.h"
#include "install/InstallFailureText.h"
#include "notifications/ToastCenter.h"

#include <QCoro/QCoroSignal>

namespace {
constexpr auto toastLifetime = std::chrono::seconds(3);
} // namespace

UpdateAllAction::UpdateAllAction(UpdatesListModel& updates, QObject* parent)
    : QObject(parent)
    , m_updates(updates) {
    // Both properties notify through changed(), so a new set of pending apps and the start or end
    // of a run each make QML read the two again.
    connect(&updates, &UpdatesListModel::countChanged, this, &UpdateAllAction::changed);
    connect(&m_sequence, &UpdateAllSequence::runningChanged, this, &UpdateAllAction::changed);
}

InstallEnvironment* UpdateAllAction::environment() const {
    return m_environment;
}

bool UpdateAllAction::offered() const {
    // Counts pendingApps(), not rows: a row that lingers after its update no longer counts.
    return UpdateAllSequence::isOffered(int(m_updates.pendingApps().size()));
}

void UpdateAllAction::start() {
    const InstallEnvironment* installs = environment();
    if (running() || !offered() || !installs || !installs->jobs)
        return;
    // Copies ids and names up front, because the model's rows leave while the run is under way.
    QList<UpdateAllSequence::App> apps;
    for (const CatalogApp& app : m_updates.pendingApps())
        apps.append({app.id, app.name});
    // Runs on by itself; the sequence tells when it has ended.
    run(std::move(apps));
}

QCoro::Task<> UpdateAllAction::run(QList<UpdateAllSequence::App> apps) {
    const UpdateAllSequence::InstallOne install = [this](UpdateAllSequence::App app) {
        return updateOne(std::move(app));
    };
    // Named: temporaries inside a co_await expression are not safe with every compiler.
    QCoro::Task<QList<UpdateAllSequence::Outcome>> sequence = m_sequence.run(std::move(apps), install);
    const QList<UpdateAllSequence::Outcome> outcomes = co_await std::move(sequence);
    const QString summary = UpdateAllSequence::summary(outcomes);
    // Asked for again after the wait, since setEnvironment() may have been called meanwhile.
    // Without a toast centre, finished() still carries the summary.
    if (const InstallEnvironment* installs = environment(); installs && installs->toast)
        installs->toast->show(summary, toastLifetime);
    Q_EMIT finished(summary);
}

// Returns nullopt for a successful update, otherwise the text that says why this app was not
// updated.
QCoro::Task<std::optional<QString>> UpdateAllAction::updateOne(UpdateAllSequence::App app) {
    const InstallEnvironment* installs = environment();
    if (!installs || !installs->jobs)
        co_return InstallButtonDecision::cancelledStatus();
    // One the person started from the row's button already counts as this app's update.
    AppInstallJob* job = installs->jobs->running(app.slug);
    if (!job)
        job = installs->jobs->start(app.slug, app.name, true);
    AppInstallJobEnd end(job);
    // Waits only while the job runs; for one that has already ended, the switch goes straight to
    // its state.
    if (job->isRunning())
        co_await qCoro(&end, &AppInstallJobEnd::ended);
    switch (end.state) {
    case AppInstallJob::State::succeeded:
        co_return std::nullopt;
    case AppInstallJob::State::cancelled:
    case AppInstallJob::State::running:
        co_return InstallButtonDecision::cancelledStatus();
    case AppInstallJob::State::failed:
        break;
    }
    // A failed job that carries no failure details is reported with the cancelled text.
    co_return end.failure ? InstallFailureText::forJob(*end.failure, app.name, true).sentence
                          : InstallButtonDecision::cancelledStatus();
}
