#include "AppInstall.h"
#include "InstallSteps.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>

std::optional<QString> AppInstaller::parseAPIMessage(const QByteArray& text) {
    const QJsonDocument document = QJsonDocument::fromJson(text);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    for (const QString& key : {QStringLiteral("message"), QStringLiteral("error")}) {
        if (const QJsonValue value = object.value(key); value.isString())
            return value.toString();
    }
    return std::nullopt;
}

std::optional<AppInstallError> AppInstaller::serviceRefusal(const OAuthClientError& error) {
    if (error.code != OAuthClientError::Code::httpStatus)
        return std::nullopt;
    switch (error.status) {
    case 401:
        return AppInstallError::of(AppInstallError::Kind::unauthorized);
    case 403:
        return AppInstallError::of(AppInstallError::Kind::noEntitlement);
    case 409:
        return AppInstallError::comingSoon(parseAPIMessage(error.body.toUtf8()));
    default:
        return std::nullopt;
    }
}

AppInstallError AppInstaller::mapOAuthError(const AuthError& error) {
    const auto* oauth = error.as<OAuthClientError>();
    if (!oauth)
        return AppInstallError::installFailed(error.description());
    if (oauth->code == OAuthClientError::Code::missingAccessToken)
        return AppInstallError::of(AppInstallError::Kind::notSignedIn);
    if (auto refusal = serviceRefusal(*oauth))
        return *std::move(refusal);
    return AppInstallError::installFailed(oauth->description());
}

std::optional<QUrl> AppInstaller::archiveURL(const QString& downloadUrl) {
    const QUrl url(downloadUrl, QUrl::StrictMode);
    if (downloadUrl.isEmpty() || !url.isValid() || url.host().isEmpty())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    const bool loopback =
        url.host().compare(u"localhost", Qt::CaseInsensitive) == 0 || QHostAddress(url.host()).isLoopback();
    if (scheme != u"https" && !(scheme == u"http" && loopback))
        return std::nullopt;
    return url;
}
