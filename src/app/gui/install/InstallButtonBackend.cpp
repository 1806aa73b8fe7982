#include "InstallButtonBackend.h"

#include "auth/OAuthConfig.h"
#include "catalog/CatalogQueries.h"
#include "catalog/CatalogStore.h"
#include "install/AppInstall.h"
#include "install/AppInstallJob.h"
#include "install/InstallFailureText.h"
#include "install/InstallGate.h"
#include "notifications/ToastCenter.h"
#include "platform/AppLauncher.h"
#include "platform/UrlOpener.h"

#include <QCoreApplication>
#include <QDebug>

namespace {
constexpr auto statusLifetime = std::chrono::seconds(3);
constexpr auto toastLifetime = std::chrono::seconds(3);
// A failure's toast stays long enough to read a sentence that names the app and the cause.
constexpr auto failureToastLifetime = std::chrono::seconds(6);
} // namespace

InstallButtonBackend::InstallButtonBackend(QObject* parent)
    : QObject(parent) {}

InstallButtonBackend::InstallButtonBackend(InstallEnvironment& environment, QObject* parent)
    : QObject(parent)
    , m_environment(&environment) {
    connectEnvironment();
}

void InstallButtonBackend::setEnvironment(InstallEnvironment* environment) {
    if (environment == m_environment)
        return;
    if (m_environment) {
        // Without this, the previous environment's services would go on refreshing the button.
        // Each of them may be null.
        for (QObject* source :
             std::initializer_list<QObject*>{m_environment->session, m_environment->catalog, m_environment->jobs}) {
            if (source)
                disconnect(source, nullptr, this, nullptr);
        }
    }
    m_environment = environment;
    connectEnvironment();
    // An installation of this app that runs already shows at once.
    if (m_environment && m_environment->jobs)
        attach(m_environment->jobs->running(m_slug));
    Q_EMIT inputsChanged();
    refresh();
}

void InstallButtonBackend::connectEnvironment() {
    if (!m_environment)
        return;
    if (AuthSession* session = m_environment->session) {
        connect(session, &AuthSession::phaseChanged, this, &InstallButtonBackend::refresh);
        connect(session, &AuthSession::entitlementsCatalogChanged, this, &InstallButtonBackend::refresh);
    }
    if (CatalogStore* catalog = m_environment->catalog) {
        connect(catalog, &CatalogStore::installedNamesChanged, this, &InstallButtonBackend::refresh);
        connect(catalog, &CatalogStore::appsNeedingUpdateChanged, this, &InstallButtonBackend::refresh);
        connect(catalog, &CatalogStore::appsChanged, this, &InstallButtonBackend::refresh);
    }
    // An installation of this app started elsewhere ("Update All") shows here too.
    if (AppInstallJobs* jobs = m_environment->jobs) {
        connect(jobs, &AppInstallJobs::started, this, [this](AppInstallJob* job) {
            // A button follows one installation at a time, so a new one is taken up only when none
            // is attached and the slug matches.
            if (!m_job && job->slug() == m_slug)
                attach(job);
        });
    }
}

void InstallButtonBackend::setSlug(const QString& slug) {
    if (slug == m_slug)
        return;
    // A reused button speaks for another app now: the other app's installation and texts stay
    // with that app.
    if (m_job) {
        disconnect(m_job, nullptr, this, nullptr);
        m_job = nullptr;
        Q_EMIT lookChanged();
    }
    setProgress(std::nullopt);
    clearStatus();
    setFailed(false);
    m_slug = slug;
    // A button made for an app whose installation runs shows that installation.
    if (m_environment && m_environment->jobs)
        attach(m_environment->jobs->running(m_slug));
    Q_EMIT inputsChanged();
    refresh();
}

QString InstallButtonBackend::appName() const {
    if (!m_appName.isEmpty() || !m_environment || !m_environment->catalog)
        return m_appName;
    const CatalogApp* app = CatalogQueries::app(m_environment->catalog->apps(), m_slug);
    return app ? app->name : m_slug;
}

void InstallButtonBackend::setAppName(const QString& name) {
    if (name == m_appName)
        return;
    m_appName = name;
    Q_EMIT inputsChanged();
    refresh();
}

void InstallButtonBackend::setAppearance(Appearance appearance) {
    if (appearance == m_appearance)
        return;
    m_appearance = appearance;
    Q_EMIT inputsChanged();
    refresh();
    // The text and its kind are unchanged here; the signal makes bindings read them again under
    // the new appearance.
    Q_EMIT statusChanged();
}

