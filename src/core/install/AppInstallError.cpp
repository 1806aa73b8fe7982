/*
 * Builds the installer's errors as a kind plus an optional text, and turns them into what the user
 * reads. For a failed install or launch the text is a bare detail that message() puts into a
 * sentence; errors that name an app carry the whole sentence, translated when they are created.
 * Equality compares the text too, so two errors of one kind with different texts are not equal.
 */
#include "AppInstallError.h"

#include "LocaleText.h"

#include <QCoreApplication>

AppInstallError AppInstallError::comingSoon(std::optional<QString> serviceMessage) {
    return {Kind::comingSoon, std::move(serviceMessage)};
}

AppInstallError AppInstallError::installFailed(const QString& detail) {
    return {Kind::installFailed, detail};
}

AppInstallError AppInstallError::launchFailed(const QString& detail) {
    return {Kind::launchFailed, detail};
}

// Leaves the payload unset. busy, otherPublisher and otherApp have no fallback text in message(),
// so one built here would show an empty string; use their own factories.
AppInstallError AppInstallError::of(Kind kind) {
    return {kind, std::nullopt};
}

AppInstallError AppInstallError::notEnoughSpace(const QString& appName, qint64 neededBytes, qint64 freeBytes) {
    // One arg() call substitutes all three values in a single pass, so an app name containing "%2"
    // stays as it is instead of taking in the needed size.
    return {
        Kind::notEnoughSpace,
        QCoreApplication::translate("AppInstallError", "Not enough disk space to install %1: about %2 needed, %3 free.")
            .arg(appName, LocaleText::size(neededBytes), LocaleText::size(freeBytes))};
}

AppInstallError AppInstallError::notEnoughSpace(const QString& appName) {
    return {Kind::notEnoughSpace,
            QCoreApplication::translate("AppInstallError", "Not enough disk space to install %1.").arg(appName)};
}

AppInstallError AppInstallError::busy(const QString& appName) {
    return {Kind::busy, QCoreApplication::translate("AppInstallError",
                                                    "%1 is being installed by another Quorvane window or command.")
                            .arg(appName)};
}

AppInstallError AppInstallError::otherPublisher(const QString& appName) {
    return {Kind::otherPublisher,
            QCoreApplication::translate("AppInstallError",
                                        "%1 was signed by a different publisher than the installed copy.")
                .arg(appName)};
}

AppInstallError AppInstallError::otherApp(const QString& appName) {
    return {Kind::otherApp,
            QCoreApplication::translate("AppInstallError", "%1 belongs to another installed app.").arg(appName)};
}

// Changes only a notEnoughSpace without a payload: a message that already gives sizes is kept, and
// a second call has no effect. Other kinds come back unchanged, so it can be applied to whatever
// error a step returned.
AppInstallError AppInstallError::forApp(const QString& appName) const {
    if (m_kind == Kind::notEnoughSpace && !m_payload)
        return notEnoughSpace(appName);
    return *this;
}

QString AppInstallError::statusText() const {
    return m_kind == Kind::cancelled ? QCoreApplication::translate("AppInstallError", "Installation cancelled")
                                     : message();
}

QString AppInstallError::message() const {
    switch (m_kind) {
    case Kind::comingSoon:
        // value_or() looks at presence, not content: a service message that is set but empty is
        // shown empty, not replaced by this text.
        return m_payload.value_or(QCoreApplication::translate("AppInstallError", "This app is coming soon."));
    case Kind::installFailed:
        return QCoreApplication::translate("AppInstallError", "Install failed: %1").arg(m_payload.value_or(QString()));
    case Kind::launchFailed:
        return QCoreApplication::translate("AppInstallError", "Could not open: %1").arg(m_payload.value_or(QString()));
    case Kind::notSignedIn:
        return QCoreApplication::translate("AppInstallError", "Sign in to install apps.");
    case Kind::unauthorized:
        return QCoreApplication::translate("AppInstallError", "Session expired. Sign in again.");
    case Kind::noEntitlement:
        return QCoreApplication::translate("AppInstallError", "No entitlement for this app. Membership required.");
    case Kind::missingDownloadURL:
        return QCoreApplication::translate("AppInstallError", "Download URL missing from server response.");
    case Kind::invalidArchive:
        return QCoreApplication::translate("AppInstallError", "Downloaded archive did not contain a valid .app.");
    case Kind::cancelled:
        return QCoreApplication::translate("AppInstallError", "Install cancelled.");
    case Kind::notEnoughSpace:
        return m_payload.value_or(QCoreApplication::translate("AppInstallError", "Not enough disk space."));
    case Kind::busy:
    case Kind::otherPublisher:
    case Kind::otherApp:
        return m_payload.value_or(QString());
    }
    // Reached only if m_kind holds none of the listed values; without a default case the compiler
    // can warn when a new Kind has no text here.
    return {};
}
