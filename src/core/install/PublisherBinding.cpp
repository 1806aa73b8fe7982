/*
 * Keeps one installed app from being replaced by another that merely shares its bundle name.
 * check() compares the signing keys first and the recorded slug second; record() writes the slug
 * that recordedSlug() reads back. Both go through recordPath(), so `root` has to be spelled the
 * same in each call, or the record is not found.
 */
#include "PublisherBinding.h"

#include "BundleSignature.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
constexpr qint64 maximumRecordSize = 4096;

QString recordPath(const QString& bundleName, const QString& root) {
    // Sixteen hex digits of the hash stand for the install folder: a path of any length becomes
    // one folder name without slashes, and each root keeps its own records.
    const QString rootKey = QString::fromLatin1(
        QCryptographicHash::hash(QFile::encodeName(root), QCryptographicHash::Sha256).toHex().left(16));
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Quorvane/Publishers/") + rootKey + u'/' + bundleName;
}

QString appName(const QString& bundleName) {
    return bundleName.endsWith(QStringLiteral(".app")) ? bundleName.chopped(4) : bundleName;
}
} // namespace

std::optional<QString> PublisherBinding::recordedSlug(const QString& bundleName, const QString& root) {
    QFile file(recordPath(bundleName, root));
    if (file.size() > maximumRecordSize || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString slug = QString::fromUtf8(file.readAll()).trimmed();
    if (slug.isEmpty())
        return std::nullopt;
    return slug;
}

void PublisherBinding::record(const QString& bundleName, const QString& slug, const QString& root) {
    const QString path = recordPath(bundleName, root);
    if (recordedSlug(bundleName, root) == slug || !QDir().mkpath(QFileInfo(path).path()))
        return;
    QSaveFile file(path);
    // The permissions are narrowed before the slug is written, and an older record stays in place
    // until commit().
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return;
    file.write(slug.toUtf8() + '\n');
    file.commit();
}

std::optional<AppInstallError> PublisherBinding::check(const QString& bundlePath, const QString& slug,
                                                       const QString& root, const QList<MinisignPublicKey>& keys) {
    const QString bundleName = QFileInfo(bundlePath).fileName();
    const QString installed = QDir(root).filePath(bundleName);
    if (!QFileInfo::exists(installed) || !BundleSignature::carriesSignature(installed))
        return std::nullopt;
    const std::optional<MinisignPublicKey> installedSigner = BundleSignature::signer(installed, keys);
    // An installed signature that none of `keys` made is refused too, as is a new bundle without a
    // signer.
    if (!installedSigner || BundleSignature::signer(bundlePath, keys) != installedSigner)
        return AppInstallError::otherPublisher(appName(bundleName));
    const std::optional<QString> owner = recordedSlug(bundleName, root);
    // Without a record the matching key alone is enough.
    if (owner && *owner != slug)
        return AppInstallError::otherApp(appName(bundleName));
    return std::nullopt;
}
