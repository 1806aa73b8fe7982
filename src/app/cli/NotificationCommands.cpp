#include "Commands.h"
#include "Options.h"
#include "PlatformServices.h"

#include "TerminalText.h"

#include "auth/AuthSession.h"
#include "catalog/CatalogStore.h"
#include "notifications/NotificationService.h"
#include "notifications/NotificationsViewModel.h"
#include "platform/Clock.h"
#include "update/ClientSelfUpdater.h"
#include "update/ClientUpdateChecker.h"
#include "update/ClientUpdateManager.h"
#include "update/ClientVersion.h"

#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QJsonArray>
#include <QJsonDocument>

namespace {
// "just now", "5 min ago", "3 h ago", "2 days ago".
QString relativeTime(const QDateTime& when, const QDateTime& now) {
    const qint64 seconds = std::max<qint64>(0, when.secsTo(now));
    if (seconds < 60)
        return QCoreApplication::translate("NotificationCommands", "just now");
    // Counted before the call: the catalogue tools read a division among its arguments badly.
    const int minutes = int(seconds / 60);
    const int hours = int(seconds / 3600);
    const int days = int(seconds / 86400);
    if (seconds < 3600)
        return QCoreApplication::translate("NotificationCommands", "%Ln min ago", nullptr, minutes);
    if (seconds < 86400)
        return QCoreApplication::translate("NotificationCommands", "%Ln h ago", nullptr, hours);
    return days == 1 ? QCoreApplication::translate("NotificationCommands", "yesterday")
                     : QCoreApplication::translate("NotificationCommands", "%Ln days ago", nullptr, days);
}

QCoro::Task<int> notifications(CommandIO& io, QStringList arguments) {
    const Options options(arguments, {QStringLiteral("--json"), QStringLiteral("--mark-all-read")});
    if (const int status = checkOptions(io, QStringLiteral("notifications"), options, 0, 0); status >= 0)
        co_return status;

    // The snapshot the window derives from once it has started: the restored sign-in, the shelf
    // loaded from the service, the install folder read.
    AuthSession& session = io.session();
    CatalogStore& catalog = io.objects().catalog();
    ClientUpdateManager& clientUpdates = io.objects().clientUpdates();
    NotificationsViewModel& list = io.objects().notifications();
    co_await session.bootstrap();
    catalog.loadRemote();
    if (catalog.isLoadingRemote())
        co_await qCoro(&catalog, &CatalogStore::remoteLoadFinished);
    list.refresh(session, catalog, clientUpdates);
    if (options.has(QStringLiteral("--mark-all-read")))
        list.markAllRead();

    if (options.has(QStringLiteral("--json"))) {
        QJsonArray array;
        for (const AppNotification& item : list.items())
            array.append(item.toJson());
        io.out() << TerminalText::json(QJsonDocument(array));
        co_return ExitSuccess;
    }
    if (list.items().isEmpty())
        io.out() << QCoreApplication::translate("NotificationCommands", "No notifications.") << '\n';
    const QDateTime now = io.services().clock.now();
    for (const AppNotification& item : list.items()) {
        io.out() << (item.isRead ? "  " : "• ") << TerminalText::plain(item.title) << " · "
                 << relativeTime(item.createdAt, now) << '\n'
                 << "  " << TerminalText::plain(item.body) << '\n';
    }
    if (list.unreadCount() > 0)
        io.out() << QCoreApplication::translate("NotificationCommands", "%Ln unread", nullptr, list.unreadCount())
                 << '\n';
    co_return ExitSuccess;
}

QCoro::Task<int> checkUpdate(CommandIO& io, QStringList arguments) {
    const Options options(arguments, {});
    if (const int status = checkOptions(io, QStringLiteral("check-update"), options, 0, 0); status >= 0)
        co_return status;
    // Its reports go nowhere: the command asks the feed and prints.
    ClientUpdateChecker& checker = io.objects().updateChecker();
    const auto found = co_await checker.findUpdate();
    if (!found)
        co_return io.fail(ClientUpdateErrors::message(found.error()));
    ClientUpdateManager& clientUpdates = io.objects().clientUpdates();
    //: %1 is the version, %2 the build number.
    io.out() << QCoreApplication::translate("NotificationCommands", "Current version: %1 (%2)")
                    .arg(clientUpdates.currentDisplayVersion(), ClientVersion::build())
             << '\n';
    if (!*found) {
        io.out() << QCoreApplication::translate("NotificationCommands", "Quorvane is up to date.") << '\n';
        co_return ExitSuccess;
    }
    const UpdateFeedItem& item = **found;
    io.out() << QCoreApplication::translate("NotificationCommands", "Available version: %1")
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
    if (!installer.canInstall()) {
        installer.installUpdate(); // says why, and downloads nothing
        co_return io.fail(installer.message());
    }
    checker.checkForUpdates();
    while (checker.windowState() == ClientUpdateChecker::WindowState::checking)
        co_await qCoro(&checker, &ClientUpdateChecker::windowStateChanged);
    if (checker.windowState() == ClientUpdateChecker::WindowState::upToDate) {
        io.out() << checker.statusMessage() << '\n';
        co_return ExitSuccess;
    }
    if (checker.windowState() != ClientUpdateChecker::WindowState::updateAvailable)
        co_return io.fail(checker.statusMessage());
    // The versions are the feed's words.
    io.out() << QCoreApplication::translate("NotificationCommands", "Installing Quorvane %1…")
                    .arg(TerminalText::plain(checker.availableVersion()))
             << Qt::endl;
    installer.installUpdate();
    while (installer.state() == ClientSelfUpdater::State::downloading ||
           installer.state() == ClientSelfUpdater::State::installing)
        co_await qCoro(&installer, &ClientSelfUpdater::stateChanged);
    if (installer.state() != ClientSelfUpdater::State::readyToRelaunch)
        co_return io.fail(installer.message());
    io.out() << TerminalText::plain(installer.message()) << ' '
             << QCoreApplication::translate("NotificationCommands", "It starts the next time you open Quorvane.")
             << '\n';
    co_return ExitSuccess;
}
} // namespace

QList<Command> notificationCommands() {
    return {
        {QStringLiteral("notifications"), QStringLiteral("notifications [--json] [--mark-all-read]"),
         QCoreApplication::translate("CommandLine", "list the in-app notifications, newest first"), notifications},
        {QStringLiteral("check-update"), QStringLiteral("check-update"),
         QCoreApplication::translate("CommandLine", "ask the update feed for a newer Quorvane"), checkUpdate},
        {QStringLiteral("install-update"), QStringLiteral("install-update"),
         QCoreApplication::translate("CommandLine",
                                     "download, check and install a newer Quorvane into this installed copy"),
         installUpdate},
    };
}
