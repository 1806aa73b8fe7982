#include "KeychainError.h"

QString KeychainError::description() const {
    switch (status) {
    case userCancelled:
    case authorizationFailed:
        return QStringLiteral("We couldn’t save your sign-in. Please try again.");
    case duplicateItem:
        return QStringLiteral("We couldn’t save your sign-in. Sign out, then sign in again.");
    default:
        return QStringLiteral("Something went wrong while signing in. Please try again.");
    }
}
