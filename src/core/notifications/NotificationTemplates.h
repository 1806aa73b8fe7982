#pragma once

#include "AppNotification.h"

#include <QDateTime>
#include <QString>

// Every notification the derivation issues, with its id, texts and action. Each is new: unread and
// dated `now`.
namespace NotificationTemplates {
AppNotification appLeftComingSoonInstalled(const QString& slug, const QString& name, const QDateTime& now);
AppNotification appLeftComingSoonAvailable(const QString& slug, const QString& name, const QDateTime& now);
AppNotification newFeaturedBanner(const QString& slug, const QString& name, const QDateTime& now);
AppNotification installedVersionDiffers(const QString& slug, const QString& name, const QString& version,
                                        const QString& installed, const QDateTime& now);
AppNotification clientUpdate(const QString& label, const QDateTime& now);
AppNotification signedOut(const QDateTime& now);
AppNotification membershipInactive(const QDateTime& now);
AppNotification membershipActive(const QDateTime& now);
AppNotification trialActive(const QDateTime& now);
// `daysLeft` below 1 reads "ends today".
AppNotification trialEnding(int daysLeft, const QDateTime& now);
AppNotification pastDue(const QDateTime& now);

inline constexpr char16_t clientUpdateID[] = u"client-update-quorvane";
} // namespace NotificationTemplates
