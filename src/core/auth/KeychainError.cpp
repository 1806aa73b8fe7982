/*
 * Turns a status code into a sentence for the user. Codes without wording of their own, such as
 * itemNotFound, noData and otherFailure, share the general message, as does any number outside the
 * enum.
 */
#include "KeychainError.h"

QString KeychainError::description() const {
    switch (status) {
    case userCancelled:
    case authorizationFailed:
        return QStringLiteral("We couldn’t save your sign-in. Please try again.");
    case noKeyring:
        return QStringLiteral("No keyring (Secret Service) is available, so the sign-in lasts until Quorvane quits.");
    case keyringLocked:
        return QStringLiteral("Your keyring is locked. Unlock it to use your saved sign-in.");
    case duplicateItem:
        return QStringLiteral("We couldn’t save your sign-in. Sign out, then sign in again.");
    default:
        return QStringLiteral("Something went wrong while signing in. Please try again.");
    }
}
