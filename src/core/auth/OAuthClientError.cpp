/*
 * Maps an error code to one fixed sentence for the user through a single switch, without reading
 * detail, status or body.
 */
#include "OAuthClientError.h"

QString OAuthClientError::description() const {
    switch (code) {
    case Code::denied:
        return QStringLiteral("Sign-in was cancelled or denied. Please try again.");
    case Code::tokenExchangeFailed:
    case Code::httpStatus:
    case Code::missingAccessToken:
        return QStringLiteral("We couldn’t complete sign-in. Please try again.");
    case Code::invalidCallback:
    case Code::stateMismatch:
        return QStringLiteral("Sign-in didn’t finish correctly. Please try again.");
    case Code::cancelled:
        return QStringLiteral("Sign-in cancelled.");
    case Code::couldNotOpenBrowser:
        return QStringLiteral("We couldn’t open your browser to sign in. Please try again.");
    case Code::noPendingSignIn:
        return QStringLiteral("No sign-in in progress. Click Sign in again.");
    }
    // A new code needs its own case above: the switch has no default, and running past it is
    // undefined behaviour in release builds.
    Q_UNREACHABLE();
}
