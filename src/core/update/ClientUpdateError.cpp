/*
 * Maps each update error to the one translated sentence the user reads. ClientUpdateChecker puts
 * that sentence into its status text when a user's check or an install fails, so the wording has
 * to make sense alone, without the step that failed.
 */
#include "ClientUpdateError.h"

#include <QCoreApplication>

QString ClientUpdateErrors::message(ClientUpdateError error) {
    // There is no default case, so compilers that check switches over enums can warn when a new
    // error has no message.
    switch (error) {
    case ClientUpdateError::feedUnreachable:
        return QCoreApplication::translate("ClientUpdateError", "The update server can’t be reached. Try again later.");
    // Covers a feed over the size limit as well as one that cannot be parsed.
    case ClientUpdateError::feedUnreadable:
        return QCoreApplication::translate("ClientUpdateError", "The update information couldn’t be read.");
    case ClientUpdateError::feedNotAllowed:
        return QCoreApplication::translate("ClientUpdateError",
                                           "The update feed address must use https:// (or http:// on this computer).");
    case ClientUpdateError::downloadFailed:
        return QCoreApplication::translate("ClientUpdateError", "The update couldn’t be downloaded. Try again later.");
    case ClientUpdateError::downloadIncomplete:
        return QCoreApplication::translate("ClientUpdateError", "The update download was incomplete.");
    case ClientUpdateError::downloadTooLarge:
        return QCoreApplication::translate("ClientUpdateError",
                                           "The update download was larger than announced and was stopped.");
    case ClientUpdateError::signatureInvalid:
        return QCoreApplication::translate("ClientUpdateError",
                                           "The update isn’t signed by Quorvane and was not installed.");
    case ClientUpdateError::versionMismatch:
        return QCoreApplication::translate(
            "ClientUpdateError", "The update’s signature names another version than the update feed, so it was not "
                                 "installed.");
    case ClientUpdateError::notNewer:
        return QCoreApplication::translate(
            "ClientUpdateError", "This update isn’t newer than the running Quorvane, so it was not installed.");
    case ClientUpdateError::noUpdateKey:
        return QCoreApplication::translate("ClientUpdateError",
                                           "No update signing key is configured, so the update can’t be checked.");
    }
    // Reaching this point is undefined behaviour, so a new enumerator needs its case above before
    // any code returns it.
    Q_UNREACHABLE();
}
