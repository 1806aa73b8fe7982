/*
 * Lists the in-app notifications and looks for, or installs, a newer client. The notification list
 * is derived fresh in each run from the session, the shelf and the update manager, so those are
 * brought up to date before the list is refreshed. The two update commands each build a
 * ClientUpdateChecker: one awaits its answer directly, the other drives checker and installer by
 * waiting for their state signals. Text from the feed or the service is cleaned before it reaches
 * the terminal.
 */
#include "Commands.h"
#include "Options.h"
#include "PlatformServices.h"

#include "TerminalText.h"

#include "auth/AuthSession.h"
#include "catalog/CatalogStore.h"
#include "catalog/MockCatalog.h"
#include "notifications/NotificationService.h"
#include "notifications/NotificationsViewModel.h"
#include "platform/Clock.h"
#include "update/ClientSelfUpdater.h"
#include "update/ClientUpdateChecker.h"
#include "update/ClientUpdateManager.h"
#include "update/ClientVersion.h"

#include <QCoro/QCoroSignal>
#include <QJsonArray>
#include <QJsonDocument>

namespace {
// "just now", "5 min ago", "3 h ago", "2 days ago".
QString relativeTime(const QDateTime& when, const QDateTime& now) {
    // A time ahead of the clock counts as now, so it reads "just now" and not a negative age.
    const qint64 seconds = std::max<qint64>(0, when.secsTo(now));
    if (seconds < 60)
        return QStringLiteral("just now");
    if (seconds < 3600)
        return QStringLiteral("%1 min ago").arg(seconds / 60);
    if (seconds < 86400)
        return QStringLiteral("%1 h ago").arg(seconds / 3600);
    // Whole days, rounded down: 100000 seconds is one day and reads "yesterday", 200000 is two and
    // reads "2 days ago".
    const qint64 days = seconds / 86400;
    return days == 1 ? QStringLiteral("yesterday") : QStringLiteral("%1 days ago").arg(days);
}

QCoro::Task<int> notifications(CommandIO& io, QStringList arguments) {
    const Options options(arguments, {QStringLiteral("--json"), QStringLiteral("--mark-all-read")});
    if (const int status = checkOptions(io, QStringLiteral("notifications"), options, 0, 0); status >= 0)
        co_return status;

    // The snapshot the window derives from once it has started: the restored sign-in, the shelf
    // loaded from the service, the install folder read.
    AuthSession& session = io.session();
    CatalogStore catalog(MockCatalog::apps(), io.services().network, io.services().clock);
    ClientUpdateManager clientUpdates;
    // Uses the same clock as the ages printed below.
    NotificationsViewModel list(std::make_unique<NotificationService>(io.services().clock));
    // The sign-in and the shelf come before refresh, which reads both. Neither result is tested,
    // so the list is made from whatever they hold after a failure.
    co_await session.bootstrap();
    catalog.loadRemote();
    // Waits only if a load is really under way; otherwise the signal would never come.
    if (catalog.isLoadingRemote())
        co_await qCoro(&catalog, &CatalogStore::remoteLoadFinished);
    list.refresh(session, catalog, clientUpdates);
    // Done before printing, so both the text and the JSON already show the items as read.
    if (options.has(QStringLiteral("--mark-all-read")))
        list.markAllRead();

    if (options.has(QStringLiteral("--json"))) {
        QJsonArray array;
        for (const AppNotification& item : list.items())
            array.append(item.toJson());
        io.out() << QJsonDocument(array).toJson(QJsonDocument::Indented);
        co_return ExitSuccess;
    }
    if (list.items().isEmpty())
        io.out() << "No notifications." << '\n';
    // Read once, so the ages in one listing are measured from the same moment.
    const QDateTime now = io.services().clock.now();
    for (const AppNotification& item : list.items()) {
        // The bullet marks an unread item; two spaces keep the titles of read ones in line.
        io.out() << (item.isRead ? "  " : "• ") << TerminalText::plain(item.title) << " · "
                 << relativeTime(item.createdAt, now) << '\n'
                 << "  " << TerminalText::plain(item.body) << '\n';
    }
    // Left out at zero, as after --mark-all-read.
    if (list.unreadCount() > 0)
        io.out() << list.unreadCount() << " unread" << '\n';
    co_return ExitSuccess;
}

QCoro::Task<int> checkUpdate(CommandIO& io, QStringList arguments) {
    const Options options(arguments, {});
    if (const int status = checkOptions(io, QStringLiteral("check-update"), options, 0, 0); status >= 0)
        co_return status;
    // Its reports go nowhere: the command asks the feed and prints.
    ClientUpdateChecker checker(ClientUpdateChecker::standardConfiguration(), io.services().network);
    // The answer has two layers: an error outside, and inside it an optional item. A failed
    // request ends with status 1, while an empty item means there is nothing newer and is a
    // success.
    const auto found = co_await checker.findUpdate();
    if (!found)
        co_return io.fail(ClientUpdateErrors::message(found.error()));
    // Made only to ask for the display version; the check itself went through the checker above.
    ClientUpdateManager clientUpdates;
    io.out() << "Current version: " << clientUpdates.currentDisplayVersion() << " (" << ClientVersion::build() << ")\n";
    if (!*found) {
        io.out() << "Quorvane is up to date." << '\n';
        co_return ExitSuccess;
    }
    // The first star opens the result, the second the optional. The reference points into found,
    // which must stay in scope.
    const UpdateFeedItem& item = **found;
    io.out() << "Available version: " << TerminalText::plain(item.displayLabel()) << '\n';
    if (!item.releaseNotes.isEmpty())
        io.out() << TerminalText::plainLines(item.releaseNotes) << '\n';
    co_return ExitSuccess;
}
QCoro::Task<int> installUpdate(CommandIO& io, QStringList arguments) {
    const Options options(arguments, {});
    if (const int status = checkOptions(io, QStringLiteral("install-update"), options, 0, 0); status >= 0)
        co_return status;
    ClientUpdateChecker checker(ClientUpdateChecker::standardConfiguration(), io.services().network);
    // Built over the same checker, so the check has to be finished before the installer is
    // started.
    ClientSelfUpdater installer(checker, ClientSelfUpdater::standardOptions());
    // Asked before the check, so a copy that cannot be replaced costs no request to the feed.
    if (!installer.canInstall()) {
        installer.installUpdate(); // says why, and downloads nothing
        co_return io.fail(installer.message());
    }
    checker.checkForUpdates();
    // The state is read again after each signal, because a change need not be the last one. If the
    // check has already ended, the loop does not wait at all.
    while (checker.windowState() == ClientUpdateChecker::WindowState::checking)
        co_await qCoro(&checker, &ClientUpdateChecker::windowStateChanged);
    if (checker.windowState() == ClientUpdateChecker::WindowState::upToDate) {
        io.out() << checker.statusMessage() << '\n';
        co_return ExitSuccess;
    }
    // What remains besides an available update counts as a failure, with the checker's own words.
    if (checker.windowState() != ClientUpdateChecker::WindowState::updateAvailable)
        co_return io.fail(checker.statusMessage());
    // The versions are the feed's words.
    io.out() << "Installing Quorvane " << TerminalText::plain(checker.availableVersion()) << "…" << Qt::endl;
    // Starts the work and returns; the loop below follows it through downloading and installing.
    installer.installUpdate();
    while (installer.state() == ClientSelfUpdater::State::downloading ||
           installer.state() == ClientSelfUpdater::State::installing)
        co_await qCoro(&installer, &ClientSelfUpdater::stateChanged);
    // The one state that counts as success; the others end with the installer's message and status
    // 1.
    if (installer.state() != ClientSelfUpdater::State::readyToRelaunch)
        co_return io.fail(installer.message());
    // The running process is not restarted here, hence the note on when the new version starts.
    io.out() << TerminalText::plain(installer.message()) << " It starts the next time you open Quorvane." << '\n';
    co_return ExitSuccess;
}
} // namespace

// Handlers here share nothing with each other, so each can be run alone in a fresh process.
QList<Command> notificationCommands() {
    return {
        {QStringLiteral("notifications"), QStringLiteral("notifications [--json] [--mark-all-read]"),
         QStringLiteral("list the in-app notifications, newest first"), notifications},
        {QStringLiteral("check-update"), QStringLiteral("check-update"),
         QStringLiteral("ask the update feed for a newer Quorvane"), checkUpdate},
        {QStringLiteral("install-update"), QStringLiteral("install-update"),
         QStringLiteral("download, check and install a newer Quorvane into this installed copy"), installUpdate},
    };
}
