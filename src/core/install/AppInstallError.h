#pragma once

#include <QString>

#include <optional>

// The installer's errors; message() is the text the user sees.
class AppInstallError {
public:
    enum class Kind {
        comingSoon,    // optional message from the service
        installFailed, // detail
        launchFailed,  // detail
        notSignedIn,
        unauthorized,
        noEntitlement,
        missingDownloadURL,
        invalidArchive,
        cancelled,      // the user stopped the installation
        notEnoughSpace, // the whole message; none while the app is not known yet
        busy,           // the whole message: another process installs the app
        otherPublisher, // the whole message: signed by another key than the installed copy
        otherApp,       // the whole message: the bundle name is an installed app's of another slug
    };

    static AppInstallError comingSoon(std::optional<QString> serviceMessage = std::nullopt);
    static AppInstallError installFailed(const QString& detail);
    static AppInstallError launchFailed(const QString& detail);
    static AppInstallError of(Kind kind);
    // Before the work: "Not enough disk space to install <Name>: about <X> needed, <Y> free."
    static AppInstallError notEnoughSpace(const QString& appName, qint64 neededBytes, qint64 freeBytes);
    // When a disk filled up during the work: "Not enough disk space to install <Name>." The steps
    // that do not know the app give of(notEnoughSpace); forApp() names it.
    static AppInstallError notEnoughSpace(const QString& appName);
    AppInstallError forApp(const QString& appName) const;
    // "<Name> is being installed by another Quorvane window or command."
    static AppInstallError busy(const QString& appName);
    // "<Name> was signed by a different publisher than the installed copy."
    static AppInstallError otherPublisher(const QString& appName);
    // "<Name> belongs to another installed app."
    static AppInstallError otherApp(const QString& appName);

    Kind kind() const { return m_kind; }
    // The payload: the detail, or the service's message of comingSoon.
    const std::optional<QString>& payload() const { return m_payload; }
    QString message() const;
    // The status an installation that ended with this error leaves in the window: "Installation
    // cancelled" for a cancellation (cleared after statusSeconds, like "Opened"), else message().
    QString statusText() const;
    static constexpr int statusSeconds = 3;

    friend bool operator==(const AppInstallError&, const AppInstallError&) = default;

private:
    AppInstallError(Kind kind, std::optional<QString> payload)
        : m_kind(kind)
        , m_payload(std::move(payload)) {}

    Kind m_kind;
    std::optional<QString> m_payload;
};
