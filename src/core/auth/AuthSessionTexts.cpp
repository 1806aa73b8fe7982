// The texts the session shows.
#include "AuthSession.h"

#include <QRegularExpression>

QString AuthSession::signedInForNowMessage() {
    return QStringLiteral("You’re signed in for now. If it doesn’t stick after restart, please sign in again.");
}

QString AuthSession::signInCancelledMessage() {
    return QStringLiteral("Sign-in cancelled.");
}

QString AuthSession::storedSignInNotRemovedMessage() {
    return QStringLiteral("You’re signed out for now, but the stored sign-in couldn’t be removed.");
}

QString AuthSession::userFacingMessage(const AuthError& error) {
    // A KeychainError gives its own text and returns here, ahead of the filter below, which would
    // replace a description that mentions the keychain.
    if (const auto* keychain = error.as<KeychainError>())
        return keychain->description();
    const QString description = error.description();
    // Status codes of the credential store mean nothing to the user.
    static const QRegularExpression statusName(QStringLiteral("\\berrSec\\w+\\b"));
    // One match replaces the whole text, not just the matching part. The "(-" test catches a
    // negative code in brackets, so "Failed (-50)" becomes the general sentence. The two words
    // match in any case, the errSec pattern only as written.
    if (description.contains(u"keychain", Qt::CaseInsensitive) ||
        description.contains(u"osstatus", Qt::CaseInsensitive) || description.contains(u"(-") ||
        statusName.match(description).hasMatch())
        return QStringLiteral("Something went wrong while signing in. Please try again.");
    return description;
}

QString AuthSession::entitlementsSummaryText(const EntitlementsResponse& entitlements) {
    // Membership is tested first, so the apps are then only counted: three of them give
    // "Membership active · 3 apps unlocked".
    if (entitlements.membershipActive)
        return QStringLiteral("Membership active · %1 apps unlocked").arg(entitlements.apps.size());
    // Without a membership the entries are named in the order of the response: a and b give
    // "Unlocked: a, b".
    if (!entitlements.apps.isEmpty())
        return QStringLiteral("Unlocked: ") + entitlements.apps.join(QStringLiteral(", "));
    return QStringLiteral("No active entitlement");
}

QString AuthSession::unreachableMessage() const {
    const QString& reason = m_reachability.reason();
    // Without this case an empty reason would leave "()" in the sentence.
    if (reason.isEmpty())
        return QStringLiteral("Couldn’t reach Quorvane.");
    return QStringLiteral("Couldn’t reach Quorvane (%1).").arg(reason);
}

QString AuthSession::stillSignedInMessage() {
    return QStringLiteral("You’re still signed in.");
}
