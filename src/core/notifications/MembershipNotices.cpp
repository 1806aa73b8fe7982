/*
 * Chooses a membership notice from the session phase and, once signed in, from the profile. The
 * first matching status decides: past due, then trial, then active, with inactive as the fallback,
 * so a past-due profile gets the billing notice even if membershipActive is set. The cursor is
 * changed in place and the caller has to save it.
 */
#include "MembershipNotices.h"

#include "InternetDateTime.h"
#include "NotificationTemplates.h"

using PhaseKind = AuthSession::PhaseKind;

QList<AppNotification> MembershipNotices::forPhase(const AuthSession::Phase& phase, const QDateTime& now,
                                                   NotificationCursor& cursor) {
    switch (phase.kind) {
    case PhaseKind::loading:
    case PhaseKind::authenticating:
        return {};
    case PhaseKind::signedOut:
        return {NotificationTemplates::signedOut(now)};
    case PhaseKind::signedIn:
        // A signed-in phase without a profile yields no notice, since nothing is known about the
        // membership yet.
        return phase.profile ? forProfile(*phase.profile, now, cursor) : QList<AppNotification>();
    }
    Q_UNREACHABLE();
}

QList<AppNotification> MembershipNotices::forProfile(const MeResponse& me, const QDateTime& now,
                                                     NotificationCursor& cursor) {
    const QString status = me.status.toLower();
    if (status == u"past_due")
        return {NotificationTemplates::pastDue(now)};
    if (status == u"trialing") {
        // A missing or unreadable end date still counts as a running trial, only without a
        // countdown.
        const auto end = parseDate(me.currentPeriodEnd);
        if (!end)
            return {NotificationTemplates::trialActive(now)};
        const int days = wholeDaysBetween(now, *end);
        // Four days left is still an active trial; three or fewer start the countdown, including
        // zero and negative values.
        if (days > 3)
            return {NotificationTemplates::trialActive(now)};
        return {NotificationTemplates::trialEnding(days, now)};
    }
    if (me.membershipActive || status == u"active") {
        if (cursor.shownMembershipActive)
            return {};
        cursor.shownMembershipActive = true;
        return {NotificationTemplates::membershipActive(now)};
    }
    return {NotificationTemplates::membershipInactive(now)};
}

int MembershipNotices::wholeDaysBetween(const QDateTime& now, const QDateTime& end) {
    const QDateTime from = now.toLocalTime();
    const QDateTime to = end.toLocalTime();
    // From 1 March 18:00 to 4 March 09:00 the dates are 3 days apart, but 4 March 18:00 lies after
    // the end, so the result is 2.
    qint64 days = from.date().daysTo(to.date());
    // The last day only counts once its clock time has been reached.
    if (days > 0 && from.addDays(days) > to)
        --days;
    else if (days < 0 && from.addDays(days) < to)
        ++days;
    // Clamped before the cast, so that far-off dates cannot overflow an int.
    return static_cast<int>(std::clamp<qint64>(days, -99999, 99999));
}

std::optional<QDateTime> MembershipNotices::parseDate(const std::optional<QString>& text) {
    if (!text || text->isEmpty())
        return std::nullopt;
    if (auto parsed = InternetDateTime::parseWithFractionalSeconds(*text))
        return parsed;
    return InternetDateTime::parse(*text);
}
