/*
 * Turns a sign-in phase, the entitlement data, the unread count and a given time into translated
 * strings for the account's controls. The chip is built in stages: loading, a late payment and a
 * dated trial each return their own chip, and what is left is put together from the title,
 * subtitle and help functions below. The name and the avatar's letters share one fallback, the
 * part of the e-mail address before the "@". No account state is kept between calls, so a caller
 * asks again when the phase, the entitlements or the day changes.
 */
#include "AccountTexts.h"

#include "LocaleText.h"
#include "notifications/MembershipNotices.h"

#include <QCoreApplication>
#include <QRegularExpression>

// The profile is tested before it is read: a signed-in phase can lack one and then counts as no
// member.
bool AccountTexts::isMember(const AuthSession::Phase& phase) {
    return phase.is(AuthSession::PhaseKind::signedIn) && phase.profile && phase.profile->membershipActive;
}

QString AccountTexts::membershipTitle(bool member) {
    return member ? QCoreApplication::translate("AccountTexts", "Membership active")
                  : QCoreApplication::translate("AccountTexts", "7-day trial");
}

std::optional<QString> AccountTexts::membershipSubtitle(bool member, const std::optional<QString>& entitlementsSummary,
                                                        const QList<EntitlementCatalogItem>& entitlementsCatalog) {
    // The trial offer wins over the entitlements, so a summary or unlocked apps change nothing for
    // a non-member.
    if (!member)
        return QCoreApplication::translate("AccountTexts", "Free · then billed");
    // A summary that is present decides alone, and the catalog is not counted. "Pro · 12 apps" has
    // its dot at index 4, so the rest from index 5, trimmed, is "12 apps".
    if (entitlementsSummary) {
        const qsizetype dot = entitlementsSummary->indexOf(u'·');
        // A summary without "·" gives one piece: no subtitle from it.
        if (dot < 0)
            return std::nullopt;
        return entitlementsSummary->mid(dot + 1).trimmed();
    }
    const auto unlocked = std::count_if(entitlementsCatalog.cbegin(), entitlementsCatalog.cend(),
                                        [](const EntitlementCatalogItem& item) { return item.unlocked; });
    if (unlocked == 0)
        return std::nullopt;
    // %Ln takes its number from the last argument, an int, hence the cast. The same number picks
    // the plural form in the translation.
    return QCoreApplication::translate("AccountTexts", "%Ln apps unlocked", nullptr, int(unlocked));
}

// The order matters for the last text: it is left for loading, authenticating and a signed-in user
// without an active membership.
QString AccountTexts::membershipHelp(const AuthSession::Phase& phase) {
    if (isMember(phase))
        return QCoreApplication::translate("AccountTexts", "Manage membership in Billing");
    if (phase.is(AuthSession::PhaseKind::signedOut))
        return QCoreApplication::translate("AccountTexts", "Sign in to start your free trial");
    return QCoreApplication::translate("AccountTexts", "View pricing and start your free trial");
}

// The first matching case returns, so the order of the checks ranks them: an undecided sign-in,
// then the profile's status, then plain membership.
AccountTexts::Chip AccountTexts::chip(const AuthSession::Phase& phase,
                                      const std::optional<QString>& entitlementsSummary,
                                      const QList<EntitlementCatalogItem>& entitlementsCatalog, const QDateTime& now) {
    using Look = Chip::Look;
    using Action = Chip::Action;
    const bool member = isMember(phase);
    // Without this case a loading phase would fall through to the offer below, since isMember() is
    // false until the user is signed in, and a member would briefly be shown the trial.
    if (phase.is(AuthSession::PhaseKind::loading))
        return {Look::undecided, QCoreApplication::translate("AccountTexts", "Checking membership…"),
                std::nullopt,    QCoreApplication::translate("AccountTexts", "Quorvane is reading your membership"),
                Action::nothing, false};
    if (phase.is(AuthSession::PhaseKind::signedIn) && phase.profile) {
        const MeResponse& me = *phase.profile;
        // Lower case makes the comparison ignore how the status is written: "Past_Due" matches
        // too.
        const QString status = me.status.toLower();
        if (status == u"past_due")
            return {Look::attention,
                    QCoreApplication::translate("AccountTexts", "Payment issue"),
                    QCoreApplication::translate("AccountTexts", "Update billing"),
                    QCoreApplication::translate("AccountTexts",
                                                "Your last payment didn’t go through. Update your billing details."),
                    Action::billing,
                    true};
        // A trial gets the member look from its status alone, whatever `membershipActive` says.
        if (status == u"trialing") {
            // An end date that cannot be parsed leaves this block, and the general chip at the end
            // is shown instead of a guessed number of days.
            if (const auto end = MembershipNotices::parseDate(me.currentPeriodEnd)) {
                const int days = MembershipNotices::wholeDaysBetween(now, *end);
                // Values below 1, negative ones included, read "Ends today"; 1 has its own string,
                // and 5 gives "5 days left".
                return {Look::member,
                        QCoreApplication::translate("AccountTexts", "Trial"),
                        days < 1    ? QCoreApplication::translate("AccountTexts", "Ends today")
                        : days == 1 ? QCoreApplication::translate("AccountTexts", "1 day left")
                                    : QCoreApplication::translate("AccountTexts", "%Ln days left", nullptr, days),
                        QCoreApplication::translate("AccountTexts", "Manage membership in Billing"),
                        Action::billing,
                        true};
            }
        }
    }
    // Signing in comes before pricing for a signed-out user; an authenticating one already gets
    // the pricing action.
    const Action action = member                                        ? Action::billing
                          : phase.is(AuthSession::PhaseKind::signedOut) ? Action::signIn
                                                                        : Action::pricing;
    return {member ? Look::member : Look::offer,
            membershipTitle(member),
            membershipSubtitle(member, entitlementsSummary, entitlementsCatalog),
            membershipHelp(phase),
            action,
            false};
}

