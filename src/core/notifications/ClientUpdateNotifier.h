#pragma once

#include <QString>

class NotificationCenter;

// The one desktop notification the client ever posts: a new version of the client is available.
// Everything returns at once; the centre finishes on its own time and its errors are ignored.
namespace ClientUpdateNotifier {
inline constexpr char16_t identifier[] = u"client-update-quorvane";
inline constexpr char16_t categoryIdentifier[] = u"CLIENT_UPDATE";

// Asks for permission when the user has never been asked.
void requestAuthorizationIfNeeded(NotificationCenter& center);
// Posts (or replaces) the notification when posting is allowed; otherwise does nothing. Only
// `available` is shown.
void postUpdateAvailable(NotificationCenter& center, const QString& current, const QString& available);
// Withdraws it, delivered or still on its way.
void clearPending(NotificationCenter& center);
} // namespace ClientUpdateNotifier
