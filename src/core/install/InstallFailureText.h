#pragma once

#include "AppInstallError.h"

#include <QString>

// A failed installation in the member's words, the same in the window and on the command line:
// "Focus Flow wasn’t installed: its signature couldn’t be checked." The technical detail (the
// installer's own message) goes to the log and to --json, never into the sentence.
namespace InstallFailureText {
// The sentence for `appName`; "wasn’t updated" for an update. Errors that already say the whole
// situation (coming soon, no membership, sign in again, a full disk, another installation, a
// cancellation) keep their own words.
QString sentence(const QString& appName, bool update, const AppInstallError& error);
// The cause alone, after "wasn’t installed: " ("its signature couldn’t be checked"); empty for the
// errors that keep their own words.
QString reason(const AppInstallError& error);
// What the installer itself said, for the log and --json.
QString detail(const AppInstallError& error);
// A stable name of the cause for --json: "signature", "interrupted", "refused", …
QString causeName(const AppInstallError& error);
} // namespace InstallFailureText
