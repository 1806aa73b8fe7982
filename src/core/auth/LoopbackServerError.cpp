/*
 * Words each listener failure for the user, naming the port set in OAuthConfig.
 */
#include "LoopbackServerError.h"

#include "OAuthConfig.h"

QString description(LoopbackServerError error) {
    switch (error) {
    case LoopbackServerError::listenFailed:
        return QStringLiteral("Could not start local sign-in listener on port %1.").arg(OAuthConfig::loopbackPort);
    case LoopbackServerError::timedOut:
        return QStringLiteral("Sign-in timed out waiting for the browser.");
    case LoopbackServerError::cancelled:
        return QStringLiteral("Sign-in cancelled.");
    }
    // A new enumerator needs its own case above, as reaching this line is undefined behaviour.
    Q_UNREACHABLE();
}
