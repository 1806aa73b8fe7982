#include "AppInstall.h"

#include "AppInstallCancellation.h"
#include "AppInstaller.h"
#include "ArchiveExtractor.h"
#include "BundleSignature.h"
#include "DeltaUpdate.h"
#include "InstallSpace.h"
#include "InstallSteps.h"
#include "KeptVersions.h"
#include "PublisherBinding.h"
#include "RunLock.h"

#include "LocaleText.h"
#include "auth/OAuthClient.h"
#include "runtime/RuntimeFolder.h"

#include <QCoreApplication>
#include <QCoro/QCoroFuture>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <sys/stat.h>

#include <memory>

namespace {

AppInstallError cancelledError() {
    return AppInstallError::of(AppInstallError::Kind::cancelled);
}

void removeFolder(const QString& path) {
    AppInstaller::removeTree(path);
}

// The unpacked bundle's checks: its signature over every file, the publisher and the app of the
// installed copy it would replace, and no older version than that copy.
Result<QString, AppInstallError> checkBundle(const ArchiveExtractor::Bundle& bundle, const QString& slug,
                                             const QString& installRoot, const std::optional<QString>& offered) {
    const QList<MinisignPublicKey> keys = BundleSignature::trustedKeys();
    if (!BundleSignature::verify(bundle.path, keys, bundle.files))
        return AppInstallError::of(AppInstallError::Kind::invalidArchive).because(AppInstallError::Cause::signature);
    if (auto refused = PublisherBinding::check(bundle.path, slug, installRoot, keys))
        return *refused;
    const QString installed = QDir(installRoot).filePath(QFileInfo(bundle.path).fileName());
    if (!AppInstaller::keepsOrRaisesVersion(bundle.path, installed, offered))
        return AppInstallError::of(AppInstallError::Kind::invalidArchive).because(AppInstallError::Cause::olderVersion);
    return bundle.path;
}

// Unpacking the bundle and checking it: blocking work for the thread pool.
Result<QString, AppInstallError> unpackAndCheck(const QString& archive, const QString& extracted, const QString& slug,
                                                const QString& preferredName, const QString& installRoot,
                                                const std::optional<QString>& offered,
                                                const std::atomic<bool>* cancelled) {
    if (!QDir().mkpath(extracted))
        return AppInstallError::installFailed(
            QCoreApplication::translate("AppInstaller", "Could not create %1.").arg(extracted));
    const auto bundle = ArchiveExtractor::extractBundle(archive, extracted, preferredName, cancelled);
    if (!bundle)
        return bundle.error();
    return checkBundle(bundle.value(), slug, installRoot, offered);
}

// An update of an installed copy from only the changed members; nothing when that did not work
// out, after one line that says why (the whole archive is then downloaded). The cancelled error
// when the installation was cancelled meanwhile.
QCoro::Task<std::optional<Result<QString, AppInstallError>>>
installChanges(QString slug, QString preferredName, QUrl downloadURL, std::optional<QString> offeredVersion,
               QString installRoot, QString workingDirectory, AppInstallProgressHandler progress,
               QNetworkAccessManager& network, AppInstallCancellation* cancellation) {
    using Outcome = std::optional<Result<QString, AppInstallError>>;
    const DeltaUpdate::ProgressHandler onProgress = [progress](qint64 needed, qint64 total,
                                                               std::optional<double> fraction) {
        progress(AppInstallProgress::changesDownload(needed, total, fraction));
    };
    auto assembled = co_await DeltaUpdate::assemble(downloadURL, preferredName, installRoot, workingDirectory,
                                                    onProgress, network, cancellation);
    if (cancellation->isCancelled())
        co_return Outcome(cancelledError());
    QString reason;
    if (assembled) {
        progress(AppInstallProgress::of(AppInstallStep::unpacking));
        QFuture<Result<QString, AppInstallError>> checking =
            QtConcurrent::run(checkBundle, assembled.value(), slug, installRoot, offeredVersion);
        const Result<QString, AppInstallError> checked = co_await checking;
        if (cancellation->isCancelled())
            co_return Outcome(cancelledError());
        // Only a signature that fails says the assembly went wrong; a refusal for the version or the
        // publisher would be the whole archive's too.
        if (checked || checked.error().cause() != AppInstallError::Cause::signature)
            co_return Outcome(checked);
        reason = QStringLiteral("the assembled bundle does not verify");
    } else {
        reason = assembled.error().reason;
    }
    DeltaUpdate::logFallback(preferredName, reason);
    QFuture<void> cleaning =
        QtConcurrent::run(removeFolder, QDir(workingDirectory).filePath(QStringLiteral("extracted")));
    co_await cleaning;
    co_return std::nullopt;
}

Result<QString, AppInstallError> installIntoRoot(const QString& bundle, const QString& root,
                                                 const std::optional<QString>& offered,
                                                 const std::atomic<bool>* cancelled) {
    AppInstaller::BundleTransfer transfer;
    transfer.cancelled = cancelled;
    transfer.refuseOlder = true;
    transfer.offeredVersion = offered;
    // The copy it replaces stays, for the member to go back to.
    return KeptVersions::installKeeping(bundle, root, transfer);
}

// A new working folder at `path`, private to this user (what is checked there is later installed
// from there), with its lock taken before the folder exists: the sweep of another client leaves it
// alone until the lock is gone.
std::optional<RunLock> createWorkingDirectory(const QString& slug, QString& path) {
    path = QDir::tempPath();
    if (!QDir().mkpath(path))
        return std::nullopt;
    QString lockPath;
    std::optional<RunLock> lock = RunLock::acquireNew(
        [&] {
            path = AppInstaller::workingDirectoryPath(slug);
            return AppInstaller::workingLockPath(path);
        },
        lockPath);
    if (lock && ::mkdir(QFile::encodeName(path).constData(), 0700) != 0) {
        QFile::remove(lockPath);
        return std::nullopt;
    }
    return lock;
}

// One installation of an app into one install folder at a time, across the user's processes:
// the lock is held from before the download until the bundle is in place. Without a private
// runtime folder there is no lock to share, and the swap's version check alone keeps a newer copy.
Result<std::optional<RunLock>, AppInstallError> lockApp(const QString& slug, const QString& appName,
                                                        const QString& installRoot) {
    const QByteArray root =
        QCryptographicHash::hash(QFile::encodeName(installRoot), QCryptographicHash::Sha256).toHex().left(16);
    const std::optional<QString> path = RuntimeFolder::filePath(
        QStringLiteral("quorvane-install-%1-%2.lock").arg(QLatin1String(root), AppInstaller::safeFileName(slug)));
    if (!path)
        return std::optional<RunLock>();
    std::optional<RunLock> lock = RunLock::acquire(*path);
    if (!lock) {
        if (QFileInfo::exists(*path))
            return AppInstallError::busy(appName);
        return AppInstallError::installFailed(
            QCoreApplication::translate("AppInstaller", "Could not create %1.").arg(*path));
    }
    return lock;
}

QCoro::Task<Result<QString, AppInstallError>> installUnpacked(QString slug, QString bundle,
                                                              std::optional<QString> offeredVersion,
                                                              QString installRoot, AppInstallProgressHandler progress,
                                                              AppInstallCancellation* cancellation);

QCoro::Task<Result<QString, AppInstallError>>
runInstallation(QString slug, QString preferredName, QUrl downloadURL, std::optional<QString> offeredVersion,
                InstallContext context, QString workingDirectory, AppInstallProgressHandler progress,
                QNetworkAccessManager& network, AppInstallCancellation* cancellation) {
    const QString root = context.installRoot;
    progress(AppInstallProgress::of(AppInstallStep::downloading));
    if (DeltaUpdate::applies(root, preferredName)) {
        auto changes = co_await installChanges(slug, preferredName, downloadURL, offeredVersion, root, workingDirectory,
                                               progress, network, cancellation);
        if (changes && !*changes)
            co_return changes->error();
        if (changes) {
            auto installed =
                co_await installUnpacked(slug, changes->value(), offeredVersion, root, progress, cancellation);
            co_return installed;
        }
        progress(AppInstallProgress::of(AppInstallStep::downloading));
    }
    const QString archive = QDir(workingDirectory).filePath(AppInstaller::safeFileName(slug) + QStringLiteral(".zip"));
    // Handlers and futures are named locals: temporaries inside a co_await expression are not safe
    // with every compiler.
    const AppInstaller::DownloadProgressHandler onDownloadProgress = [progress](std::optional<double> fraction) {
        progress(AppInstallProgress::of(AppInstallStep::downloading, fraction));
    };
    // Checked against the temporary folder of the working folder and the install folder; kept
    // earlier versions make room first, and the member is told.
    const AppInstaller::DownloadSpaceCheck spaceCheck = [preferredName, progress, root, &disks = context.disks](
                                                            qint64 archiveBytes, qint64 writtenBytes) {
        InstallSpace::Need need = InstallSpace::forArchive(archiveBytes);
        need.temporary -= writtenBytes;
        QList<KeptVersions::Kept> removed;
        auto error = KeptVersions::makeRoom(
            [&](const InstallSpace::Freed& freed) {
                return InstallSpace::check(disks, preferredName, need, QDir::tempPath(), root, freed);
            },
            removed);
        if (!removed.isEmpty())
            progress(AppInstallProgress::withNotice(AppInstallStep::downloading, KeptVersions::removedNotice(removed)));
        return error;
    };
    const auto downloaded = co_await AppInstaller::downloadFile(
        downloadURL, archive, onDownloadProgress, network, context.clock, context.pauses, cancellation, spaceCheck);
    if (!downloaded)
        co_return downloaded.error();
    if (cancellation->isCancelled())
        co_return cancelledError();

    progress(AppInstallProgress::of(AppInstallStep::unpacking));
    const QString extracted = QDir(workingDirectory).filePath(QStringLiteral("extracted"));
    QFuture<Result<QString, AppInstallError>> unpacking = QtConcurrent::run(
        unpackAndCheck, archive, extracted, slug, preferredName, root, offeredVersion, cancellation->flag());
    const Result<QString, AppInstallError> unpacked = co_await unpacking;
    // Gone before the bundle is flushed to disk, which would otherwise write the archive too.
    QFile::remove(archive);
    if (!unpacked)
        co_return unpacked.error();
    if (cancellation->isCancelled())
        co_return cancelledError();

    auto installed = co_await installUnpacked(slug, unpacked.value(), offeredVersion, root, progress, cancellation);
    co_return installed;
}

// From the checked bundle in the working folder to the installed one.
QCoro::Task<Result<QString, AppInstallError>> installUnpacked(QString slug, QString bundle,
                                                              std::optional<QString> offeredVersion,
                                                              QString installRoot, AppInstallProgressHandler progress,
                                                              AppInstallCancellation* cancellation) {
    progress(AppInstallProgress::of(AppInstallStep::installing, 0.95));
    QFuture<Result<QString, AppInstallError>> installing =
        QtConcurrent::run(installIntoRoot, bundle, installRoot, offeredVersion, cancellation->flag());
    const Result<QString, AppInstallError> installed = co_await installing;
    if (!installed)
        co_return installed.error();
    PublisherBinding::record(QFileInfo(installed.value()).fileName(), slug, installRoot);

    progress(AppInstallProgress::of(AppInstallStep::finishing, 1.0));
    QFuture<void> finishing = QtConcurrent::run(AppInstaller::stripDownloadOrigin, installed.value());
    co_await finishing;
    co_return installed.value();
}
} // namespace

