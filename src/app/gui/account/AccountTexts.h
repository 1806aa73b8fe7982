#pragma once

#include "auth/AuthSession.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The account's words on the chips and in the account entry, derived from the session's state.
namespace AccountTexts {
// A member is signed in with an active membership.
bool isMember(const AuthSession::Phase& phase);
QString membershipTitle(bool member);
// "Free · then billed" for a non-member; for a member the summary's part after "·", else the
// count of unlocked apps; nothing when there is nothing to say.
std::optional<QString> membershipSubtitle(bool member, const std::optional<QString>& entitlementsSummary,
                                          const QList<EntitlementCatalogItem>& entitlementsCatalog);
QString membershipHelp(const AuthSession::Phase& phase);

// The membership chip as the membership is: an offer to start the trial, a member, a trial with
// its days left, a payment that needs attention, or nothing decided while the sign-in is read.
struct Chip {
    enum class Look { undecided, offer, member, attention };
    // What a click on it does.
    enum class Action { nothing, signIn, pricing, billing };

    Look look = Look::undecided;
    QString title;
    std::optional<QString> subtitle;
    QString help;
    Action action = Action::nothing;
    // The trial's days or the payment issue stand in the account popover too.
    bool namesState = false;

    friend bool operator==(const Chip&, const Chip&) = default;
};
Chip chip(const AuthSession::Phase& phase, const std::optional<QString>& entitlementsSummary,
          const QList<EntitlementCatalogItem>& entitlementsCatalog, const QDateTime& now);
// The text beside the avatar.
QString displayName(const AuthSession::Phase& phase);
// Two letters for the avatar, from the name or the e-mail address; "?" when there are none.
QString makeInitials(const QString& name, const QString& email);
// The avatar's text in any phase: the initials when signed in, else "?".
QString avatarText(const AuthSession::Phase& phase);
// The bell's badge: the count, "9+" from 10; empty with nothing unread.
QString badgeText(int unreadCount);
QString bellHelp(int unreadCount);
// Names the service, never its address (a loopback test service would read "127.0.0.1").
QString signInPrompt();
} // namespace AccountTexts
