/*
 * Two commands over the run's shared update objects. check-update awaits a single query to the
 * feed and prints the answer, changing nothing. install-update drives two state machines in turn:
 * the checker until it leaves checking, then the installer until it is neither downloading nor
 * installing, sleeping on their change signals in between. Each ends in an exit status, with
 * results on stdout and failures sent through io.fail.
 */
#include "Commands.h"
#include "Options.h"
#include "PlatformServices.h"

#include "TerminalText.h"

#include "update/ClientSelfUpdater.h"
#include "update/ClientUpdateChecker.h"
#include "update/ClientUpdateManager.h"
#include "update/ClientVersion.h"

#include <QCoreApplication>
#include <QCoro/QCoroSignal>

// The client's own update: what the feed offers, and installing it into this installed copy.
namespace {
QCoro::Task<int> checkUpdate(CommandIO& io, QStringList arguments) {
    const Options options(arguments, {});
    // A status of zero or more ends the command here, and ExitSuccess counts as one; a negative
    // value means the arguments are fine and the run goes on.
    if (const int status = checkOptions(io, QStringLiteral("check-update"), options, 0, 0); status >= 0)
        co_return status;
    // Its reports go nowhere: the command asks the feed and prints.
    ClientUpdateChecker& checker = io.objects().updateChecker();
    const auto found = co_await checker.findUpdate();
    // The result has two layers: an error if the query failed, otherwise an optional that is empty
    // when there is nothing newer. The outer layer must be tested first.
    if (!found)
        co_return io.fail(ClientUpdateErrors::message(found.error()));
    ClientUpdateManager& clientUpdates = io.objects().clientUpdates();
    //: %1 is the version, %2 the build number.
    io.out() << QCoreApplication::translate("ClientUpdateCommands", "Current version: %1 (%2)")
                    .arg(clientUpdates.currentDisplayVersion(), ClientVersion::build())
             << '\n';
    if (!*found) {
        io.out() << QCoreApplication::translate("ClientUpdateCommands", "Quorvane is up to date.") << '\n';
        co_return ExitSuccess;
    }
    const UpdateFeedItem& item = **found;
    io.out() << QCoreApplication::translate("ClientUpdateCommands", "Available version: %1")
                    .arg(TerminalText::plain(item.displayLabel()))
             << '\n';
    if (!item.releaseNotes.isEmpty())
        io.out() << TerminalText::plainLines(item.releaseNotes) << '\n';
    co_return ExitSuccess;
}

QCoro::Task<int> installUpdate(CommandIO& io, QStringList arguments) {
    const Options options(arguments, {});
    if (const int status = checkOptions(io, QStringLiteral("install-update"), options, 0, 0); status >= 0)
        co_return status;
    ClientUpdateChecker& checker = io.objects().updateChecker();
    ClientSelfUpdater& installer = io.objects().selfUpdater();
    // Asked before the feed is contacted, so a copy that cannot be updated fails without a check.
    if (!installer.canInstall()) {
        installer.installUpdate(); // says why, and downloads nothing
        co_return io.fail(installer.message());
    }
    checker.checkForUpdates();
    // Tested before waiting: a check that has already ended would emit no further signal to wake
    // this coroutine. The loop tests again after each wake, since a state change need not be the
    // final one.
    while (checker.windowState() == ClientUpdateChecker::WindowState::checking)
        co_await qCoro(&checker, &ClientUpdateChecker::windowStateChanged);
    if (checker.windowState() == ClientUpdateChecker::WindowState::upToDate) {
        io.out() << checker.statusMessage() << '\n';
        co_return ExitSuccess;
    }
    // Whatever state is left besides an available update counts as a failure, with the checker's
    // own sentence as the message.
    if (checker.windowState() != ClientUpdateChecker::WindowState::updateAvailable)
        co_return io.fail(checker.statusMessage());
    // The versions are the feed's words.
    io.out() << QCoreApplication::translate("ClientUpdateCommands", "Installing Quorvane %1…")
                    .arg(TerminalText::plain(checker.availableVersion()))
             << Qt::endl;
    installer.installUpdate();
    // Both working states keep the loop going, so the step from downloading to installing wakes it
    // without ending it.
    while (installer.state() == ClientSelfUpdater::State::downloading ||
           installer.state() == ClientSelfUpdater::State::installing)
        co_await qCoro(&installer, &ClientSelfUpdater::stateChanged);
    // Success is the one state readyToRelaunch; any other resting state ends with the installer's
    // message and status 1.
    if (installer.state() != ClientSelfUpdater::State::readyToRelaunch)
        co_return io.fail(installer.message());
    io.out() << TerminalText::plain(installer.message()) << ' '
             << QCoreApplication::translate("ClientUpdateCommands", "It starts the next time you open Quorvane.")
             << '\n';
    co_return ExitSuccess;
}
} // namespace

QList<Command> clientUpdateCommands() {
    return {
        {QStringLiteral("check-update"), QStringLiteral("check-update"),
         QCoreApplication::translate("CommandLine", "ask the update feed for a newer Quorvane"), checkUpdate},
        {QStringLiteral("install-update"), QStringLiteral("install-update"),
         QCoreApplication::translate("CommandLine",
                                     "download, check and install a newer Quorvane into this installed copy"),
         installUpdate},
    };
}
