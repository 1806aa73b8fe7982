/*
 * Builds finished notification records from a slug, a name, version strings or a day count. The
 * functions choose an id, kind, action and texts, and hand them to make(), which fills the record.
 * Nothing is kept between calls and no condition is checked here: whether a notice is due is up to
 * the caller. An id holds no display text and no date, so the same subject gets the same id on
 * every call and in every language. The translation context is spelled out as a literal because
 * free functions have no tr() and lupdate reads these calls from the source.
 */
#include "NotificationTemplates.h"

#include "update/ClientUpdateTexts.h"

#include <QCoreApplication>

using Kind = AppNotificationKind;
using Action = AppNotificationAction;

namespace {
// The parameters are ordered for the callers, while the braces follow the field order of
// AppNotification, so a field added or moved there has to be matched here. The `false` makes the
// notification unread. Without `relatedSlug` the notification belongs to no app, as with the
// membership and client update ones.
AppNotification make(const QString& id, Kind kind, Action action, const QString& title, const QString& body,
                     const QDateTime& now, std::optional<QString> relatedSlug = std::nullopt) {
    return AppNotification{id, kind, title, body, now, false, action, std::move(relatedSlug)};
}
} // namespace

AppNotification NotificationTemplates::appLeftComingSoonInstalled(const QString& slug, const QString& name,
                                                                  const QDateTime& now) {
    // The slug keeps the ids of different apps apart: "notes" gives "app-update-notes". The name
    // appears only in the texts, so renaming an app does not change its id.
    return make(QStringLiteral("app-update-") + slug, Kind::appUpdate, Action::openUpdates,
                QCoreApplication::translate("NotificationTemplates", "%1 update ready").arg(name),
                QCoreApplication::translate("NotificationTemplates",
                                            "%1 left coming soon — a new build is ready for your installed copy.")
                    .arg(name),
                now, slug);
}

// The counterpart for an app without an installed copy: it leads to Explore rather than Updates,
// and its own id prefix keeps it distinct from the update notice for the same slug.
AppNotification NotificationTemplates::appLeftComingSoonAvailable(const QString& slug, const QString& name,
                                                                  const QDateTime& now) {
    return make(
        QStringLiteral("app-available-") + slug, Kind::appAvailable, Action::openExplore,
        QCoreApplication::translate("NotificationTemplates", "%1 is available to download").arg(name),
        QCoreApplication::translate("NotificationTemplates", "%1 left coming soon and is ready for members.").arg(name),
        now, slug);
}

AppNotification NotificationTemplates::newFeaturedBanner(const QString& slug, const QString& name,
                                                         const QDateTime& now) {
    // The id names the app, not the banner, so a second banner for the same slug yields the same
    // id.
    return make(QStringLiteral("shelf-featured-") + slug, Kind::shelfNews, Action::openExplore,
                QCoreApplication::translate("NotificationTemplates", "New on the shelf: %1").arg(name),
                QCoreApplication::translate("NotificationTemplates", "A featured banner for %1 just landed in Explore.")
                    .arg(name),
                now, slug);
}

AppNotification NotificationTemplates::installedVersionDiffers(const QString& slug, const QString& name,
                                                               const QString& version, const QString& installed,
                                                               const QDateTime& now) {
    // The prefix differs from "app-update-", so this notice and the one for leaving coming soon
    // can exist side by side for one app. The two-argument arg() fills both places in one pass;
    // chained calls would also replace a "%2" that came in with the name.
    return make(QStringLiteral("app-version-") + slug, Kind::appUpdate, Action::openUpdates,
                QCoreApplication::translate("NotificationTemplates", "%1 %2 is ready").arg(name, version),
                QCoreApplication::translate("NotificationTemplates", "You have %1. Open Updates to install %2.")
                    .arg(installed, version),
                now, slug);
}

AppNotification NotificationTemplates::clientUpdate(const QString& label, const QDateTime& now) {
    // The id comes from the shared constant and leaves `label` out, so a later client version
    // gives the same id with a new title.
    return make(QString::fromUtf16(clientUpdateID), Kind::clientUpdate, Action::checkClientUpdate,
                ClientUpdateTexts::title(label), ClientUpdateTexts::announcement(), now);
}

AppNotification NotificationTemplates::signedOut(const QDateTime& now) {
    // The id is fixed, as for the other membership notices: they describe the account's state, not
    // an app, so there is no slug to add.
    return make(
        QStringLiteral("membership-signed-out"), Kind::membership, Action::openPricing,
        QCoreApplication::translate("NotificationTemplates", "Sign in to unlock membership"),
        QCoreApplication::translate("NotificationTemplates",
                                    "Sign in with your Quorvane account to start your trial and install shelf apps."),
        now);
}

// Shares the pricing action with the signed-out notice but not the id, so the two states remain
// distinguishable in a stored list.
AppNotification NotificationTemplates::membershipInactive(const QDateTime& now) {
    return make(QStringLiteral("membership-inactive"), Kind::membership, Action::openPricing,
                QCoreApplication::translate("NotificationTemplates", "Start your free trial"),
                QCoreApplication::translate("NotificationTemplates",
                                            "Browse pricing and unlock the shelf apps included with membership."),
                now);
}

// With a membership in place the action leads to Billing instead of pricing.
AppNotification NotificationTemplates::membershipActive(const QDateTime& now) {
    return make(QStringLiteral("membership-active"), Kind::membership, Action::openBilling,
                QCoreApplication::translate("NotificationTemplates", "Membership active"),
                QCoreApplication::translate("NotificationTemplates",
                                            "Your membership is live — download apps from the shelf anytime."),
                now);
}

// Although its kind is membership, this one opens Explore, since its text invites the member to
// browse the shelf.
AppNotification NotificationTemplates::trialActive(const QDateTime& now) {
    return make(QStringLiteral("membership-trial-active"), Kind::membership, Action::openExplore,
                QCoreApplication::translate("NotificationTemplates", "Your free trial is active"),
                QCoreApplication::translate("NotificationTemplates",
                                            "Browse the shelf and install apps included with membership."),
                now);
}

AppNotification NotificationTemplates::trialEnding(int daysLeft, const QDateTime& now) {
    // Zero and negative counts both read "ends today", and 1 has its own sentence. From 2 up, %Ln
    // takes the number in the user's locale and lets a translation choose its plural form: 3 gives
    // "Trial ends in 3 days".
    const QString title =
        daysLeft < 1 ? QCoreApplication::translate("NotificationTemplates", "Your free trial ends today")
        : daysLeft == 1
            ? QCoreApplication::translate("NotificationTemplates", "Trial ends in 1 day")
            : QCoreApplication::translate("NotificationTemplates", "Trial ends in %Ln days", nullptr, daysLeft);
    // The day count stays out of the id, so the notice for 3 days and the one for 2 days share it
    // and differ only in title and date.
    return make(QStringLiteral("membership-trial-ending"), Kind::membership, Action::openBilling, title,
                QCoreApplication::translate(
                    "NotificationTemplates",
                    "Cancel anytime in Billing before you’re charged, or keep membership to stay unlocked."),
                now);
}

AppNotification NotificationTemplates::pastDue(const QDateTime& now) {
    return make(QStringLiteral("membership-past-due"), Kind::membership, Action::openBilling,
                QCoreApplication::translate("NotificationTemplates", "Billing issue on your membership"),
                QCoreApplication::translate(
                    "NotificationTemplates",
                    "Your latest payment didn’t go through. Update your card in Billing to keep access."),
                now);
}
