#pragma once

#include "AutoUpdatePolicy.h"
#include "AutoUpdateRecord.h"
#include "install/UpdateAllSequence.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

class AppInstallJobs;
class AuthSession;
class CatalogStore;
class Clock;
class NetworkConditions;
class PowerConditions;
class SleepInhibitor;

// One update run with no one watching: at the right time, every outdated shelf app the member may
// download is installed, one after another, through the same installations as the window's. An
// app whose program is running is left for the next run. Main thread.
class AutoUpdateRun : public QObject {
    Q_OBJECT

public:
    // What the run reads and holds besides the account and the shelf.
    struct Conditions {
        NetworkConditions& network;
        PowerConditions& power;
        SleepInhibitor& sleep;
        Clock& clock;
    };
    struct Options {
        bool now = false;    // skip the time check
        bool dryRun = false; // only say what it would do
    };

    enum class Status {
        notNow,    // the policy said no, or another run is under way; nothing was done
        completed, // every app was looked at
        failed,    // the run could not start on the apps (signed out, service not reached)
    };
    enum class Outcome { updated, failed, leftRunning, notAllowed, wouldUpdate };

    struct AppResult {
        QString slug;
        QString name;
        QString fromVersion;
        QString toVersion;
        Outcome outcome = Outcome::updated;
        QString message; // the failure's sentence, or why the app was not allowed
    };
    struct Report {
        Status status = Status::notNow;
        QString reason; // why nothing was done or why it failed
        QList<AppResult> apps;

        bool succeeded() const;
        // The run's last line: "Updated 2 apps.", "Installed shelf apps are up to date.", …
        QString summary() const;
    };

    AutoUpdateRun(AuthSession& session, CatalogStore& catalog, AppInstallJobs& jobs, Conditions conditions,
                  QObject* parent = nullptr);

    // Runs once; a session that has not started yet is started (its stored sign-in restored).
    QCoro::Task<Report> run(Options options);

    // The lock file every run holds in the runtime folder.
    static QString lockName() { return QStringLiteral("auto-update.lock"); }
    // The policy's facts as this machine and the preferences have them now.
    AutoUpdatePolicy::Facts facts() const;

    static QString signedOutMessage();
    static QString busyMessage();
    // One line for an app's result: "Focus Flow 1.2 → 1.3: updated".
    static QString line(const AppResult& result);

Q_SIGNALS:
    // An app's result is known (in the order the run takes them).
    void appDone(const AutoUpdateRun::AppResult& result);

private:
    QCoro::Task<> install(QList<AppResult> apps, Report& report);
    QCoro::Task<std::optional<QString>> installOneApp(UpdateAllSequence::App app);

    AuthSession& m_session;
    CatalogStore& m_catalog;
    AppInstallJobs& m_jobs;
    Conditions m_conditions;
};
