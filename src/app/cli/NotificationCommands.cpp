/*
 * Prints the in-app notifications as text or JSON. The list is derived from three shared objects,
 * the session, the catalog and the client's update manager, so the command first restores the
 * sign-in and waits for the shelf, then refreshes the list once and reads it. Marking as read
 * comes between the refresh and the output.
 */
#include "Commands.h"
#include "Options.h"
#include "PlatformServices.h"

#include "TerminalText.h"

#include "auth/AuthSession.h"
#include "catalog/CatalogStore.h"
#include "notifications/NotificationService.h"
#include "notifications/NotificationsViewModel.h"
#include "platform/Clock.h"
#include "update/ClientUpdateManager.h"

#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QJsonArray>
#include <QJsonDocument>

namespace {
// "just now", "5 min ago", "3 h ago", "2 days ago".
QString relativeTime(const QDateTime& when, const QDateTime& now) {
    // A time in the future, as with clocks that disagree, is raised to 0 and reads "just now".
    const qint64 seconds = std::max<qint64>(0, when.secsTo(now));
    if (seconds < 60)
        return QCoreApplication::translate("NotificationCommands", "just now");
    // Counted before the call: the catalogue tools read a division among its arguments badly.
    const int minutes = int(seconds / 60);
    // Integer division rounds down: 5400 seconds are 1 hour, and 172799 seconds still count as 1
    // day.
    const int hours = int(seconds / 3600);
    const int days = int(seconds / 86400);
    if (seconds < 3600)
        return QCoreApplication::translate("NotificationCommands", "%Ln min ago", nullptr, minutes);
    if (seconds < 86400)
        return QCoreApplication::translate("NotificationCommands", "%Ln h ago", nullptr, hours);
    // Reached from 86400 seconds on, so days is at least 1. "Yesterday" means 24 to 48 hours ago,
    // not the calendar day before.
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
    // Waits just for a load that is under way; otherwise the signal would not come and the command
    // would hang. The result is not looked at, so a failed load still leads to a list.
    if (catalog.isLoadingRemote())
        co_await qCoro(&catalog, &CatalogStore::remoteLoadFinished);
    // Must follow both waits, because the list is computed from what the three objects hold at
    // this moment.
    list.refresh(session, catalog, clientUpdates);
    // Done ahead of both output forms, so they are printed after the marking.
    if (options.has(QStringLiteral("--mark-all-read")))
        list.markAllRead();

    if (options.has(QStringLiteral("--json"))) {
        QJsonArray array;
        for (const AppNotification& item : list.items())
            array.append(item.toJson());
        // JSON replaces the text form entirely: an empty list prints an empty array, not the
        // sentence below.
        io.out() << TerminalText::json(QJsonDocument(array));
        co_return ExitSuccess;
    }
    if (list.items().isEmpty())
        io.out() << QCoreApplication::translate("NotificationCommands", "No notifications.") << '\n';
    // Read once, so that the ages in one listing are measured from the same moment.
    const QDateTime now = io.services().clock.now();
    for (const AppNotification& item : list.items()) {
        // The bullet marks an unread item; a read one gets two spaces, which keeps the titles
        // aligned.
        io.out() << (item.isRead ? "  " : "• ") << TerminalText::plain(item.title) << " · "
                 << relativeTime(item.createdAt, now) << '\n'
                 << "  " << TerminalText::plain(item.body) << '\n';
    }
    // Left out at zero, so a list that is fully read ends with its last item.
    if (list.unreadCount() > 0)
        io.out() << QCoreApplication::translate("NotificationCommands", "%Ln unread", nullptr, list.unreadCount())
                 << '\n';
    co_return ExitSuccess;
}

} // namespace

QList<Command> notificationCommands() {
    return {
        {QStringLiteral("notifications"), QStringLiteral("notifications [--json] [--mark-all-read]"),
         QCoreApplication::translate("CommandLine", "list the in-app notifications, newest first"), notifications},
    };
}
