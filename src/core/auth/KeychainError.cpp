/*
 * Turns the status of a failed store operation into a sentence for the user.
 * AuthSession::userFacingMessage() shows this text unfiltered, so the sentences must stay free of
 * status codes.
 */
#include "KeychainError.h"

#include <QCoreApplication>

QString KeychainError::description() const {
    switch (status) {
    case userCancelled:
    case authorizationFailed:
        return QCoreApplication::translate("KeychainError", "We couldn’t save your sign-in. Please try again.");
    case noKeyring:
        return QCoreApplication::translate(
            "KeychainError", "No keyring (Secret Service) is available, so the sign-in lasts until Quorvane quits.");
    case keyringLocked:
        return QCoreApplication::translate("KeychainError",
                                           "Your keyring is locked. Unlock it to use your saved sign-in.");
    case duplicateItem:
        return QCoreApplication::translate("KeychainError",
                                           "We couldn’t save your sign-in. Sign out, then sign in again.");
    case unreadableItem:
        return QCoreApplication::translate("KeychainError", "The saved sign-in couldn’t be read. Sign in again.");
    // Takes itemNotFound, otherFailure and noData, and also numbers outside the enum, which are
    // possible because status is a plain qint32.
    default:
        return QCoreApplication::translate("KeychainError", "Something went wrong while signing in. Please try again.");
    }
}
