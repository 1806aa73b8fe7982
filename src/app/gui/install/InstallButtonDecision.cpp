#include "InstallButtonDecision.h"

#include "install/AppInstall.h"
#include "install/InstallFailureText.h"

#include <QCoreApplication>

namespace InstallButtonDecision {
namespace {
bool isComingSoon(const Inputs& inputs) {
    return inputs.item && inputs.item->comingSoon;
}

bool isSignedIn(const Inputs& inputs) {
    return inputs.phase == AuthSession::PhaseKind::signedIn;
}

// Signed in, and the entitlements say the app is not the member's to download.
bool isLocked(const Inputs& inputs) {
    return isSignedIn(inputs) && inputs.item && !inputs.item->unlocked && !inputs.item->comingSoon;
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
    if (inputs.installed && inputs.needsUpdate) {
        look.title = QCoreApplication::translate("InstallButtonDecision", "Update");
        look.symbol = QStringLiteral("arrow.triangle.2.circlepath");
    } else if (inputs.installed) {
        look.title = QCoreApplication::translate("InstallButtonDecision", "Open");
        look.symbol = QStringLiteral("arrow.up.forward.app.fill");
    } else if (comingSoon) {
        look.title = QCoreApplication::translate("InstallButtonDecision", "Coming soon");
        look.symbol = QStringLiteral("clock.fill");
        // Undecided, the button looks as the last branch's Install does, but before any sign-in check.
        // NOLINTNEXTLINE(bugprone-branch-clone)
    } else if (isUndecided(inputs)) {
        look.title = QCoreApplication::translate("InstallButtonDecision", "Install");
        look.symbol = QStringLiteral("arrow.down.circle.fill");
    } else if (!isSignedIn(inputs)) {
        look.title = QCoreApplication::translate("InstallButtonDecision", "Sign in");
        look.symbol = QStringLiteral("person.crop.circle");
    } else if (isLocked(inputs)) {
        look.title = QCoreApplication::translate("InstallButtonDecision", "Join");
        look.symbol = QStringLiteral("lock.fill");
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
    look.disabled = inputs.busy || comingSoon;
    look.comingSoon = comingSoon;
    return look;
}

Click click(const Inputs& inputs) {
    if (inputs.installed && !inputs.needsUpdate)
        return Click::open;
    if (isComingSoon(inputs))
        return Click::comingSoon;
    if (isUndecided(inputs))
        return Click::nothing;
    if (!isSignedIn(inputs))
        return Click::signInHint;
    if (isLocked(inputs))
        return Click::join;
    if (inputs.item && !inputs.item->unlocked)
        return Click::membershipRequired;
    return Click::install;
}

QString signInHint(bool needsUpdate) {
    return needsUpdate ? QCoreApplication::translate("InstallButtonDecision",
                                                     "Finish sign-in in the browser, then click Update")
                       : QCoreApplication::translate("InstallButtonDecision",
                                                     "Finish sign-in in the browser, then click Install");
}

QString comingSoonStatus() {
    return QCoreApplication::translate("InstallButtonDecision", "Coming soon — not available to download yet");
}

QString membershipRequired() {
    return QCoreApplication::translate("InstallButtonDecision", "Purchase a subscription to download apps.");
}

QString installedStatus(bool wasUpdate) {
    return wasUpdate ? QCoreApplication::translate("InstallButtonDecision", "Updated")
                     : QCoreApplication::translate("InstallButtonDecision", "Ready — click Open");
}

QString failureToast(const QString& appName, bool wasUpdate, const QString& reason) {
    QString text = (wasUpdate ? QCoreApplication::translate("InstallButtonDecision", "Couldn’t update %1: %2")
                              : QCoreApplication::translate("InstallButtonDecision", "Couldn’t install %1: %2"))
                       .arg(appName, reason.trimmed());
    if (!text.endsWith(u'.') && !text.endsWith(u'…') && !text.endsWith(u'!') && !text.endsWith(u'?'))
        text += u'.';
    return text;
}

QString failureSentence(const AppInstallJob::Failure& failure, const QString& appName, bool wasUpdate) {
    if (const auto* install = std::get_if<AppInstallError>(&failure)) {
        if (install->kind() == AppInstallError::Kind::noEntitlement)
            return membershipRequired();
        return InstallFailureText::sentence(appName, wasUpdate, *install);
    }
    // The service's refusals (coming soon, sign in again) are whole sentences already.
    const auto* oauth = std::get<AuthError>(failure).as<OAuthClientError>();
    if (oauth && AppInstaller::serviceRefusal(*oauth))
        return failureOutcome(failure).status;
    return failureToast(appName, wasUpdate, failureOutcome(failure).reason);
}

QString failureDetail(const AppInstallJob::Failure& failure) {
    const auto* install = std::get_if<AppInstallError>(&failure);
    // Only what the member's sentence leaves out.
    if (!install || InstallFailureText::reason(*install).isEmpty())
        return {};
    return InstallFailureText::detail(*install);
}

QString openedStatus() {
    return QCoreApplication::translate("InstallButtonDecision", "Opened");
}

QString cancelledStatus() {
    return QCoreApplication::translate("InstallButtonDecision", "Installation cancelled");
}

QString mapOAuthStatus(const OAuthClientError& error) {
    const std::optional<AppInstallError> refusal =
        AppInstaller::serviceRefusal(error, AppInstaller::RefusalWords::messageOnly);
    if (!refusal)
        return error.description();
    return refusal->kind() == AppInstallError::Kind::noEntitlement ? membershipRequired() : refusal->message();
}

FailureOutcome failureOutcome(const AppInstallJob::Failure& failure) {
    if (const auto* install = std::get_if<AppInstallError>(&failure)) {
        if (install->kind() == AppInstallError::Kind::noEntitlement)
            return {true, membershipRequired(), membershipRequired()};
        const bool detailed = install->kind() == AppInstallError::Kind::installFailed && install->payload();
        return {false, install->message(), detailed ? *install->payload() : install->message()};
    }
    const auto& auth = std::get<AuthError>(failure);
    if (const auto* oauth = auth.as<OAuthClientError>()) {
        const std::optional<AppInstallError> refusal = AppInstaller::serviceRefusal(*oauth);
        if (refusal && refusal->kind() == AppInstallError::Kind::noEntitlement)
            return {true, membershipRequired(), membershipRequired()};
        const QString status = mapOAuthStatus(*oauth);
        return {false, status, status};
    }
    return {false, auth.description(), auth.description()};
}

bool failureNeedsAttention(const AppInstallJob::Failure& failure) {
    if (const auto* install = std::get_if<AppInstallError>(&failure)) {
        using Kind = AppInstallError::Kind;
        const Kind kind = install->kind();
        return kind == Kind::comingSoon || kind == Kind::installFailed || kind == Kind::notSignedIn ||
               kind == Kind::unauthorized || kind == Kind::noEntitlement;
    }
    const auto* oauth = std::get<AuthError>(failure).as<OAuthClientError>();
    if (!oauth)
        return false;
    if (oauth->code == OAuthClientError::Code::httpStatus)
        return oauth->status == 401 || oauth->status == 403 || oauth->status == 409;
    return oauth->code == OAuthClientError::Code::couldNotOpenBrowser ||
           oauth->code == OAuthClientError::Code::noPendingSignIn;
}
} // namespace InstallButtonDecision
