/*
 * Supplies the wording, colours and symbol names of the notifications panel. The functions keep no
 * state: those for a kind or an action are plain lookups, while the age and the header line are
 * computed from the values passed in. The lookups have no default case, so a new kind or action
 * must be added to each of them, as running past the switch is undefined behaviour.
 */
#include "NotificationTexts.h"

#include "gui/theme/Colors.h"
#include "theme/ShelfTheme.h"

QString NotificationTexts::kindLabel(AppNotificationKind kind) {
    switch (kind) {
    case AppNotificationKind::clientUpdate:
        return QStringLiteral("Quorvane");
    case AppNotificationKind::appUpdate:
        return QStringLiteral("App update");
    case AppNotificationKind::appAvailable:
        return QStringLiteral("New app");
    case AppNotificationKind::membership:
        return QStringLiteral("Membership");
    case AppNotificationKind::shelfNews:
        return QStringLiteral("Shelf");
    }
    Q_UNREACHABLE();
}

QColor NotificationTexts::kindColor(AppNotificationKind kind) {
    switch (kind) {
    case AppNotificationKind::clientUpdate:
        return toQColor(ShelfTheme::accent);
    case AppNotificationKind::appUpdate:
        return QColor::fromRgbF(0.45F, 0.78F, 1.0F);
    case AppNotificationKind::appAvailable:
        return toQColor(ShelfTheme::violet);
    case AppNotificationKind::membership:
        return toQColor(ShelfTheme::membership);
    case AppNotificationKind::shelfNews:
        return toQColor(ShelfTheme::trial);
    }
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
        return QStringLiteral("Install update");
    case AppNotificationAction::openUpdates:
        return QStringLiteral("View updates");
    case AppNotificationAction::openExplore:
        return QStringLiteral("Open Explore");
    case AppNotificationAction::openBilling:
        return QStringLiteral("Open Billing");
    case AppNotificationAction::openPricing:
        return QStringLiteral("View pricing");
    case AppNotificationAction::none:
        return {};
    }
    Q_UNREACHABLE();
}

QString NotificationTexts::relativeTime(const QDateTime& createdAt, const QDateTime& now, const QLocale& locale) {
    // The age is whole seconds and each division rounds down. A date in the future gives a
    // negative age and so falls under "Just now".
    const qint64 s = createdAt.secsTo(now);
    if (s < 60)
        return QStringLiteral("Just now");
    // 3599 seconds give 59 and read "59m ago"; 3600 seconds fall to the next step and read "1h
    // ago".
    if (s < 3600)
        return QStringLiteral("%1m ago").arg(s / 60);
    if (s < 86400)
        return QStringLiteral("%1h ago").arg(s / 3600);
    // Means 24 to 48 hours of elapsed time, not the previous calendar day: something from 23:00
    // still reads "10h ago" at 09:00.
    if (s < 2 * 86400)
        return QStringLiteral("Yesterday");
    // The limit is one second short of seven days, so the count runs from 2 to 6. From 604800
    // seconds on the date is shown, in the local time zone; the locale affects only that date.
    if (s <= 604799)
        return QStringLiteral("%1d ago").arg(s / 86400);
    // The medium style: the month abbreviated, the year in full.
    return locale.toString(createdAt.toLocalTime().date(), QStringLiteral("MMM d, yyyy"));
}

QString NotificationTexts::panelSubtitle(int count, int unreadCount) {
    // The empty list is decided first, so the last line always has at least one notification to
    // count.
    if (count == 0)
        return QStringLiteral("You’re up to date");
    if (unreadCount > 0)
        return QStringLiteral("Shelf, apps, and membership");
    return QStringLiteral("All caught up · %1 recent").arg(count);
}
