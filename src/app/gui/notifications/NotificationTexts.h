#pragma once

#include "notifications/AppNotificationAction.h"
#include "notifications/AppNotificationKind.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

// What the notifications panel shows for a notification's kind, action and age.
namespace NotificationTexts {
// "Quorvane", "App update", "New app", "Membership", "Shelf".
QString kindLabel(AppNotificationKind kind);
// The symbol of a row without an app icon; empty for the client's own update (it shows the icon).
QString kindSymbol(AppNotificationKind kind);
// The link-like line at the bottom of a row; empty for `none`.
QString actionHint(AppNotificationAction action);
// "Just now", "5m ago", "3h ago", "Yesterday", "4d ago", else the date in `locale`.
QString relativeTime(const QDateTime& createdAt, const QDateTime& now, const QLocale& locale = QLocale());
// The header's second line.
QString panelSubtitle(int count, int unreadCount);
} // namespace NotificationTexts
