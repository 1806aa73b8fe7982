#pragma once

#include "auth/EntitlementCatalogItem.h"

#include <QString>

#include <optional>

class AuthSession;

// Whether an app may be downloaded now, the same for the window's button, the command line and the
// automatic update: its entitlement item says it is coming soon, nobody is signed in, or the
// member's membership does not include it. Without an item the installation goes ahead and the
// service decides.
namespace InstallGate {
enum class Closed { comingSoon, signedOut, locked };

// In that order: a coming-soon app is so for everyone; nothing when the app may be downloaded.
std::optional<Closed> check(bool signedIn, const std::optional<EntitlementCatalogItem>& item);
// As the session has it now.
std::optional<Closed> check(const AuthSession& session, const QString& slug);

// The sentence on a line of its own: "Coming soon — not available to download yet", "Sign in to
// install apps.", "Purchase a subscription to download apps."
QString sentence(Closed closed);
// The same after the app's name, among other apps' results: "coming soon, not available to
// download yet", "needs a membership to download".
QString reason(Closed closed);
} // namespace InstallGate
