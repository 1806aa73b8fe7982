/*
 * Builds installer errors as a kind plus an optional text, and turns them into the sentences the
 * user reads. For some kinds the payload is a detail put behind a fixed prefix, for others it is
 * the whole message, so message() must treat each kind the way its factory filled it. The
 * remaining kinds ignore the payload. A disk error raised before the app's name is known gets that
 * name later through forApp().
 */
#include "AppInstallError.h"

#include "ByteSizeText.h"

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

AppInstallError AppInstallError::notEnoughSpace(const QString& appName, qint64 neededBytes, qint64 freeBytes) {
    return {Kind::notEnoughSpace,
            QStringLiteral("Not enough disk space to install %1: about %2 needed, %3 free.")
                .arg(appName, ByteSizeText::format(neededBytes), ByteSizeText::format(freeBytes))};
}

AppInstallError AppInstallError::notEnoughSpace(const QString& appName) {
    return {Kind::notEnoughSpace, QStringLiteral("Not enough disk space to install %1.").arg(appName)};
}

AppInstallError AppInstallError::busy(const QString& appName) {
    return {Kind::busy, QStringLiteral("%1 is being installed by another Quorvane window or command.").arg(appName)};
}

AppInstallError AppInstallError::forApp(const QString& appName) const {
    // A missing payload marks the nameless form: for the name Foo, of(notEnoughSpace) becomes "Not
    // enough disk space to install Foo.", while an error that already carries byte counts keeps
    // them.
    if (m_kind == Kind::notEnoughSpace && !m_payload)
        return notEnoughSpace(appName);
    return *this;
}

QString AppInstallError::statusText() const {
    return m_kind == Kind::cancelled ? QStringLiteral("Installation cancelled") : message();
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
    case Kind::notEnoughSpace:
        return m_payload.value_or(QStringLiteral("Not enough disk space."));
    case Kind::busy:
        // The text comes from busy(); of(Kind::busy) has no payload and gives an empty string.
        return m_payload.value_or(QString());
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return {};
}