void InstallButtonBackend::setCompact(bool compact) {
    if (compact == m_compact)
        return;
    m_compact = compact;
    // No refresh is needed: neither the title, the symbol nor the disabled state depends on
    // compact.
    Q_EMIT inputsChanged();
}

InstallButtonDecision::Inputs InstallButtonBackend::inputs() const {
    InstallButtonDecision::Inputs inputs;
    inputs.filled = m_appearance == Appearance::Filled;
    inputs.compact = m_compact;
    inputs.installed = m_installed;
    inputs.busy = busy();
    inputs.failed = m_failed;
    if (!m_environment)
        return inputs;
    if (const AuthSession* session = m_environment->session) {
        inputs.phase = session->phaseKind();
        inputs.item = session->catalogItem(m_slug);
    }
    if (const CatalogStore* catalog = m_environment->catalog) {
        const QString name = appName();
        for (const CatalogApp& app : catalog->appsNeedingUpdate()) {
            if (app.name == name || app.id == m_slug) {
                inputs.needsUpdate = true;
                break;
            }
        }
    }
    return inputs;
}

QString InstallButtonBackend::accessibleName() const {
    // While it works, a shelf button cancels; a filled one waits for its cancel control.
    if (busy())
        return m_appearance == Appearance::Shelf ? cancelName() : progressName();
    if (locked())
        //: What a screen reader says for the button of an app the membership does not include:
        //: %1 is the button's title (“Join”), %2 the app's name.
        return QCoreApplication::translate("InstallButtonBackend", "%1 %2, locked").arg(title(), appName());
    //: What a screen reader says for an app's install button: %1 is the button's title (“Get”,
    //: “Open”, …), %2 the app's name.
    return QCoreApplication::translate("InstallButtonBackend", "%1 %2").arg(title(), appName());
}

QString InstallButtonBackend::cancelName() const {
    //: What a screen reader says for the control that stops an app's installation; %1 is the app's name.
    return QCoreApplication::translate("InstallButtonBackend", "Cancel installing %1").arg(appName());
}

QString InstallButtonBackend::progressName() const {
    //: What a screen reader says for an installation's progress bar; %1 is the app's name.
    return QCoreApplication::translate("InstallButtonBackend", "Installing %1").arg(appName());
}

void InstallButtonBackend::refresh() {
    const bool installed =
        m_environment && m_environment->catalog && m_environment->catalog->installedNames().contains(appName());
    m_installed = installed;
    // Emitted even when the installed state is the same: the phase, the entitlement item and the
    // update list also shape the look, and no earlier value of them is kept here to compare with.
    Q_EMIT lookChanged();
}

void InstallButtonBackend::click() {
    using InstallButtonDecision::Click;
    if (busy()) {
        if (m_appearance == Appearance::Shelf)
            cancel();
        return;
    }
    if (!m_environment || !m_environment->session || !m_environment->catalog)
        return;
    clearStatus();
    setProgress(std::nullopt);
    setFailed(false);
    const InstallButtonDecision::Inputs now = inputs();
    switch (InstallButtonDecision::click(now)) {
    case Click::nothing:
        return;
    case Click::join:
        if (m_environment->browser)
            m_environment->browser->openUrl(OAuthConfig::endpoint(QStringLiteral("pricing")));
        return;
    case Click::open:
        open();
        return;
    case Click::comingSoon:
        setStatus(InstallGate::sentence(InstallGate::Closed::comingSoon), StatusKind::Attention);
        return;
    case Click::signInHint:
        setStatus(InstallButtonDecision::signInHint(now.needsUpdate), StatusKind::Hint);
        m_environment->session->signIn();
        return;
    case Click::install:
        startInstall();
        return;
    }
}

void InstallButtonBackend::cancel() {
    if (m_job)
        m_job->cancel();
}

void InstallButtonBackend::open() {
    // An environment without a launcher falls back to the system one.
    AppLauncher& launcher = m_environment->launcher ? *m_environment->launcher : AppLauncher::system();
    const auto opened = AppInstaller::openInstalled(appName(), launcher);
    if (!opened) {
        setStatus(opened.error().message(), StatusKind::Failed);
        return;
    }
    setStatus(InstallButtonDecision::openedStatus(), StatusKind::Done);
    clearStatusLater();
}

void InstallButtonBackend::startInstall() {
    if (!m_environment->jobs)
        return;
    // If the started signal has already attached this job, attach sees the same pointer and
    // returns, so no signal is connected twice.
    attach(m_environment->jobs->start(m_slug, appName(), inputs().needsUpdate));
}