namespace {
// Text without "@" comes back whole. Text that starts with "@" gives an empty string, which both
// callers treat as having no name.
QString localPart(const QString& email) {
    const qsizetype at = email.indexOf(u'@');
    return at < 0 ? email : email.left(at);
}
} // namespace

QString AccountTexts::displayName(const AuthSession::Phase& phase) {
    // Each phase but signedIn returns its own text here; signedIn breaks out to the profile below.
    switch (phase.kind) {
    case AuthSession::PhaseKind::loading:
        return QCoreApplication::translate("AccountTexts", "Loading…");
    case AuthSession::PhaseKind::signedOut:
        return QCoreApplication::translate("AccountTexts", "Sign in");
    case AuthSession::PhaseKind::authenticating:
        return QCoreApplication::translate("AccountTexts", "Signing in…");
    case AuthSession::PhaseKind::signedIn:
        break;
    }
    QString name = phase.profile ? phase.profile->name : QString();
    const QString email = phase.profile ? phase.profile->email : QString();
    // A name that just repeats the e-mail address counts as no name, so the shorter local part is
    // shown. Without a profile both are empty and the result is "Account".
    if (!name.isEmpty() && name != email)
        return name;
    const QString local = localPart(email);
    return local.isEmpty() ? QCoreApplication::translate("AccountTexts", "Account") : local;
}

// Two or more pieces give the first letter of the first two, one piece gives its first two
// letters, and no piece falls back on the e-mail address. "Red-Blue Green" splits into three
// pieces and gives "RB"; "Focus" gives "FO".
QString AccountTexts::makeInitials(const QString& name, const QString& email) {
    // Static, so the pattern is built once and reused by later calls.
    static const QRegularExpression separators(QStringLiteral("[\\s\\-]+"));
    // Skipping empty parts keeps a leading or trailing blank from counting as a piece, which would
    // cost a letter.
    const QStringList pieces = name.split(separators, Qt::SkipEmptyParts);
    QString initials;
    if (pieces.size() >= 2) {
        initials = pieces.at(0).left(1) + pieces.at(1).left(1);
    } else if (pieces.size() == 1) {
        initials = pieces.at(0).left(2);
    } else {
        const QString local = localPart(email);
        if (local.isEmpty())
            return QStringLiteral("?");
        initials = local.left(2);
    }
    return initials.toUpper();
}

QString AccountTexts::avatarText(const AuthSession::Phase& phase) {
    if (!phase.is(AuthSession::PhaseKind::signedIn) || !phase.profile)
        return QStringLiteral("?");
    return makeInitials(phase.profile->name, phase.profile->email);
}

QString AccountTexts::badgeText(int unreadCount) {
    if (unreadCount <= 0)
        return {};
    return unreadCount >= 10 ? QStringLiteral("9+") : LocaleText::number(unreadCount);
}

QString AccountTexts::bellHelp(int unreadCount) {
    if (unreadCount <= 0)
        return QCoreApplication::translate("AccountTexts", "Notifications");
    // One has its own string here, so the %Ln form serves counts from 2 up.
    return unreadCount == 1
               ? QCoreApplication::translate("AccountTexts", "1 unread notification")
               : QCoreApplication::translate("AccountTexts", "%Ln unread notifications", nullptr, unreadCount);
}

QString AccountTexts::signInPrompt() {
    return QCoreApplication::translate("AccountTexts", "Sign in with your Quorvane account to unlock membership.");
}
