#include "AppInstall.h"

#include "AppInstaller.h"
#include "ArchiveExtractor.h"
#include "BundleSignature.h"
#include "InstallSteps.h"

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
    const auto downloaded = co_await AppInstaller::downloadFile(
        downloadURL, archive,
        [progress](std::optional<double> fraction) {
            progress({downloadingPhase, fraction});
        },
        network);
    if (!downloaded)
        co_return downloaded.error();

    progress({QStringLiteral("Unpacking…"), std::nullopt});
    const QString extracted = QDir(workingDirectory).filePath(QStringLiteral("extracted"));
    const auto unpacked = co_await QtConcurrent::run(unpackAndCheck, archive, extracted, preferredName);
    if (!unpacked)
        co_return unpacked.error();

    progress({QStringLiteral("Installing…"), 0.95});
    const auto installed = co_await QtConcurrent::run(
        [](const QString& bundle, const QString& root) { return AppInstaller::installBundle(bundle, root); },
        unpacked->path, AppInstaller::installRoot());
    if (!installed)
        co_return installed.error();

    progress({QStringLiteral("Finishing…"), 1.0});
    co_await QtConcurrent::run(AppInstaller::stripDownloadOrigin, installed.value());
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
    co_await QtConcurrent::run([](const QString& path) { QDir(path).removeRecursively(); }, workingDirectory.value());
    co_return result;
}
