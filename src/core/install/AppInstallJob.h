#pragma once

#include "AppInstallCancellation.h"
#include "AppInstallError.h"
#include "AppInstallProgress.h"
#include "InstallContext.h"

#include "auth/AuthError.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>
#include <variant>

class AuthSession;

// One started installation of an app, from the token request to the installed bundle. It runs to
// its end whoever watches it; its reports arrive on the main thread.
class AppInstallJob : public QObject {
    Q_OBJECT

public:
    enum class State { running, succeeded, failed, cancelled };
    // Why a job failed: the token request's error or the installer's.
    using Failure = std::variant<AuthError, AppInstallError>;

    AppInstallJob(QString slug, QString appName, bool isUpdate, QObject* parent = nullptr);

    const QString& slug() const { return m_slug; }
    const QString& appName() const { return m_appName; }
    // The app needed an update when the job started.
    bool isUpdate() const { return m_isUpdate; }
    State state() const { return m_state; }
    bool isRunning() const { return m_state == State::running; }
    // The last report; empty before the first.
    const std::optional<AppInstallProgress>& progress() const { return m_progress; }
    const std::optional<Failure>& failure() const { return m_failure; }
    // The installed bundle, once the job has succeeded.
    const QString& installedPath() const { return m_installedPath; }

    // Asks for a valid token, then installs into `context`'s install folder. Once only.
    QCoro::Task<> run(AuthSession& session, InstallContext context);
    // Stops the installation at its next piece; it ends cancelled, the previous copy stays.
    void cancel();

Q_SIGNALS:
    void progressChanged();
    // A notice of the installation (AppInstallProgress::notice), once.
    void noticed(const QString& text);
    // The state left running.
    void finished();

private:
    void report(const AppInstallProgress& progress);
    void finish(State state, std::optional<Failure> failure = std::nullopt);

    QString m_slug;
    QString m_appName;
    bool m_isUpdate;
    State m_state = State::running;
    std::optional<AppInstallProgress> m_progress;
    std::optional<Failure> m_failure;
    QString m_installedPath;
    AppInstallCancellation m_cancellation;
};

// The installations under way, by app. A view that appears for an app finds its installation
// here; a successful one announces that the install folder has changed, for whoever lists the
// installed apps to read it again even when nothing watches it. Main thread.
class AppInstallJobs : public QObject {
    Q_OBJECT

public:
    // Every installation goes into `context`'s install folder.
    AppInstallJobs(AuthSession& session, InstallContext context, QObject* parent = nullptr);
    // Installations still running are cancelled; each goes once it has ended.
    ~AppInstallJobs() override;

    // Starts an installation of `slug` and returns it; it stays here while it runs.
    AppInstallJob* start(const QString& slug, const QString& appName, bool isUpdate);
    // The newest running installation of `slug`, or null.
    AppInstallJob* running(const QString& slug) const;
    const InstallContext& context() const { return m_context; }

Q_SIGNALS:
    void started(AppInstallJob* job);
    // A running installation has something to tell the member.
    void noticed(const QString& text);
    // An installation succeeded; installedAppsChanged() follows right after this.
    void succeeded(AppInstallJob* job);
    // The install folder holds a newly installed app.
    void installedAppsChanged();

private:
    void jobFinished(AppInstallJob* job);

    AuthSession& m_session;
    InstallContext m_context;
    QList<QPointer<AppInstallJob>> m_running;
};
