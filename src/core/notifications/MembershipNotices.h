#pragma once

#include "AppNotification.h"
#include "NotificationCursor.h"
#include "auth/AuthSession.h"
#include "auth/MeResponse.h"

#include <QDateTime>
#include <QList>

// The one membership notice that fits the session, if any. "Membership active" is issued once per
// preferences store: the cursor remembers it.
namespace MembershipNotices {
QList<AppNotification> forPhase(const AuthSession::Phase& phase, const QDateTime& now, NotificationCursor& cursor);
QList<AppNotification> forProfile(const MeResponse& me, const QDateTime& now, NotificationCursor& cursor);
// Whole days from `now` to `end` on the user's calendar (local time), truncated towards zero.
int wholeDaysBetween(const QDateTime& now, const QDateTime& end);
// An internet date-time with or without fractional seconds; nothing for absent or empty text.
std::optional<QDateTime> parseDate(const std::optional<QString>& text);
} // namespace MembershipNotices
