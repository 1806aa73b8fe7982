/*
 * Turns a notification's kind, action, age and counts into the words and symbol names of the
 * panel. The functions keep no state and depend only on their arguments and the installed
 * translations. Texts looked up under the "NotificationTexts" context follow the program's
 * language, while the locale passed for an age shapes only the written-out date.
 */
#include "NotificationTexts.h"

#include "LocaleText.h"

#include <QCoreApplication>

QString NotificationTexts::kindLabel(AppNotificationKind kind) {
    switch (kind) {
    case AppNotificationKind::clientUpdate:
        // Not passed to translate(), so this label reads the same in every language.
        return QStringLiteral("Quorvane");
    case AppNotificationKind::appUpdate:
        return QCoreApplication::translate("NotificationTexts", "App update");
    case AppNotificationKind::appAvailable:
        return QCoreApplication::translate("NotificationTexts", "New app");
    case AppNotificationKind::membership:
        return QCoreApplication::translate("NotificationTexts", "Membership");
    case AppNotificationKind::shelfNews:
        return QCoreApplication::translate("NotificationTexts", "Shelf");
    }
    // The switch has no default, which lets the compiler warn when a new kind has no label here.
    Q_UNREACHABLE();
}

QString NotificationTexts::kindSymbol(AppNotificationKind kind) {
    switch (kind) {
    case AppNotificationKind::clientUpdate:
        return {};
    case AppNotificationKind::appUpdate:
        return QStringLiteral("arrow.triangle.2.circlepath");
    case AppNotificationKind::appAvailable:
        return QStringLiteral("sparkle");
    case AppNotificationKind::membership:
        return QStringLiteral("checkmark.seal.fill");
    case AppNotificationKind::shelfNews:
        return QStringLiteral("rectangle.stack.fill");
    }
    Q_UNREACHABLE();
}

QString NotificationTexts::actionHint(AppNotificationAction action) {
    switch (action) {
    case AppNotificationAction::checkClientUpdate:
        return QCoreApplication::translate("NotificationTexts", "Install update");
    case AppNotificationAction::openUpdates:
        return QCoreApplication::translate("NotificationTexts", "View updates");
    case AppNotificationAction::openExplore:
        return QCoreApplication::translate("NotificationTexts", "Open Explore");
    case AppNotificationAction::openBilling:
        return QCoreApplication::translate("NotificationTexts", "Open Billing");
    case AppNotificationAction::openPricing:
        return QCoreApplication::translate("NotificationTexts", "View pricing");
    case AppNotificationAction::none:
        return {};
    }
    Q_UNREACHABLE();
}

QString NotificationTexts::relativeTime(const QDateTime& createdAt, const QDateTime& now, const QLocale& locale) {
    // Positive for a past time. A createdAt later than now gives a negative number, and an invalid
    // date gives 0; both end up as "Just now".
    const qint64 s = createdAt.secsTo(now);
    // Counted before the calls: the catalogue tools read a division among their arguments badly.
    const int minutes = int(s / 60);
    const int hours = int(s / 3600);
    const int days = int(s / 86400);
    // The tests run from the shortest age up, so each one only needs its upper bound. With s =
    // 7500 the first two fail and the third shows hours = 7500 / 3600 = 2.
    if (s < 60)
        return QCoreApplication::translate("NotificationTexts", "Just now");
    if (s < 3600)
        return QCoreApplication::translate("NotificationTexts", "%Lnm ago", nullptr, minutes);
    if (s < 86400)
        return QCoreApplication::translate("NotificationTexts", "%Lnh ago", nullptr, hours);
    // Goes by elapsed time, not by the calendar: 86400 to 172799 seconds.
    if (s < qint64{2} * 86400)
        return QCoreApplication::translate("NotificationTexts", "Yesterday");
    // One second short of seven days, so the count shown here runs from 2 to 6; 604800 seconds
    // already gives the date.
    if (s <= 604799)
        return QCoreApplication::translate("NotificationTexts", "%Lnd ago", nullptr, days);
    return LocaleText::mediumDate(createdAt.toLocalTime().date(), locale);
}

QString NotificationTexts::panelSubtitle(int count, int unreadCount) {
    // Tested before the unread count, so an empty panel gets this text whatever unreadCount says.
    // The last text counts all the notifications, not the unread ones.
    if (count == 0)
        return QCoreApplication::translate("NotificationTexts", "You’re up to date");
    if (unreadCount > 0)
        return QCoreApplication::translate("NotificationTexts", "Shelf, apps, and membership");
    return QCoreApplication::translate("NotificationTexts", "All caught up · %Ln recent", nullptr, count);
}
