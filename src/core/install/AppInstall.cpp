#include "AppInstall.h"

#include "AppInstaller.h"
#include "ArchiveExtractor.h"
#include "BundleSignature.h"
#include "InstallSteps.h"

#include "auth/OAuthClient.h"

#include <QCoro/QCoroFuture>
#include <QDir>
#include <QtConcurrent/QtConcurrentRun>

#include <sys/stat.h>

namespace {
const QString downloadingPhase = QStringLiteral("Downloading…");

struct UnpackedBundle {
    QString path;
};

// Unpacking, finding and checking the bundle: blocking work for the thread pool.
Result<UnpackedBundle, AppInstallError> unpackAndCheck(const QString& archive, const QString& extracted,
                                                       const QString& preferredName) {
    if (!QDir().mkpath(extracted))
        return AppInstallError::installFailed(QStringLiteral("Could not create ") + extracted + u'.');
    auto hashes = ArchiveExtractor::extract(archive, extracted);
    if (!hashes)
        return hashes.error();
    const std::optional<QString> bundle = AppInstaller::findAppBundle(extracted, preferredName);
    if (!bundle)
        return AppInstallError::of(AppInstallError::Kind::invalidArchive);

    // The hashes were taken relative to the extraction folder; the signature lists them relative
    // to the bundle.
    const QString prefix = QDir(extracted).relativeFilePath(*bundle) + u'/';
    ArchiveExtractor::FileHashes bundleHashes;
    for (auto it = hashes->cbegin(); it != hashes->cend(); ++it) {
        if (it.key().startsWith(prefix))
            bundleHashes.insert(it.key().mid(prefix.size()), it.value());
    }
    if (!BundleSignature::verify(*bundle, BundleSignature::trustedKeys(), bundleHashes))
        return AppInstallError::of(AppInstallError::Kind::invalidArchive);
    return UnpackedBundle{*bundle};
}

Result<QString, AppInstallError> installIntoRoot(const QString& bundle, const QString& root) {
    return AppInstaller::installBundle(bundle, root);
}

void removeFolder(const QString& path) {
    QDir(path).removeRecursively();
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
                                                              QNetworkAccessManager* network) {
    progress({downloadingPhase, std::nullopt});
    const QString archive = QDir(workingDirectory).filePath(AppInstaller::safeFileName(slug) + QStringLiteral(".zip"));
    // Handlers and futures are named locals: temporaries inside a co_await expression are not safe
    // with every compiler.
    const AppInstaller::DownloadProgressHandler onDownloadProgress = [progress](std::optional<double> fraction) {
        progress({downloadingPhase, fraction});
    };
    const auto downloaded = co_await AppInstaller::downloadFile(downloadURL, archive, onDownloadProgress, network);
    if (!downloaded)
        co_return downloaded.error();

    progress({QStringLiteral("Unpacking…"), std::nullopt});
    const QString extracted = QDir(workingDirectory).filePath(QStringLiteral("extracted"));
    QFuture<Result<UnpackedBundle, AppInstallError>> unpacking =
        QtConcurrent::run(unpackAndCheck, archive, extracted, preferredName);
    const Result<UnpackedBundle, AppInstallError> unpacked = co_await unpacking;
    if (!unpacked)
        co_return unpacked.error();

    progress({QStringLiteral("Installing…"), 0.95});
    QFuture<Result<QString, AppInstallError>> installing =
        QtConcurrent::run(installIntoRoot, unpacked.value().path, AppInstaller::installRoot());
    const Result<QString, AppInstallError> installed = co_await installing;
    if (!installed)
        co_return installed.error();

    progress({QStringLiteral("Finishing…"), 1.0});
    QFuture<void> finishing = QtConcurrent::run(AppInstaller::stripDownloadOrigin, installed.value());
    co_await finishing;
    co_return installed.value();
}
} // namespace

QCoro::Task<Result<QString, AppInstallError>> AppInstaller::installArchive(QString slug, QString preferredName,
                                                                           QUrl downloadURL,
                                                                           AppInstallProgressHandler progress,
                                                                           QNetworkAccessManager* network) {
    if (!progress)
        progress = [](const AppInstallProgress&) {};
    const auto workingDirectory = createWorkingDirectory(workingDirectoryPath(slug));
    if (!workingDirectory)
        co_return workingDirectory.error();
    auto result =
        co_await runInstallation(slug, preferredName, downloadURL, workingDirectory.value(), progress, network);
    QFuture<void> cleaning = QtConcurrent::run(removeFolder, workingDirectory.value());
    co_await cleaning;
    co_return result;
}

QCoro::Task<Result<QString, AppInstallError>> AppInstaller::install(QString slug, QString appName, QString accessToken,
                                                                    OAuthClient& client,
                                                                    AppInstallProgressHandler progress) {
    if (!progress)
        progress = [](const AppInstallProgress&) {};
    progress({QStringLiteral("Checking entitlement…"), std::nullopt});
    const auto response = co_await client.fetchDownload(slug, accessToken);
    if (!response)
        co_return mapOAuthError(response.error());
    const std::optional<QUrl> downloadURL = archiveURL(response->downloadUrl);
    if (!downloadURL)
        co_return AppInstallError::of(AppInstallError::Kind::missingDownloadURL);
    const QString preferredName = response->name.isEmpty() ? appName : response->name;
    // Not "co_return co_await": this compiler destroys the call's argument copies twice there.
    const QUrl address = *downloadURL;
    auto installed = co_await installArchive(slug, preferredName, address, progress);
    co_return installed;
}