AppInstallProgress AppInstallProgress::changesDownload(qint64 neededBytes, qint64 archiveBytes,
                                                       std::optional<double> fraction) {
    //: The download of an update that fetches only the changed files: the bytes it fetches, then the size of the whole
    //: download.
    const QString needed = QCoreApplication::translate("AppInstaller", "%1 of %2 needed")
                               .arg(LocaleText::size(neededBytes), LocaleText::size(archiveBytes));
    return {phaseText(AppInstallStep::downloading) + QStringLiteral(" · ") + needed, fraction,
            AppInstallStep::downloading};
}

QString AppInstallProgress::phaseText(AppInstallStep step) {
    switch (step) {
    case AppInstallStep::checkingEntitlement:
        return QCoreApplication::translate("AppInstaller", "Checking entitlement…");
    case AppInstallStep::downloading:
        return QCoreApplication::translate("AppInstaller", "Downloading…");
    case AppInstallStep::unpacking:
        return QCoreApplication::translate("AppInstaller", "Unpacking…");
    case AppInstallStep::installing:
        return QCoreApplication::translate("AppInstaller", "Installing…");
    case AppInstallStep::finishing:
        return QCoreApplication::translate("AppInstaller", "Finishing…");
    }
    return {};
}

QCoro::Task<Result<QString, AppInstallError>>
AppInstaller::installArchive(QString slug, QString preferredName, QUrl downloadURL, InstallContext context,
                             AppInstallProgressHandler progress, QNetworkAccessManager& network,
                             AppInstallCancellation* cancellation, std::optional<QString> offeredVersion) {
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
    // Held until the installation has ended.
    const auto appLock = lockApp(slug, preferredName, context.installRoot);
    if (!appLock)
        co_return appLock.error();
    QString workingDirectory;
    // Held until the folder is gone.
    const std::optional<RunLock> lock = createWorkingDirectory(slug, workingDirectory);
    if (!lock)
        co_return AppInstallError::installFailed(
            QCoreApplication::translate("AppInstaller", "Could not create %1.").arg(workingDirectory));
    const QString lockPath = workingLockPath(workingDirectory);
    InstallLeftovers::add(workingDirectory);
    InstallLeftovers::add(lockPath);
    InstallLeftovers::addCancellation(cancellation);
    auto result = co_await runInstallation(slug, preferredName, downloadURL, offeredVersion, context, workingDirectory,
                                           progress, network, cancellation);
    if (!result)
        result = result.error().forApp(preferredName);
    QFuture<void> cleaning = QtConcurrent::run(removeFolder, workingDirectory);
    co_await cleaning;
    // Last: a run that dies while removing its folder leaves the lock, by which the sweep finds it.
    QFile::remove(lockPath);
    InstallLeftovers::removeCancellation(cancellation);
    InstallLeftovers::remove(workingDirectory);
    InstallLeftovers::remove(lockPath);
    co_return result;
}

QCoro::Task<Result<QString, AppInstallError>> AppInstaller::install(QString slug, QString appName, QString accessToken,
                                                                    OAuthClient& client, InstallContext context,
                                                                    AppInstallProgressHandler progress,
                                                                    AppInstallCancellation* cancellation) {
    if (!progress)
        progress = [](const AppInstallProgress&) {};
    progress(AppInstallProgress::of(AppInstallStep::checkingEntitlement));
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
    // A copy of its own, held across the await.
    const QUrl address = *downloadURL; // NOLINT(performance-unnecessary-copy-initialization)
    // The service names the version it offers; the archive's server alone cannot choose an older one.
    auto installed = co_await installArchive(slug, preferredName, address, std::move(context), progress,
                                             client.network(), cancellation, response->version);
    co_return installed;
}
