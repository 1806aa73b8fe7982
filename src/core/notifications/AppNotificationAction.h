#pragma once

#include <QList>
#include <QString>

#include <optional>

// What happens when the user picks a notification. Stored by its text.
enum class AppNotificationAction { checkClientUpdate, openUpdates, openExplore, openBilling, openPricing, none };

namespace AppNotificationActions {
// Every case, in declaration order.
const QList<AppNotificationAction>& allCases();
QString rawValue(AppNotificationAction action);
// Nothing for a text that names no action.
std::optional<AppNotificationAction> fromRawValue(const QString& text);
} // namespace AppNotificationActions
