/*
 * Chooses the text shown to the user from the error's code alone; detail, status and body do not
 * appear in it, and related codes share one text.
 */
#include "OAuthClientError.h"

#include <QCoreApplication>

QString OAuthClientError::description() const {
    // There is no default case, so the compiler can warn when a new code has no text.
    switch (code) {
    case Code::denied:
        return QCoreApplication::translate("OAuthClientError", "Sign-in was cancelled or denied. Please try again.");
    case Code::tokenExchangeFailed:
    case Code::httpStatus:
    case Code::missingAccessToken:
        return QCoreApplication::translate("OAuthClientError", "We couldn’t complete sign-in. Please try again.");
    case Code::invalidCallback:
    case Code::stateMismatch:
        return QCoreApplication::translate("OAuthClientError", "Sign-in didn’t finish correctly. Please try again.");
    case Code::cancelled:
        return QCoreApplication::translate("OAuthClientError", "Sign-in cancelled.");
    case Code::couldNotOpenBrowser:
        return QCoreApplication::translate("OAuthClientError",
                                           "We couldn’t open your browser to sign in. Please try again.");
    case Code::noPendingSignIn:
        return QCoreApplication::translate("OAuthClientError", "No sign-in in progress. Click Sign in again.");
    }
    // Getting here is undefined behaviour, so every code must return above, and a number cast to
    // Code must be one of its values.
    Q_UNREACHABLE();
}
