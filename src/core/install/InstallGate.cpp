/*
 * Turns the sign-in state and an app's entitlement item into at most one obstacle to downloading,
 * and that obstacle into words. The session overload of check() only gathers the two inputs; the
 * rule itself is in the other one.
 */
#include "InstallGate.h"

#include "AppInstallError.h"

#include "auth/AuthSession.h"

#include <QCoreApplication>

std::optional<InstallGate::Closed> InstallGate::check(bool signedIn,
                                                      const std::optional<EntitlementCatalogItem>& item) {
    if (item && item->comingSoon)
        return Closed::comingSoon;
    // Before the lock: someone signed out with a locked item is asked to sign in, not to buy.
    if (!signedIn)
        return Closed::signedOut;
    if (item && !item->unlocked)
        return Closed::locked;
    return std::nullopt;
}

std::optional<InstallGate::Closed> InstallGate::check(const AuthSession& session, const QString& slug) {
    return check(session.phaseKind() == AuthSession::PhaseKind::signedIn, session.catalogItem(slug));
}

QString InstallGate::sentence(Closed closed) {
    switch (closed) {
    case Closed::comingSoon:
        return QCoreApplication::translate("InstallGate", "Coming soon — not available to download yet");
    case Closed::signedOut:
        return AppInstallError::of(AppInstallError::Kind::notSignedIn).message();
    case Closed::locked:
        return QCoreApplication::translate("InstallGate", "Purchase a subscription to download apps.");
    }
    // The switch has no default, so a compiler that checks enum switches can point out a new
    // Closed value without words.
    Q_UNREACHABLE();
}

QString InstallGate::reason(Closed closed) {
    switch (closed) {
    case Closed::comingSoon:
        return QCoreApplication::translate("InstallGate", "coming soon, not available to download yet");
    case Closed::signedOut:
        // Shares its wording with sentence(), so a change to the error's message reaches both.
        return AppInstallError::of(AppInstallError::Kind::notSignedIn).message();
    case Closed::locked:
        return QCoreApplication::translate("InstallGate", "needs a membership to download");
    }
    Q_UNREACHABLE();
}
