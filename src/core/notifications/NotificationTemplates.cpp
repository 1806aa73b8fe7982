/*
 * Turns the facts of each notice into an AppNotification with its wording, kind, action and id.
 * The id ties a notice to its stored predecessor: app notices join a prefix and the slug, as in
 * "app-update-notes" for the slug "notes", while membership and client notices use a fixed one.
 * The prefixes must agree with those in NotificationService::carriedOver(), or one-off news would
 * disappear at the next derivation.
 */
#include "NotificationTemplates.h"

using Kind = AppNotificationKind;
using Action = AppNotificationAction;

namespace {
// The initialiser is positional and must follow the field order of AppNotification. Each notice
// starts unread and dated `now`; restoring an earlier read mark is left to the service. Without a
// slug the notice is tied to no app.
AppNotification make(const QString& id, Kind kind, Action action, const QString& title, const QString& body,
                     const QDateTime& now, std::optional<QString> relatedSlug = std::nullopt) {
    return AppNotification{id, kind, title, body, now, false, action, std::move(relatedSlug)};
}
} // namespace

// Shares its kind and action with installedVersionDiffers() but not its prefix, so both can be
// listed for one app, and the version check in carriedOver() leaves this one alone.
AppNotification NotificationTemplates::appLeftComingSoonInstalled(const QString& slug, const QString& name,
                                                                  const QDateTime& now) {
    return make(QStringLiteral("app-update-") + slug, Kind::appUpdate, Action::openUpdates,
                QStringLiteral("%1 update ready").arg(name),
                QStringLiteral("%1 left coming soon — a new build is ready for your installed copy.").arg(name), now,
                slug);
}

// A second departure of the same app gives the same id, so the fresh notice replaces the stored
// one.
AppNotification NotificationTemplates::appLeftComingSoonAvailable(const QString& slug, const QString& name,
                                                                  const QDateTime& now) {
    return make(QStringLiteral("app-available-") + slug, Kind::appAvailable, Action::openExplore,
                QStringLiteral("%1 is available to download").arg(name),
                QStringLiteral("%1 left coming soon and is ready for members.").arg(name), now, slug);
}

AppNotification NotificationTemplates::newFeaturedBanner(const QString& slug, const QString& name,
                                                         const QDateTime& now) {
    return make(QStringLiteral("shelf-featured-") + slug, Kind::shelfNews, Action::openExplore,
                QStringLiteral("New on the shelf: %1").arg(name),
                QStringLiteral("A featured banner for %1 just landed in Explore.").arg(name), now, slug);
}

// The id holds the slug but no version: a notice for 1.3 replaces the one for 1.2 and inherits its
// read mark. carriedOver() needs the related slug to find the app and drop the notice once the
// versions match.
AppNotification NotificationTemplates::installedVersionDiffers(const QString& slug, const QString& name,
                                                               const QString& version, const QString& installed,
                                                               const QDateTime& now) {
    // The two-argument arg() fills both places in one pass, so a name that itself contains "%2" is
    // left intact.
    return make(QStringLiteral("app-version-") + slug, Kind::appUpdate, Action::openUpdates,
                QStringLiteral("%1 %2 is ready").arg(name, version),
                QStringLiteral("You have %1. Open Updates to install %2.").arg(installed, version), now, slug);
}

// The id must come from the shared constant, because derive() compares against it to leave this
// notice unread.
AppNotification NotificationTemplates::clientUpdate(const QString& label, const QDateTime& now) {
    return make(QString::fromUtf16(clientUpdateID), Kind::clientUpdate, Action::checkClientUpdate,
                QStringLiteral("New Quorvane version available"),
                QStringLiteral("Version %1 is ready. Tap to install the new update.").arg(label), now);
}

AppNotification NotificationTemplates::signedOut(const QDateTime& now) {
    return make(QStringLiteral("membership-signed-out"), Kind::membership, Action::openPricing,
                QStringLiteral("Sign in to unlock membership"),
                QStringLiteral("Sign in with your Quorvane account to start your trial and install shelf apps."), now);
}

// Also covers any status forProfile() does not recognise, so the text names no cause.
AppNotification NotificationTemplates::membershipInactive(const QDateTime& now) {
    return make(QStringLiteral("membership-inactive"), Kind::membership, Action::openPricing,
                QStringLiteral("Start your free trial"),
                QStringLiteral("Browse pricing and unlock the shelf apps included with membership."), now);
}

AppNotification NotificationTemplates::membershipActive(const QDateTime& now) {
    return make(QStringLiteral("membership-active"), Kind::membership, Action::openBilling,
                QStringLiteral("Membership active"),
                QStringLiteral("Your membership is live — download apps from the shelf anytime."), now);
}

// Used for an unknown end date as well as for more than three days left, which is why no date or
// count appears.
AppNotification NotificationTemplates::trialActive(const QDateTime& now) {
    return make(QStringLiteral("membership-trial-active"), Kind::membership, Action::openExplore,
                QStringLiteral("Your free trial is active"),
                QStringLiteral("Browse the shelf and install apps included with membership."), now);
}

// Zero and negative counts both read as "today", 1 has its own singular text, and 3 gives "Trial
// ends in 3 days". The id is the same for each count, so a notice read at 3 days is still read at
// 2.
AppNotification NotificationTemplates::trialEnding(int daysLeft, const QDateTime& now) {
    const QString title = daysLeft < 1    ? QStringLiteral("Your free trial ends today")
                          : daysLeft == 1 ? QStringLiteral("Trial ends in 1 day")
                                          : QStringLiteral("Trial ends in %1 days").arg(daysLeft);
    return make(QStringLiteral("membership-trial-ending"), Kind::membership, Action::openBilling, title,
                QStringLiteral("Cancel anytime in Billing before you’re charged, or keep membership to stay unlocked."),
                now);
}

// With its fixed id, a notice once read stays read over later derivations while the stored list
// holds it.
AppNotification NotificationTemplates::pastDue(const QDateTime& now) {
    return make(QStringLiteral("membership-past-due"), Kind::membership, Action::openBilling,
                QStringLiteral("Billing issue on your membership"),
                QStringLiteral("Your latest payment didn’t go through. Update your card in Billing to keep access."),
                now);
}
