/*
 * Installs, updates and opens apps from the command line. install and update SLUG share
 * installSlug, which restores the sign-in, loads the shelf and hands over to installOne; update
 * --all runs installOne once per pending app through UpdateAllSequence. installOne starts a job,
 * forwards its progress to the printer and turns its end into an optional sentence, where empty
 * means success. One SignedInSession spans a whole run, so a single interrupt reaches whatever
 * part is under way. open needs neither sign-in nor shelf.
 */
#include "Commands.h"
#include "InstallProgressPrinter.h"
#include "InterruptNotifier.h"
#include "Options.h"

#include "PlatformServices.h"
#include "TerminalText.h"

#include "auth/AuthSession.h"
#include "catalog/CatalogQueries.h"
#include "catalog/CatalogStore.h"
#include "install/AppInstall.h"
#include "install/AppInstallCancellation.h"
#include "install/AppInstallJob.h"
#include "install/AppInstallJobEnd.h"
#include "install/AppInstaller.h"
#include "install/InstallFailureText.h"
#include "install/InstallGate.h"
#include "install/UpdateAllSequence.h"

#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <memory>

namespace {
// The signed-in session, as the window has it after start-up, and Ctrl-C or SIGTERM, which stop
// the installation under way (it removes what it made; the previous copy stays).
struct SignedInSession {
    // Built before the first await of a run, so an interrupt during the sign-in or the shelf load
    // is recorded in cancellation, which the later steps read.
    explicit SignedInSession(AuthSession& session)
        : session(session) {
        QObject::connect(&interrupt, &InterruptNotifier::interrupted, &cancellation, &AppInstallCancellation::cancel);
    }

