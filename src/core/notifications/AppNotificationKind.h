#pragma once

#include <QList>
#include <QString>

#include <optional>

// What a notification is about; the panel picks its icon from it. Stored by its text.
enum class AppNotificationKind { clientUpdate, appUpdate, appAvailable, membership, shelfNews };

namespace AppNotificationKinds {
// Every case, in declaration order.
const QList<AppNotificationKind>& allCases();
QString rawValue(AppNotificationKind kind);
// Nothing for a text that names no kind.
std::optional<AppNotificationKind> fromRawValue(const QString& text);
} // namespace AppNotificationKinds
