/*
 * Maps each update error to the one sentence the user sees, which the checker puts in its status
 * message when a check or download fails.
 */
#include "ClientUpdateError.h"

QString ClientUpdateErrors::message(ClientUpdateError error) {
    // There is no default branch, so compilers that warn about unhandled enumerators point here
    // when a case is added to the enum.
    switch (error) {
    case ClientUpdateError::feedUnreachable:
        return QStringLiteral("The update server can’t be reached. Try again later.");
    case ClientUpdateError::feedUnreadable:
        return QStringLiteral("The update information couldn’t be read.");
    case ClientUpdateError::feedNotAllowed:
        return QStringLiteral("The update feed address must use https:// (or http:// on this computer).");
    case ClientUpdateError::downloadFailed:
        return QStringLiteral("The update couldn’t be downloaded. Try again later.");
    case ClientUpdateError::downloadIncomplete:
        return QStringLiteral("The update download was incomplete.");
    case ClientUpdateError::downloadTooLarge:
        return QStringLiteral("The update download was larger than announced and was stopped.");
    case ClientUpdateError::signatureInvalid:
        return QStringLiteral("The update isn’t signed by Quorvane and was not installed.");
    case ClientUpdateError::versionMismatch:
        return QStringLiteral("The update’s signature names another version than the update feed, so it was not "
                              "installed.");
    case ClientUpdateError::notNewer:
        return QStringLiteral("This update isn’t newer than the running Quorvane, so it was not installed.");
    case ClientUpdateError::noUpdateKey:
        return QStringLiteral("No update signing key is configured, so the update can’t be checked.");
    }
    // Reaching this is undefined behaviour in a release build, so each enumerator needs its own
    // return above, and a number cast to the enum must be one of its values.
    Q_UNREACHABLE();
}
