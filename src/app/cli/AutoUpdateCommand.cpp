#include "Commands.h"
#include "Options.h"

#include "ClientSettings.h"
#include "PlatformServices.h"
#include "TerminalText.h"

#include "auth/AuthSession.h"
#include "autoupdate/AutoUpdateNotice.h"
#include "autoupdate/AutoUpdateRecord.h"
#include "autoupdate/AutoUpdateRun.h"
#include "catalog/CatalogStore.h"
#include "install/AppInstallJob.h"
#include "platform/ActionNotification.h"
#include "platform/AppLauncher.h"
#include "platform/NetworkConditions.h"
#include "platform/PowerConditions.h"
#include "platform/SleepInhibitor.h"

#include <QCoreApplication>
#include <QCoro/QCoroTimer>
#include <QDBusConnection>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

namespace {
// How long a run stays after its notification, for the member's "Show": the desktop tells only a
// process that still listens.
constexpr auto showWaitLimit = std::chrono::minutes(10);

QString outcomeName(AutoUpdateRun::Outcome outcome) {
    switch (outcome) {
    case AutoUpdateRun::Outcome::updated:
        return QStringLiteral("updated");
    case AutoUpdateRun::Outcome::failed:
        return QStringLiteral("failed");
    case AutoUpdateRun::Outcome::leftRunning:
        return QStringLiteral("running");
    case AutoUpdateRun::Outcome::notAllowed:
        return QStringLiteral("not-allowed");
    case AutoUpdateRun::Outcome::wouldUpdate:
        return QStringLiteral("would-update");
    }
    Q_UNREACHABLE();
}

QString statusName(AutoUpdateRun::Status status) {
    switch (status) {
    case AutoUpdateRun::Status::notNow:
        return QStringLiteral("not-now");
    case AutoUpdateRun::Status::completed:
        return QStringLiteral("completed");
    case AutoUpdateRun::Status::failed:
        return QStringLiteral("failed");
    }
    Q_UNREACHABLE();
}

QJsonObject reportJson(const AutoUpdateRun::Report& report) {
    QJsonArray apps;
    for (const AutoUpdateRun::AppResult& app : report.apps) {
        apps.append(QJsonObject{{QStringLiteral("slug"), app.slug},
                                {QStringLiteral("name"), app.name},
                                {QStringLiteral("from"), app.fromVersion},
                                {QStringLiteral("to"), app.toVersion},
                                {QStringLiteral("outcome"), outcomeName(app.outcome)},
                                {QStringLiteral("message"), app.message}});
    }
    return {{QStringLiteral("status"), statusName(report.status)},
            {QStringLiteral("summary"), report.summary()},
            {QStringLiteral("apps"), apps}};
}

// Posts the run's one notification in place of the last run's, then waits a while for "Show",
// which opens the window on Updates (handed to the open window, if there is one).
// By value: the coroutine keeps its own copy while it waits.
QCoro::Task<> notify(CommandIO& io, const AutoUpdateNotice::Text text) { // NOLINT(performance-unnecessary-value-param)
    ActionNotification notification(QDBusConnection::sessionBus());
    ActionNotification::Content content{
        text.title,
        text.body,
        QStringLiteral("transfer.complete"),
        {{QString::fromLatin1(AutoUpdateNotice::showKey), AutoUpdateNotice::showLabel()},
         {QStringLiteral("default"), AutoUpdateNotice::showLabel()}}};
    const auto id = co_await notification.post(content, AutoUpdateRecord::notificationId());
    if (!id)
        co_return;
    AutoUpdateRecord::setNotificationId(*id);
    QTimer limit;
    limit.setSingleShot(true);
    limit.start(showWaitLimit);
    QObject::connect(&notification, &ActionNotification::closed, &limit, [&limit] { limit.start(0); });
    QObject::connect(&notification, &ActionNotification::actionInvoked, &limit, [&io, &limit](const QString&) {
        // The window's program beside this one (the timer starts the run's own program).
        io.services().appLauncher.launch(QCoreApplication::applicationDirPath() + QStringLiteral("/quorvane"),
                                         {QStringLiteral("quorvane://updates")}, QString());
        limit.start(0);
    });
    // The timer's own awaiter: a wait on its private timeout signal passes a null argument along.
    co_await limit;
}

QCoro::Task<int> autoUpdate(CommandIO& io, QStringList arguments) {
    const Options options(arguments, {QStringLiteral("--json"), QStringLiteral("--now"), QStringLiteral("--dry-run")});
    if (const int status = checkOptions(io, QStringLiteral("auto-update"), options, 0, 0); status >= 0)
        co_return status;
    const bool json = options.has(QStringLiteral("--json"));
    PlatformServices& services = io.services();
    AuthSession& session = io.session();
    AutoUpdateRun run(
        session, io.objects().catalog(), io.objects().installJobs(),
        {NetworkConditions::system(), PowerConditions::system(), SleepInhibitor::system(), services.clock});
    if (!json) {
        QObject::connect(&run, &AutoUpdateRun::appDone, &run, [&io](const AutoUpdateRun::AppResult& result) {
            io.out() << TerminalText::plain(AutoUpdateRun::line(result)) << Qt::endl;
        });
    }
    const AutoUpdateRun::Options runOptions{options.has(QStringLiteral("--now")),
                                            options.has(QStringLiteral("--dry-run"))};
    const AutoUpdateRun::Report report = co_await run.run(runOptions);
    const int status = report.succeeded() ? ExitSuccess : ExitFailure;
    if (json) {
        io.out() << QJsonDocument(reportJson(report)).toJson(QJsonDocument::Indented);
    } else if (status == ExitSuccess) {
        io.out() << TerminalText::plain(report.summary()) << '\n';
    } else {
        // No sign-in to update with: the start-up's reason first (a locked or missing keyring).
        const auto startUpProblem = session.errorMessage();
        if (startUpProblem && report.reason == AutoUpdateRun::signedOutMessage())
            io.err() << TerminalText::plain(*startUpProblem) << Qt::endl;
        io.fail(report.summary());
    }
    io.out().flush();
    const auto text = AutoUpdateNotice::forReport(report);
    if (text && !runOptions.dryRun && ClientSettings::value(ClientSettings::Switch::updateNotifications))
        co_await notify(io, *text);
    co_return status;
}
} // namespace

QList<Command> autoUpdateCommands() {
    return {
        {QStringLiteral("auto-update"), QStringLiteral("auto-update [--now] [--dry-run] [--json]"),
         QCoreApplication::translate("CommandLine",
                                     "update every outdated shelf app when the time is right, with no window"),
         autoUpdate,
         // The run updates only from a shelf of the service's: the sample would never be read.
         Composition::StartShelf::none},
    };
}
