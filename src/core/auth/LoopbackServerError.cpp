/*
 * Gives each failure of the local sign-in listener its sentence, with the configured port filled
 * in when listening failed.
 */
#include "LoopbackServerError.h"

#include "OAuthConfig.h"

#include <QCoreApplication>

QString description(LoopbackServerError error) {
    switch (error) {
    case LoopbackServerError::listenFailed:
        return QCoreApplication::translate("LoopbackServerError", "Could not start local sign-in listener on port %1.")
            .arg(OAuthConfig::loopbackPort);
    case LoopbackServerError::timedOut:
        return QCoreApplication::translate("LoopbackServerError", "Sign-in timed out waiting for the browser.");
    case LoopbackServerError::cancelled:
        return QCoreApplication::translate("LoopbackServerError", "Sign-in cancelled.");
    }
    // A new enum value needs its own case above, since getting here is undefined behaviour.
    Q_UNREACHABLE();
}
