#include "AppInstall.h"

#include "AppInstallCancellation.h"
#include "AppInstaller.h"
#include "ArchiveExtractor.h"
#include "BundleSignature.h"
#include "InstallSpace.h"
#include "InstallSteps.h"
#include "RunLock.h"

#include "auth/OAuthClient.h"

#include <QCoro/QCoroFuture>
#include <QDir>
#include <QtConcurrent/QtConcurrentRun>

#include <sys/stat.h>

#include <memory>

namespace {
const QString downloadingPhase = QStringLiteral("Downloading…");

AppInstallError cancelledError() {
    return AppInstallError::of(AppInstallError::Kind::cancelled);
}

// Unpacking the bundle and checking it: blocking work for the thread pool.
Result<QString, AppInstallError> unpackAndCheck(const QString& archive, const QString& extracted,
                                                const QString& preferredName, const std::atomic<bool>* cancelled) {
    if (!QDir().mkpath(extracted))
        return AppInstallError::installFailed(QStringLiteral("Could not create ") + extracted + u'.');
    const auto bundle = ArchiveExtractor::extractBundle(archive, extracted, preferredName, cancelled);
    if (!bundle)
        return bundle.error();
    if (!BundleSignature::verify(bundle->path, BundleSignature::trustedKeys(), bundle->files))
        return AppInstallError::of(AppInstallError::Kind::invalidArchive);
    return bundle->path;
}

Result<QString, AppInstallError> installIntoRoot(const QString& bundle, const QString& root,
                                                 const std::atomic<bool>* cancelled) {
    AppInstaller::BundleTransfer transfer;
    transfer.cancelled = cancelled;
    return AppInstaller::installBundle(bundle, root, transfer);
}

void removeFolder(const QString& path) {
    AppInstaller::removeTree(path);
}

Result<QString, AppInstallError> createWorkingDirectory(const QString& path) {
    // Private to this user: what is checked here is later installed from here.
    if (!QDir().mkpath(QDir::tempPath()) || ::mkdir(QFile::encodeName(path).constData(), 0700) != 0)
        return AppInstallError::installFailed(QStringLiteral("Could not create ") + path + u'.');
    return path;
}

QCoro::Task<Result<QString, AppInstallError>> runInstallation(QString slug, QString preferredName, QUrl downloadURL,
                                                              QString workingDirectory,
                                                              AppInstallProgressHandler progress,
                                                              QNetworkAccessManager* network,
                                                              AppInstallCancellation* cancellation) {
    progress({downloadingPhase, std::nullopt});
    const QString archive = QDir(workingDirectory).filePath(AppInstaller::safeFileName(slug) + QStringLiteral(".zip"));
    // Handlers and futures are named locals: temporaries inside a co_await expression are not safe
    // with every compiler.
    const AppInstaller::DownloadProgressHandler onDownloadProgress = [progress](std::optional<double> fraction) {
        progress({downloadingPhase, fraction});
    };
    // Checked against the temporary folder of the working folder and the install folder.
    const AppInstaller::DownloadSpaceCheck spaceCheck = [preferredName](qint64 archiveBytes, qint64 writtenBytes) {
        InstallSpace::Need need = InstallSpace::forArchive(archiveBytes);
        need.temporary -= writtenBytes;
        return InstallSpace::check(preferredName, need, QDir::tempPath(), AppInstaller::installRoot());
    };
    const auto downloaded = co_await AppInstaller::downloadFile(downloadURL, archive, onDownloadProgress, network,
                                                                cancellation, spaceCheck);
    if (!downloaded)
        co_return downloaded.error();
    if (cancellation->isCancelled())
        co_return cancelledError();

    progress({QStringLiteral("Unpacking…"), std::nullopt});
    const QString extracted = QDir(workingDirectory).filePath(QStringLiteral("extracted"));
    QFuture<Result<QString, AppInstallError>> unpacking =
        QtConcurrent::run(unpackAndCheck, archive, extracted, preferredName, cancellation->flag());
    const Result<QString, AppInstallError> unpacked = co_await unpacking;
    if (!unpacked)
        co_return unpacked.error();
    if (cancellation->isCancelled())
        co_return cancelledError();

    progress({QStringLiteral("Installing…"), 0.95});
    QFuture<Result<QString, AppInstallError>> installing =
        QtConcurrent::run(installIntoRoot, unpacked.value(), AppInstaller::installRoot(), cancellation->flag());
    const Result<QString, AppInstallError> installed = co_await installing;
    if (!installed)
        co_return installed.error();

    progress({QStringLiteral("Finishing…"), 1.0});
    QFuture<void> finishing = QtConcurrent::run(AppInstaller::stripDownloadOrigin, installed.value());
    co_await finishing;
    co_return installed.value();
}
} // namespace

QCoro::Task<Result<QString, AppInstallError>>
AppInstaller::installArchive(QString slug, QString preferredName, QUrl downloadURL, AppInstallProgressHandler progress,
                             QNetworkAccessManager* network, AppInstallCancellation* cancellation) {
    if (!progress)
        progress = [](const AppInstallProgress&) {};
    // One of its own when the caller gives none, so that quitting can still stop it.
    std::unique_ptr<AppInstallCancellation> ownCancellation;
    if (!cancellation) {
        ownCancellation = std::make_unique<AppInstallCancellation>();
        cancellation = ownCancellation.get();
    }
    if (cancellation->isCancelled())
        co_return cancelledError();
    const auto workingDirectory = createWorkingDirectory(workingDirectoryPath(slug));
    if (!workingDirectory)
        co_return workingDirectory.error();
    // Held until the folder is gone: the sweep of another client leaves it alone meanwhile.
    const std::optional<RunLock> lock = RunLock::acquire(workingDirectory.value() + QStringLiteral("/lock"));
    InstallLeftovers::add(workingDirectory.value());
    InstallLeftovers::addCancellation(cancellation);
    auto result = co_await runInstallation(slug, preferredName, downloadURL, workingDirectory.value(), progress,
                                           network, cancellation);
    if (!result)
        result = result.error().forApp(preferredName);
    QFuture<void> cleaning = QtConcurrent::run(removeFolder, workingDirectory.value());
    co_await cleaning;
    InstallLeftovers::removeCancellation(cancellation);
    InstallLeftovers::remove(workingDirectory.value());
    co_return result;
}

QCoro::Task<Result<QString, AppInstallError>> AppInstaller::install(QString slug, QString appName, QString accessToken,
                                                                    OAuthClient& client,
                                                                    AppInstallProgressHandler progress,
                                                                    AppInstallCancellation* cancellation) {
    if (!progress)
        progress = [](const AppInstallProgress&) {};
    progress({QStringLiteral("Checking entitlement…"), std::nullopt});
    const auto response = co_await client.fetchDownload(slug, accessToken);
    if (cancellation && cancellation->isCancelled())
        co_return cancelledError();
    if (!response)
        co_return mapOAuthError(response.error());
    const std::optional<QUrl> downloadURL = archiveURL(response->downloadUrl);
    if (!downloadURL)
        co_return AppInstallError::of(AppInstallError::Kind::missingDownloadURL);
    const QString preferredName = response->name.isEmpty() ? appName : response->name;
    // Not "co_return co_await": this compiler destroys the call's argument copies twice there.
    const QUrl address = *downloadURL;
    auto installed = co_await installArchive(slug, preferredName, address, progress, nullptr, cancellation);
    co_return installed;
}
