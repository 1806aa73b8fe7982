/*
 * Translates the service's answers for the installer: message text out of a JSON body, install
 * errors out of HTTP statuses and sign-in failures, and an archive URL out of a string.
 * mapOAuthError() asks serviceRefusal() first and falls back to a general install failure when
 * that has no special meaning for the status.
 */
#include "AppInstall.h"
#include "InstallSteps.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// The first of `keys` that is a text in the JSON object `text`.
std::optional<QString> firstText(const QByteArray& text, std::initializer_list<QString> keys) {
    const QJsonDocument document = QJsonDocument::fromJson(text);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    for (const QString& key : keys) {
        // A key with another type is passed over: {"message": null, "error": "gone"} gives "gone".
        // An empty text still counts as found.
        if (const QJsonValue value = object.value(key); value.isString())
            return value.toString();
    }
    return std::nullopt;
}
} // namespace

std::optional<QString> AppInstaller::parseAPIMessage(const QByteArray& text) {
    return firstText(text, {QStringLiteral("message"), QStringLiteral("error")});
}

std::optional<AppInstallError> AppInstaller::serviceRefusal(const OAuthClientError& error, RefusalWords words) {
    // `status` is looked at only for an error that came from an HTTP answer.
    if (error.code != OAuthClientError::Code::httpStatus)
        return std::nullopt;
    switch (error.status) {
    case 401:
        return AppInstallError::of(AppInstallError::Kind::unauthorized);
    case 403:
        return AppInstallError::of(AppInstallError::Kind::noEntitlement);
    case 409:
        // `words` decides whether an "error" text may stand in for a missing "message".
        return AppInstallError::comingSoon(words == RefusalWords::messageOrError
                                               ? parseAPIMessage(error.body.toUtf8())
                                               : firstText(error.body.toUtf8(), {QStringLiteral("message")}));
    default:
        return std::nullopt;
    }
}

AppInstallError AppInstaller::mapOAuthError(const AuthError& error) {
    const auto* oauth = error.as<OAuthClientError>();
    // No answer at all: the connection's own words stay as the detail.
    if (!oauth)
        return AppInstallError::installFailed(error.description()).because(AppInstallError::Cause::serviceAway);
    if (oauth->code == OAuthClientError::Code::missingAccessToken)
        return AppInstallError::of(AppInstallError::Kind::notSignedIn);
    if (auto refusal = serviceRefusal(*oauth))
        return *std::move(refusal);
    return AppInstallError::installFailed(oauth->description());
}

std::optional<QUrl> AppInstaller::archiveURL(const QString& downloadUrl) {
    const QUrl url(downloadUrl, QUrl::StrictMode);
    // A relative URL parses as valid but has no host, so it is refused here.
    if (downloadUrl.isEmpty() || !url.isValid() || url.host().isEmpty())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    // Plain http passes only to this machine. QHostAddress does not look names up, so apart from
    // "localhost" only a literal loopback address counts.
    const bool loopback =
        url.host().compare(u"localhost", Qt::CaseInsensitive) == 0 || QHostAddress(url.host()).isLoopback();
    if (scheme != u"https" && !(scheme == u"http" && loopback))
        return std::nullopt;
    return url;
}
