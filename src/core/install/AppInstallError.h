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
        cancelled, // the user stopped the installation
    };

    static AppInstallError comingSoon(std::optional<QString> serviceMessage = std::nullopt);
    static AppInstallError installFailed(const QString& detail);
    static AppInstallError launchFailed(const QString& detail);
    static AppInstallError of(Kind kind);

    Kind kind() const { return m_kind; }
    // The payload: the detail, or the service's message of comingSoon.
    const std::optional<QString>& payload() const { return m_payload; }
    QString message() const;

    friend bool operator==(const AppInstallError&, const AppInstallError&) = default;

private:
    AppInstallError(Kind kind, std::optional<QString> payload)
        : m_kind(kind)
        , m_payload(std::move(payload)) {}

    Kind m_kind;
    std::optional<QString> m_payload;
};
