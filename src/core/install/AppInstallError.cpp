#include "AppInstallError.h"

AppInstallError AppInstallError::comingSoon(std::optional<QString> serviceMessage) {
    return {Kind::comingSoon, std::move(serviceMessage)};
}

AppInstallError AppInstallError::installFailed(const QString& detail) {
    return {Kind::installFailed, detail};
}

AppInstallError AppInstallError::launchFailed(const QString& detail) {
    return {Kind::launchFailed, detail};
}

AppInstallError AppInstallError::of(Kind kind) {
    return {kind, std::nullopt};
}

QString AppInstallError::message() const {
    switch (m_kind) {
    case Kind::comingSoon:
        return m_payload.value_or(QStringLiteral("This app is coming soon."));
    case Kind::installFailed:
        return QStringLiteral("Install failed: ") + m_payload.value_or(QString());
    case Kind::launchFailed:
        return QStringLiteral("Could not open: ") + m_payload.value_or(QString());
    case Kind::notSignedIn:
        return QStringLiteral("Sign in to install apps.");
    case Kind::unauthorized:
        return QStringLiteral("Session expired. Sign in again.");
    case Kind::noEntitlement:
        return QStringLiteral("No entitlement for this app. Membership required.");
    case Kind::missingDownloadURL:
        return QStringLiteral("Download URL missing from server response.");
    case Kind::invalidArchive:
        return QStringLiteral("Downloaded archive did not contain a valid .app.");
    case Kind::cancelled:
        return QStringLiteral("Install cancelled.");
    }
    return {};
}
