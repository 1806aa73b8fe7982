/*
 * Turns a snapshot of a button's inputs into what it shows and what a click does, and supplies the
 * status texts that follow. The functions keep no state; the caller gathers the inputs and carries
 * out the returned action. look and click each test their conditions in a fixed order where the
 * first match wins, so a change to one order usually needs the same change in the other.
 */
#include "InstallButtonDecision.h"

#include "install/InstallGate.h"

#include <QCoreApplication>

namespace InstallButtonDecision {
namespace {
// Only the signedIn phase counts as signed in here, so loading is passed to the gate just like
// signed out. An empty result equals neither Closed value, which makes isComingSoon and isLocked
// both false.
std::optional<InstallGate::Closed> gate(const Inputs& inputs) {
    return InstallGate::check(inputs.phase == AuthSession::PhaseKind::signedIn, inputs.item);
}

bool isComingSoon(const Inputs& inputs) {
    return gate(inputs) == InstallGate::Closed::comingSoon;
}

bool isSignedIn(const Inputs& inputs) {
    return inputs.phase == AuthSession::PhaseKind::signedIn;
}

// Signed in, and the entitlements say the app is not the member's to download.
bool isLocked(const Inputs& inputs) {
    return gate(inputs) == InstallGate::Closed::locked;
}

// Who is signed in is not known yet (the stored sign-in is being read): the button offers nothing
// it may have to take back, and a click waits for the answer.
bool isUndecided(const Inputs& inputs) {
    return inputs.phase == AuthSession::PhaseKind::loading;
}
} // namespace

Look look(const Inputs& inputs) {
    const bool comingSoon = isComingSoon(inputs);
    Look look;
    // Tested before the gate, so an installed app keeps Update or Open as its title whatever the
    // membership says.
    if (inputs.installed && inputs.needsUpdate) {
        look.title = QCoreApplication::translate("InstallButtonDecision", "Update");
        look.symbol = QStringLiteral("arrow.triangle.2.circlepath");
    } else if (inputs.installed) {
        look.title = QCoreApplication::translate("InstallButtonDecision", "Open");
        look.symbol = QStringLiteral("arrow.up.forward.app.fill");
    } else if (comingSoon) {
        look.title = QCoreApplication::translate("InstallButtonDecision", "Coming soon");
        // The undecided test has to come before the sign-in test: the loading phase also fails
        // isSignedIn, and the button would briefly say "Sign in" to a member.
        look.symbol = QStringLiteral("clock.fill");
    } else if (isUndecided(inputs)) {
        look.title = QCoreApplication::translate("InstallButtonDecision", "Install");
        look.symbol = QStringLiteral("arrow.down.circle.fill");
    } else if (!isSignedIn(inputs)) {
        look.title = QCoreApplication::translate("InstallButtonDecision", "Sign in");
        look.symbol = QStringLiteral("person.crop.circle");
    } else if (isLocked(inputs)) {
        look.title = QCoreApplication::translate("InstallButtonDecision", "Join");
        look.symbol = QStringLiteral("lock.fill");
        // Set only in this branch, so the flag goes with the "Join" title and an installed app
        // never carries it.
        look.locked = true;
    } else if (inputs.failed) {
        look.title = QCoreApplication::translate("InstallButtonDecision", "Retry");
        look.symbol = QStringLiteral("arrow.clockwise");
    } else {
        look.title = QCoreApplication::translate("InstallButtonDecision", "Install");
        look.symbol = QStringLiteral("arrow.down.circle.fill");
    }
    // The symbol stays; a busy button shows a spinner instead of its label.
    if (inputs.busy)
        look.title = QStringLiteral("…");
    // Independent of the title chosen above: an installed app that needs an update and is coming
    // soon reads "Update", yet is disabled with comingSoon set.
    look.disabled = inputs.busy || comingSoon;
    look.comingSoon = comingSoon;
    return look;
}

// Looks at neither busy nor failed. InstallButtonBackend::click handles a busy button before it
// gets here and clears the failure first, so pressing "Retry" takes the same path as "Install".
Click click(const Inputs& inputs) {
    if (inputs.installed && !inputs.needsUpdate)
        return Click::open;
    if (isComingSoon(inputs))
        return Click::comingSoon;
    // Must precede the sign-in test, or a click during loading would start a sign-in that may not
    // be needed.
    if (isUndecided(inputs))
        return Click::nothing;
    if (!isSignedIn(inputs))
        return Click::signInHint;
    if (isLocked(inputs))
        return Click::join;
    return Click::install;
}

QString signInHint(bool needsUpdate) {
    return needsUpdate ? QCoreApplication::translate("InstallButtonDecision",
                                                     "Finish sign-in in the browser, then click Update")
                       : QCoreApplication::translate("InstallButtonDecision",
                                                     "Finish sign-in in the browser, then click Install");
}

// The flag comes from the finished job, because the inputs may no longer report a needed update by
// then.
QString installedStatus(bool wasUpdate) {
    return wasUpdate ? QCoreApplication::translate("InstallButtonDecision", "Updated")
                     : QCoreApplication::translate("InstallButtonDecision", "Ready — click Open");
}

QString openedStatus() {
    return QCoreApplication::translate("InstallButtonDecision", "Opened");
}

QString cancelledStatus() {
    return AppInstallError::of(AppInstallError::Kind::cancelled).statusText();
}

// Chooses between the Attention and Failed status kinds. An installation error is judged by its
// kind alone; otherwise the failure must hold an AuthError, as std::get throws for any other
// alternative.
bool failureNeedsAttention(const AppInstallJob::Failure& failure) {
    if (const auto* install = std::get_if<AppInstallError>(&failure)) {
        using Kind = AppInstallError::Kind;
        const Kind kind = install->kind();
        return kind == Kind::comingSoon || kind == Kind::installFailed || kind == Kind::notSignedIn ||
               kind == Kind::unauthorized || kind == Kind::noEntitlement;
    }
    // Null when the sign-in error has another cause than the OAuth client, which then counts as a
    // plain failure.
    const auto* oauth = std::get<AuthError>(failure).as<OAuthClientError>();
    if (!oauth)
        return false;
    // The status number is consulted only for this code: 403 gives true and so Attention, 500
    // gives false and so Failed.
    if (oauth->code == OAuthClientError::Code::httpStatus)
        return oauth->status == 401 || oauth->status == 403 || oauth->status == 409;
    return oauth->code == OAuthClientError::Code::couldNotOpenBrowser ||
           oauth->code == OAuthClientError::Code::noPendingSignIn;
}
} // namespace InstallButtonDecision
