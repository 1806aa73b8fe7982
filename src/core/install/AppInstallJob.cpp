/*
 * Runs installations as objects that can be watched and cancelled. AppInstallJobs::start() creates
 * a job, announces it and launches its run() coroutine, which awaits a token, then the installer,
 * and ends through finish(). The finished() signal leads back to jobFinished(), which drops the
 * job from the list and schedules its deletion. Cancelling is a request: the state changes only
 * when run() gets to finish().
 */
#include "AppInstallJob.h"

#include "AppInstall.h"

#include "auth/AuthSession.h"

#include <ranges>

AppInstallJob::AppInstallJob(QString slug, QString appName, bool isUpdate, QObject* parent)
    : QObject(parent)
    , m_slug(std::move(slug))
    , m_appName(std::move(appName))
    , m_isUpdate(isUpdate) {}

QCoro::Task<> AppInstallJob::run(AuthSession& session, InstallContext context) {
    QPointer<AppInstallJob> self(this);
    const auto token = co_await session.validAccessToken();
    // The job may have been destroyed during the await, so no member may be touched before this
    // check.
    if (!self)
        co_return;
    // Tested ahead of the token's error, so a job cancelled while it waited ends cancelled even
    // when the request failed too.
    if (m_cancellation.isCancelled()) {
        finish(State::cancelled);
        co_return;
    }
    if (!token) {
        finish(State::failed, Failure(token.error()));
        co_return;
    }
    const AppInstallProgressHandler onProgress = [self](const AppInstallProgress& progress) {
        if (self)
            self->report(progress);
    };
    // The coroutine's own copy, held across its awaits.
    const QString accessToken = token.value(); // NOLINT(performance-unnecessary-copy-initialization)
    // The job outlives the installation: its owner deletes it only after finished().
    const auto installed = co_await AppInstaller::install(m_slug, m_appName, accessToken, session.client(),
                                                          std::move(context), onProgress, &m_cancellation);
    if (installed) {
        m_installedPath = installed.value();
        finish(State::succeeded);
    } else if (installed.error().kind() == AppInstallError::Kind::cancelled)
        finish(State::cancelled);
    else
        finish(State::failed, Failure(installed.error()));
}

void AppInstallJob::cancel() {
    if (isRunning())
        m_cancellation.cancel();
}

void AppInstallJob::report(const AppInstallProgress& progress) {
    if (!isRunning())
        return;
    // A notice is passed on without being stored, so progress() keeps the last other report.
    if (!progress.notice.isEmpty()) {
        Q_EMIT noticed(progress.notice);
        return;
    }
    if (m_progress == progress)
        return;
    m_progress = progress;
    Q_EMIT progressChanged();
}

void AppInstallJob::finish(State state, std::optional<Failure> failure) {
    m_state = state;
    m_failure = std::move(failure);
    Q_EMIT finished();
}

AppInstallJobs::AppInstallJobs(AuthSession& session, InstallContext context, QObject* parent)
    : QObject(parent)
    , m_session(session)
    , m_context(std::move(context)) {}

AppInstallJobs::~AppInstallJobs() {
    for (const QPointer<AppInstallJob>& job : std::as_const(m_running)) {
        if (!job)
            continue;
        disconnect(job, nullptr, this, nullptr);
        // ~QObject deletes its children, which would destroy the job under its suspended
        // coroutine. Without a parent it lives until its own finished(), connected before cancel()
        // in case the job ends within that call.
        job->setParent(nullptr);
        connect(job, &AppInstallJob::finished, job, &QObject::deleteLater);
        job->cancel();
    }
}

AppInstallJob* AppInstallJobs::start(const QString& slug, const QString& appName, bool isUpdate) {
    auto* job = new AppInstallJob(slug, appName, isUpdate, this);
    m_running.append(job);
    // Connected before run(), which starts at once and may finish without suspending. Even then
    // the returned pointer stays valid until control is back in the event loop, since
    // jobFinished() uses deleteLater().
    connect(job, &AppInstallJob::finished, this, [this, job] { jobFinished(job); });
    connect(job, &AppInstallJob::noticed, this, &AppInstallJobs::noticed);
    Q_EMIT started(job);
    job->run(m_session, m_context);
    return job;
}

AppInstallJob* AppInstallJobs::running(const QString& slug) const {
    // start() accepts a second job for the same slug and appends it; walking backwards finds that
    // one first.
    for (const QPointer<AppInstallJob>& job : std::views::reverse(m_running)) {
        if (job && job->slug() == slug && job->isRunning())
            return job.data();
    }
    return nullptr;
}

void AppInstallJobs::jobFinished(AppInstallJob* job) {
    // Removed before the signals, so slots that call running() no longer get this job.
    m_running.removeAll(job);
    if (job->state() == AppInstallJob::State::succeeded) {
        Q_EMIT succeeded(job);
        Q_EMIT installedAppsChanged();
    }
    // Its watchers read the outcome in finished(); it goes once they are done.
    job->deleteLater();
}
