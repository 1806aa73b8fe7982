#pragma once

#include "AppInstallError.h"
#include "AppInstallProgress.h"
#include "InstallContext.h"
#include "Result.h"

#include "auth/AuthError.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

#include <optional>

class AppInstallCancellation;
class AppLauncher;
class OAuthClient;
class QNetworkAccessManager;

// Installing an app end to end, and opening an installed one.
namespace AppInstaller {
// Installs the app `slug` end to end into `context`'s install folder: asks the service for its
// download information with `accessToken`, then installArchive() with the service's name for the
// app, or `appName` when it gives none. Reports "Checking entitlement…" first. Returns the installed
// bundle's path. `cancellation`, when given, must outlive the installation.
QCoro::Task<Result<QString, AppInstallError>> install(QString slug, QString appName, QString accessToken,
                                                      OAuthClient& client, InstallContext context,
                                                      AppInstallProgressHandler progress,
                                                      AppInstallCancellation* cancellation = nullptr);

// From the archive's address to the installed bundle: download with progress, unpack, find the
// bundle (`preferredName` first), check its signature, put it into `context`'s install folder, clear
// its download origin. Reports from "Downloading…" on. Every exit removes the working folder. Returns
// the installed bundle's path. A bundle older than the installed copy is invalidArchive, unless its
// version is `offeredVersion` (the version the shelf offers). The archive comes through `network`.
QCoro::Task<Result<QString, AppInstallError>> installArchive(QString slug, QString preferredName, QUrl downloadURL,
                                                             InstallContext context, AppInstallProgressHandler progress,
                                                             QNetworkAccessManager& network,
                                                             AppInstallCancellation* cancellation = nullptr,
                                                             std::optional<QString> offeredVersion = std::nullopt);

// The installer's error for a failed download-information request.
AppInstallError mapOAuthError(const AuthError& error);
// Where a 409 answer's words are read: the service API words its refusals in "message" or else
// "error"; the window reads a token request's in "message" alone.
enum class RefusalWords { messageOrError, messageOnly };
// The service's refusals among the failures of a token or download-information request: 401
// (the sign-in has ended), 403 (no entitlement) and 409 (coming soon, in the answer's `words` when
// it gave any). Nothing for any other failure.
std::optional<AppInstallError> serviceRefusal(const OAuthClientError& error,
                                              RefusalWords words = RefusalWords::messageOrError);

// Starts the installed "<appName>.app": the program its Info.plist names in Contents/MacOS,
// detached. Returns the bundle's path.
Result<QString, AppInstallError> openInstalled(const QString& appName);
Result<QString, AppInstallError> openInstalled(const QString& appName, AppLauncher& launcher);
} // namespace AppInstaller
