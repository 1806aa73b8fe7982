#include "KeptFolder.h"
#include "KeptVersions.h"

#include "AppInstaller.h"
#include "BundleSignature.h"
#include "InstallSteps.h"
#include "PublisherBinding.h"
#include "TreeHashes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
using KeptVersions::RevertError;
} // namespace

QString KeptVersions::RevertError::message() const {
    switch (m_kind) {
    case Kind::notInstalled:
        return QCoreApplication::translate("KeptVersions", "%1 is not installed.").arg(m_appName);
    case Kind::nothingKept:
        return QCoreApplication::translate("KeptVersions", "No earlier version of %1 is kept.").arg(m_appName);
    case Kind::busy:
        return QCoreApplication::translate("KeptVersions", "%1 is being changed by another Quorvane window or command.")
            .arg(m_appName);
    case Kind::signatureFailed:
        return QCoreApplication::translate("KeptVersions",
                                           "The kept version of %1 no longer passes its signature check. It was "
                                           "deleted; the installed version stays.")
            .arg(m_appName);
    case Kind::writeFailed:
        return QCoreApplication::translate("KeptVersions", "Could not revert %1: %2").arg(m_appName, m_detail);
    }
    return {};
}

QString KeptVersions::Reverted::message() const {
    return QCoreApplication::translate("KeptVersions", "Reverted %1 to %2.").arg(appName, version);
}

Result<KeptVersions::Reverted, RevertError> KeptVersions::revert(const QString& appName) {
    if (!AppInstaller::isInstalled(appName))
        return RevertError(RevertError::Kind::notInstalled, appName);
    const QString root = AppInstaller::installRoot();
    const QString installed = QDir(root).filePath(appName + QStringLiteral(".app"));
    const QString kept = Folder::bundle(root, appName);
    // Held to the end: no update keeps a copy meanwhile, no other revert swaps.
    const Folder::Lock lock = Folder::lock(root, appName);
    if (lock.busy)
        return RevertError(RevertError::Kind::busy, appName);
    if (!QFileInfo(kept).isDir())
        return RevertError(RevertError::Kind::nothingKept, appName);

    // Without a key nothing verifies: that says nothing against the copy, which stays.
    const QList<MinisignPublicKey> keys = BundleSignature::trustedKeys();
    if (keys.isEmpty())
        return RevertError(RevertError::Kind::writeFailed, appName,
                           QCoreApplication::translate("KeptVersions", "no publisher key to check it with."));
    // What the installed copy takes, its signed list and its publisher are read while the files
    // are hashed, which is most of a revert's time.
    QFuture<qint64> installedBytes = QtConcurrent::run(&TreeHashes::diskBytes, installed);
    QFuture<std::optional<BundleSignature::ResourceList>> list =
        QtConcurrent::run(&BundleSignature::bundleList, kept, keys);
    // The same publisher as the installed copy, as for an update in its place.
    QFuture<std::optional<AppInstallError>> otherPublisher = QtConcurrent::run([kept, root, appName, keys] {
        return PublisherBinding::check(
            kept, PublisherBinding::recordedSlug(appName + QStringLiteral(".app"), root).value_or(QString()), root,
            keys);
    });
    const auto settle = [&] {
        installedBytes.waitForFinished();
        list.waitForFinished();
        otherPublisher.waitForFinished();
    };
    // Checked as strictly as when it was installed: it lay where the member's programs can write.
    const std::optional<ArchiveExtractor::ExtractedFiles> files = TreeHashes::of(kept);
    settle();
    if (!files || !list.result() ||
        !BundleSignature::matches(kept, *list.result(), *files, BundleSignature::Modes::asInstalled)) {
        AppInstaller::removeTree(kept);
        QFile::remove(Folder::record(root, appName));
        return RevertError(RevertError::Kind::signatureFailed, appName);
    }
    if (const std::optional<AppInstallError> refused = otherPublisher.result())
        return RevertError(RevertError::Kind::writeFailed, appName, refused->message());

    const QString keptVersion = Folder::versionOf(kept);
    const QString installedVersion = Folder::versionOf(installed);
    const QByteArray from = QFile::encodeName(kept);
    const QByteArray to = QFile::encodeName(installed);
    // One step: whenever the process ends, the install folder holds one whole copy.
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) == 0) {
        // The swap reaches the disk.
        AppInstaller::syncFolder(root.toStdString());
        AppInstaller::syncFolder(Folder::of(root).toStdString());
    } else if (errno == EXDEV || errno == EINVAL || errno == ENOSYS) {
        // Another file system, or one without an exchange: staged in the install folder and swapped
        // in as an installation is; the replaced copy goes to the kept folder.
        const auto staged = AppInstaller::installBundle(kept, root, {}, std::filesystem::path(kept.toStdString()));
        if (!staged)
            return RevertError(RevertError::Kind::writeFailed, appName, staged.error().message());
    } else {
        const int failure = errno;
        return RevertError(RevertError::Kind::writeFailed, appName, QString::fromLocal8Bit(std::strerror(failure)));
    }
    if (QFileInfo(kept).isDir())
        Folder::writeRecord(
            root, {appName, kept, installedVersion, installedBytes.result(), QDateTime::currentDateTimeUtc()});
    else
        QFile::remove(Folder::record(root, appName));
    return Reverted{appName, keptVersion, installedVersion};
}
