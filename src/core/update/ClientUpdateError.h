#pragma once

#include <QString>

// Why a check or an update download failed; each case has one message for the user.
enum class ClientUpdateError {
    feedUnreachable,
    feedUnreadable,
    feedNotAllowed,
    downloadFailed,
    downloadIncomplete,
    downloadTooLarge,
    signatureInvalid,
    noUpdateKey,
    versionMismatch, // the signed statement names another release than the feed
    notNewer,        // the release is not newer than the running client
};

namespace ClientUpdateErrors {
QString message(ClientUpdateError error);
} // namespace ClientUpdateErrors