void InstallButtonBackend::attach(AppInstallJob* job) {
    // Callers pass lookup results straight in: null, an ended job and the job already followed are
    // all ignored.
    if (!job || !job->isRunning() || job == m_job)
        return;
    m_job = job;
    connect(job, &AppInstallJob::progressChanged, this, &InstallButtonBackend::jobProgressed);
    connect(job, &AppInstallJob::finished, this, &InstallButtonBackend::jobFinished);
    // A job joined midway may already have progress; reading it now saves waiting for its next
    // signal.
    jobProgressed();
    Q_EMIT lookChanged();
}

void InstallButtonBackend::jobProgressed() {
    // A job that has not reported yet has no progress, and the current status then stays.
    if (!m_job || !m_job->progress())
        return;
    setStatus(m_job->progress()->phase, StatusKind::Progress);
    setProgress(m_job->progress()->fraction);
}

void InstallButtonBackend::jobFinished() {
    AppInstallJob* job = m_job;
    if (!job)
        return;
    m_job = nullptr;
    setProgress(std::nullopt);
    refresh();
    switch (job->state()) {
    case AppInstallJob::State::running:
        break;
    case AppInstallJob::State::succeeded:
        setStatus(InstallButtonDecision::installedStatus(job->isUpdate()), StatusKind::Done);
        clearStatusLater();
        break;
    case AppInstallJob::State::cancelled:
        setStatus(InstallButtonDecision::cancelledStatus(), StatusKind::Done);
        clearStatusLater();
        break;
    case AppInstallJob::State::failed: {
        const InstallFailureText::JobWords words =
            InstallFailureText::forJob(*job->failure(), appName(), job->isUpdate());
        if (words.membershipRequired) {
            // The status line says so at once; the toast waits for the membership to be read again.
            if (m_appearance == Appearance::Shelf)
                clearStatus();
            else
                setStatus(words.sentence, StatusKind::Attention);
            membershipRefused();
            break;
        }
        if (!words.detail.isEmpty())
            qWarning().noquote() << QStringLiteral("[Install] %1: %2").arg(m_slug, words.detail);
        // The button offers "Retry" with the sentence as its description until it is pressed.
        setStatus(words.sentence, InstallButtonDecision::failureNeedsAttention(*job->failure()) ? StatusKind::Attention
                                                                                                : StatusKind::Failed);
        setFailed(true);
        // Only update rows have a status line; elsewhere the toast says it too.
        if (m_appearance == Appearance::Shelf && m_environment->toast)
            m_environment->toast->show(words.sentence, failureToastLifetime);
        break;
    }
    }
}

QCoro::Task<> InstallButtonBackend::membershipRefused() {
    // The membership may have ended since it was last read: the chips follow the service before
    // the message shows.
    QPointer<InstallButtonBackend> self(this);
    if (m_environment->session)
        co_await m_environment->session->refreshAccount();
    if (self)
        showMembershipRequired();
}

void InstallButtonBackend::showMembershipRequired() {
    const QString membershipRequired = InstallGate::sentence(InstallGate::Closed::locked);
    if (m_environment->toast)
        m_environment->toast->show(membershipRequired, toastLifetime);
    if (m_appearance != Appearance::Shelf)
        setStatus(membershipRequired, StatusKind::Attention);
}

void InstallButtonBackend::setStatus(const QString& status, StatusKind kind) {
    // The kind counts as well as the text, since the same words under another kind have to reach
    // the view.
    if (status == m_status && kind == m_statusKind)
        return;
    m_status = status;
    m_statusKind = kind;
    Q_EMIT statusChanged();
}

void InstallButtonBackend::setFailed(bool failed) {
    if (failed == m_failed)
        return;
    m_failed = failed;
    Q_EMIT lookChanged();
}

void InstallButtonBackend::setProgress(std::optional<double> progress) {
    // Two empty values compare equal, so resetting a progress that is already unknown emits
    // nothing.
    if (progress == m_progress)
        return;
    m_progress = progress;
    Q_EMIT progressChanged();
}

void InstallButtonBackend::clearStatusLater() {
    // Each call clears whichever of the self-clearing texts shows when it runs; none is cancelled.
    m_environment->clock->singleShot(
        statusLifetime, this,
        [this] {
            // Only Done texts are cleared; a hint, a failure or a running phase that came up
            // meanwhile stays. With "Opened" shown at 0 s and again at 2 s, the first timer clears
            // it at 3 s and the second, at 5 s, finds nothing to do.
            if (m_statusKind == StatusKind::Done)
                clearStatus();
        },
        Clock::TimerKind::precise);
}
