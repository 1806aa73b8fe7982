// The texts the session shows.
#include "AuthSession.h"

#include <QCoreApplication>
#include <QRegularExpression>

QString AuthSession::signedInForNowMessage() {
    return QCoreApplication::translate(
        "AuthSession", "You’re signed in for now. If it doesn’t stick after restart, please sign in again.");
}

// Same English text as the cancelled case of LoopbackServerError, but under another translation
// context, so a change of wording has to be made in both places.
QString AuthSession::signInCancelledMessage() {
    return QCoreApplication::translate("AuthSession", "Sign-in cancelled.");
}

QString AuthSession::storedSignInNotRemovedMessage() {
    return QCoreApplication::translate("AuthSession",
                                       "You’re signed out for now, but the stored sign-in couldn’t be removed.");
}

// Picks the text by the kind of error: a KeychainError brings a sentence already written for the
// user and skips the filter below, while the description of another error is shown only if it
// carries no trace of a store's status code.
QString AuthSession::userFacingMessage(const AuthError& error) {
    if (const auto* keychain = error.as<KeychainError>())
        return keychain->description();
    QString description = error.description();
    // Status codes of the credential store mean nothing to the user.
    static const QRegularExpression statusName(QStringLiteral("\\berrSec\\w+\\b"));
    // One hit is enough to replace the whole text: a description ending in "(-25308)" is caught by
    // "(-", and a word such as errSecItemNotFound by the pattern, which unlike the first two tests
    // is case-sensitive.
    if (description.contains(u"keychain", Qt::CaseInsensitive) ||
        description.contains(u"osstatus", Qt::CaseInsensitive) || description.contains(u"(-") ||
        statusName.match(description).hasMatch())
        return QCoreApplication::translate("AuthSession", "Something went wrong while signing in. Please try again.");
    return description;
}

// Membership wins over the list of apps: an active one with three apps gives "Membership active ·
// 3 apps unlocked", without their names.
QString AuthSession::entitlementsSummaryText(const EntitlementsResponse& entitlements) {
    if (entitlements.membershipActive)
        //: Keep the “·”: the account menu shows the part after it on its own.
        return QCoreApplication::translate("AuthSession", "Membership active · %Ln apps unlocked", nullptr,
                                           int(entitlements.apps.size()));
    if (!entitlements.apps.isEmpty())
        return QCoreApplication::translate("AuthSession", "Unlocked: %1")
            .arg(entitlements.apps.join(QStringLiteral(", ")));
    return QCoreApplication::translate("AuthSession", "No active entitlement");
}

QString AuthSession::unreachableMessage() const {
    const QString& reason = m_reachability.reason();
    // Without a reason the sentence drops the parentheses, which would otherwise stand empty.
    if (reason.isEmpty())
        return QCoreApplication::translate("AuthSession", "Couldn’t reach Quorvane.");
    return QCoreApplication::translate("AuthSession", "Couldn’t reach Quorvane (%1).").arg(reason);
}

QString AuthSession::stillSignedInMessage() {
    return QCoreApplication::translate("AuthSession", "You’re still signed in.");
}