    AuthSession& session;
    InterruptNotifier interrupt;
    AppInstallCancellation cancellation;
};

const QString cancelledMessage = AppInstallError::of(AppInstallError::Kind::cancelled).message();

QCoro::Task<bool> loadShelf(CatalogStore& catalog) {
    catalog.loadRemote();
    // With no load under way remoteLoadFinished would not come, and awaiting it would hang the
    // command. False therefore also covers a load that did not start.
    if (!catalog.isLoadingRemote())
        co_return false;
    // Awaited on its own line: GCC 12 destroys the argument copies of "co_return co_await" twice.
    auto result = co_await qCoro(&catalog, &CatalogStore::remoteLoadFinished);
    co_return result;
}

// How one installation ended, for --json: the installed bundle, or the installer's error.
struct InstallEnd {
    // Set on success alone; empty after a failure.
    QString installedPath;
    // Stays empty for failures that carry no AppInstallError, such as a closed gate.
    std::optional<AppInstallError> error;
};

// Installs one app through the same gate and job as the window's button; the sentence on failure,
// nothing on success. An `update` words a failure as one. With `end` (--json) nothing is printed
// and `end` gets the installer's own outcome.
QCoro::Task<std::optional<QString>> installOne(CommandIO& io, SignedInSession& account, QString slug, QString appName,
                                               bool update, InstallEnd* end = nullptr) {
    AuthSession& session = account.session;
    // A closed gate returns before a job exists, so `end` is left untouched and the JSON has the
    // message without a cause.
    if (const std::optional<InstallGate::Closed> closed = InstallGate::check(session, slug))
        co_return InstallGate::sentence(*closed);

    AppInstallJob* job = io.objects().installJobs().start(slug, appName, update);
    // Watches the job from the start; the outcome below is read from this object and not from the
    // job.
    AppInstallJobEnd ended(job);
    InstallProgressPrinter printer(io);
    if (!end) {
        // Progress may still be empty early in a job, hence the test before printing.
        const auto report = [&printer, job] {
            if (job->progress())
                printer.report(*job->progress());
        };
        // `ended` is the context object, so these connections end with this coroutine's frame, as
        // do the printer and the lambda they refer to.
        QObject::connect(job, &AppInstallJob::progressChanged, &ended, report);
        QObject::connect(job, &AppInstallJob::noticed, &ended, [&printer](const QString& text) {
            AppInstallProgress notice;
            notice.notice = text;
            printer.report(notice);
        });
        // What it reported before these connections.
        report();
    }
    QObject::connect(&account.cancellation, &AppInstallCancellation::cancelRequested, job, &AppInstallJob::cancel);
    // A cancel that came before the connection above would not be delivered to this job, so it is
    // passed on by hand. This matters most for an interrupt during bootstrap or the shelf load.
    if (account.cancellation.isCancelled())
        job->cancel();
    // A job that is already over would not signal again, and the await would not return.
    if (job->isRunning())
        co_await qCoro(&ended, &AppInstallJobEnd::ended);
    // Closes a drawn bar before anything else is written, so the result or the error starts on a
    // fresh line. Without a bar it does nothing.
    printer.finish();

    switch (ended.state) {
    case AppInstallJob::State::succeeded:
        break;
    // An end that still reads running is treated like a cancellation, so it cannot pass for a
    // success.
    case AppInstallJob::State::running:
    case AppInstallJob::State::cancelled:
        if (end)
            end->error = AppInstallError::of(AppInstallError::Kind::cancelled);
        co_return cancelledMessage;
    case AppInstallJob::State::failed: {
        const AppInstallJob::Failure& failure = *ended.failure;
        // The failure is a variant. Just the installer's own error type is copied for --json; the
        // other alternatives are told by the sentence alone.
        if (const auto* error = std::get_if<AppInstallError>(&failure); error && end)
            end->error = *error;
        co_return InstallFailureText::forJob(failure, appName, update).sentence;
    }
    }
    if (end) {
        end->installedPath = ended.installedPath;
        co_return std::nullopt;
    }
    io.out()
        << QCoreApplication::translate("InstallCommands", "Installed %1").arg(TerminalText::plain(ended.installedPath))
        << '\n';
    co_return std::nullopt;
}

// No sign-in to install with; the start-up's reason first (a locked or missing keyring).
int failNotSignedIn(CommandIO& io, const AuthSession& session) {
    // Goes to stderr directly because io.fail below adds the general sentence and supplies the
    // status.
    if (const auto reason = session.errorMessage())
        io.err() << TerminalText::plain(*reason) << Qt::endl;
    return io.fail(InstallGate::sentence(InstallGate::Closed::signedOut));
}

// Falls back to the slug when the catalog has no such app, for instance after a shelf load that
// failed.
QString appNameFor(const CatalogStore& catalog, const QString& slug) {
    const CatalogApp* app = CatalogQueries::app(catalog.apps(), slug);
    return app ? app->name : slug;
}

// The outcome of install SLUG --json: the app, and the installed bundle or the failure with its
// sentence, its cause and the installer's own words.
QJsonObject installJson(const QString& slug, const std::optional<QString>& failure, const InstallEnd& end) {
    QJsonObject object{{QStringLiteral("slug"), slug}};
    if (!failure) {
        object.insert(QStringLiteral("installed"), end.installedPath);
        return object;
    }
    // A cancelled run, for example, gives slug and error, where error holds message, cause and
    // detail; without an installer error it holds message alone.
    QJsonObject error{{QStringLiteral("message"), *failure}};
    if (end.error) {
        error.insert(QStringLiteral("cause"), InstallFailureText::causeName(*end.error));
        error.insert(QStringLiteral("detail"), InstallFailureText::detail(*end.error));
    }
    object.insert(QStringLiteral("error"), error);
    return object;
}

// install SLUG and update SLUG: the same run, as with the install button.
QCoro::Task<int> installSlug(CommandIO& io, QString slug, bool update, bool json) {
    // The order matters: the phase and the offline state are meaningful once bootstrap has
    // finished, and a cancellation is looked at first so that an interrupted start is reported as
    // cancelled and not as a missing sign-in.
    SignedInSession account(io.session());
    co_await account.session.bootstrap();
    if (account.cancellation.isCancelled())
        co_return io.fail(cancelledMessage);
    if (account.session.isOffline())
        co_return io.fail(account.session.offlineMessage());
    if (!account.session.phase().is(AuthSession::PhaseKind::signedIn))
        co_return failNotSignedIn(io, account.session);
    CatalogStore& catalog = io.objects().catalog();
    // The result is ignored on purpose: the shelf is needed here for the app's name, and the
    // installation goes ahead by slug without it.
    co_await loadShelf(catalog);
    InstallEnd end;
    // Passing `end` is what silences installOne; a null pointer selects the progress and the
    // "Installed" line.
    const auto failure =
        co_await installOne(io, account, slug, appNameFor(catalog, slug), update, json ? &end : nullptr);
    if (json)
        io.out() << QJsonDocument(installJson(slug, failure, end)).toJson(QJsonDocument::Indented);
    // With --json a failure is told twice: as the object on stdout and as the sentence on stderr,
    // with status 1.
    co_return failure ? io.fail(*failure) : ExitSuccess;
}

QCoro::Task<int> install(CommandIO& io, QStringList arguments) {
    const Options options(arguments, {QStringLiteral("--json")});
    if (const int status = checkOptions(io, QStringLiteral("install"), options, 1, 1); status >= 0)
        co_return status;
    const QString slug = options.operands().first();
    const int status = co_await installSlug(io, slug, false, options.has(QStringLiteral("--json")));
    co_return status;
}

// One app of "update --all": its name, then the lines of "update SLUG"; a failure right away.
QCoro::Task<std::optional<QString>> updateOneOfAll(CommandIO& io, SignedInSession& account,
                                                   UpdateAllSequence::App app) {
    io.out() << TerminalText::plain(app.name) << Qt::endl;
    auto failure = co_await installOne(io, account, app.slug, app.name, true);
    // A cancelled app prints nothing here because updateAll reports the cancellation once for the
    // whole run.
    if (failure && !account.cancellation.isCancelled())
        io.err() << TerminalText::plain(*failure) << Qt::endl;
    co_return failure;
}

QCoro::Task<int> updateAll(CommandIO& io) {
    SignedInSession account(io.session());
    co_await account.session.bootstrap();
    CatalogStore& catalog = io.objects().catalog();
    // A failed load is a warning and not the end: the catalog as it stands still decides what is
    // pending.
    if (!co_await loadShelf(catalog) && catalog.shelfStatusMessage().size() > 0)
        io.err() << TerminalText::plain(catalog.shelfStatusMessage()) << Qt::endl;
    const QList<CatalogApp> pending = catalog.appsNeedingUpdate();
    // Comes before the offline and sign-in checks, so a signed-out user with nothing to update
    // gets status 0.
    if (pending.isEmpty()) {
        io.out() << UpdateAllSequence::upToDate() << '\n';
        co_return ExitSuccess;
    }
    if (account.session.isOffline())
        co_return io.fail(account.session.offlineMessage());
    if (!account.session.phase().is(AuthSession::PhaseKind::signedIn))
        co_return failNotSignedIn(io, account.session);
    // The references stay valid because io outlives the command and account lives in this
    // coroutine's frame, which waits for the sequence to finish.
    const UpdateAllSequence::InstallOne updateOne = [&io, &account](UpdateAllSequence::App app) {
        return updateOneOfAll(io, account, std::move(app));
    };
    QList<UpdateAllSequence::App> apps;
    // The catalog's id is the slug that installOne expects.
    for (const CatalogApp& app : pending)
        apps.append({app.id, app.name});
    UpdateAllSequence sequence;
    const QList<UpdateAllSequence::Outcome> outcomes = co_await sequence.run(apps, updateOne, &account.cancellation);
    // Checked before the outcomes, so an interrupted run is reported as cancelled even if some
    // apps were updated by then.
    if (account.cancellation.isCancelled())
        co_return io.fail(cancelledMessage);
    // One failed app is enough for status 1: with three apps and one failure the summary goes to
    // stderr through io.fail.
    const bool allUpdated =
        std::all_of(outcomes.begin(), outcomes.end(), [](const auto& outcome) { return !outcome.failure; });
    if (!allUpdated)
        co_return io.fail(UpdateAllSequence::summary(outcomes));
    io.out() << TerminalText::plain(UpdateAllSequence::summary(outcomes)) << '\n';
    co_return ExitSuccess;
}

QCoro::Task<int> update(CommandIO& io, QStringList arguments) {
    const Options options(arguments, {QStringLiteral("--all"), QStringLiteral("--json")});
    const bool all = options.has(QStringLiteral("--all"));
    // The operand count depends on --all: none with it, exactly one without. So "update --all
    // SLUG" and a bare "update" are both turned away here.
    if (const int status = checkOptions(io, QStringLiteral("update"), options, all ? 0 : 1, all ? 0 : 1); status >= 0)
        co_return status;
    if (all && options.has(QStringLiteral("--json")))
        co_return io.usageError(QStringLiteral("update"),
                                QCoreApplication::translate("InstallCommands", "--json goes with one app, not --all."));
    // first() needs a non-empty list, which checkOptions has ensured by now for the case without
    // --all.
    const QString slug = all ? QString() : options.operands().first();
    const int status =
        all ? co_await updateAll(io) : co_await installSlug(io, slug, true, options.has(QStringLiteral("--json")));
    co_return status;
}

QCoro::Task<int> openApp(CommandIO& io, QStringList arguments) {
    const Options options(arguments, {});
    if (const int status = checkOptions(io, QStringLiteral("open"), options, 1, 1); status >= 0)
        co_return status;
    const auto opened = AppInstaller::openInstalled(options.operands().first(), io.services().appLauncher);
    if (!opened)
        co_return io.fail(opened.error().message());
    io.out() << QCoreApplication::translate("InstallCommands", "Opened %1").arg(TerminalText::plain(opened.value()))
             << '\n';
    co_return ExitSuccess;
}
} // namespace

QList<Command> installCommands() {
    return {
        {QStringLiteral("install"), QStringLiteral("install SLUG [--json]"),
         QCoreApplication::translate("CommandLine", "download, check and install a shelf app"), install},
        {QStringLiteral("update"), QStringLiteral("update SLUG [--json] | --all"),
         QCoreApplication::translate("CommandLine",
                                     "install the shelf’s version of one app, or of every app with an update"),
         update},
        {QStringLiteral("open"), QStringLiteral("open NAME"),
         QCoreApplication::translate("CommandLine", "start an installed app"), openApp},
    };
}
