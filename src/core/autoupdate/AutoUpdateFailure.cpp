/*
 * Picks the sentence shown for an app that an update run did not install. A failure is either an
 * install error or an account error, and an account error that is really the service refusing the
 * app is worded as an install error.
 */
#include "AutoUpdateFailure.h"

#include "auth/AuthSession.h"
#include "install/AppInstall.h"

#include <QCoreApplication>

namespace {
QString membershipRequired() {
    return QCoreApplication::translate("AutoUpdateFailure", "Purchase a subscription to download apps.");
}

// A missing entitlement gets this module's own subscription sentence; other kinds keep the message
// the error carries.
QString installSentence(const AppInstallError& error) {
    return error.kind() == AppInstallError::Kind::noEntitlement ? membershipRequired() : error.message();
}
} // namespace

QString AutoUpdateFailure::sentence(const std::optional<AppInstallJob::Failure>& failure) {
    if (!failure)
        return AppInstallError::of(AppInstallError::Kind::cancelled).message();
    if (const auto* install = std::get_if<AppInstallError>(&*failure))
        return installSentence(*install);
    // std::get throws if the failure holds another alternative, so a new one needs its own branch
    // above.
    const auto& auth = std::get<AuthError>(*failure);
    if (const auto* oauth = auth.as<OAuthClientError>()) {
        if (const std::optional<AppInstallError> refusal = AppInstaller::serviceRefusal(*oauth))
            return installSentence(*refusal);
    }
    return AuthSession::userFacingMessage(auth);
}

QString AutoUpdateFailure::notAllowedMessage(bool comingSoon) {
    return comingSoon ? QCoreApplication::translate("AutoUpdateFailure", "coming soon, not available to download yet")
                      : QCoreApplication::translate("AutoUpdateFailure", "needs a membership to download");
}
