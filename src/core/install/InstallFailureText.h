#pragma once

#include "AppInstallError.h"
#include "AppInstallJob.h"

#include <QString>

// A failed installation in the member's words, the same in the window, on the command line and in
// the automatic update: "Focus Flow wasn’t installed: its signature couldn’t be checked." The
// technical detail (the installer's own message) goes to the log and to --json, never into the
// sentence.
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

// How a failed installation job reads, whichever front end started it.
struct JobWords {
    // On the button, in its toast, on the command line: names the app or says the whole situation.
    QString sentence;
    // After the app's name among other apps' results ("Focus Flow 1.2 → 1.3: …", "Couldn’t update
    // Focus Flow: …").
    QString reason;
    // What the sentence leaves out, for the log; empty when it says everything.
    QString detail;
    // The membership does not include the app: "Purchase a subscription to download apps."
    bool membershipRequired = false;
};
// The installer's failures as sentence() words them, but a missing membership in the words of the
// install gate; the service's refusals of the token request (401, 403, 409, whose "message" alone
// is read) in their own words; any other failure of the token request after "Couldn’t install
// Focus Flow: ".
JobWords forJob(const AppInstallJob::Failure& failure, const QString& appName, bool update);
// "Couldn’t install Focus Flow: Connection refused.", "Couldn’t update …"; the stop is added when
// the reason has none.
QString couldNot(const QString& appName, bool update, const QString& reason);
} // namespace InstallFailureText
