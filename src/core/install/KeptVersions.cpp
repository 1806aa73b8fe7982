/*
 * Sets aside the copy of an app that an update replaces, with a small JSON record of its version,
 * size and time, so that it can be found, discarded or given up for disk space. The bundle itself
 * decides which version is kept; the record spares measuring it and supplies the time. Replacing
 * or discarding a kept copy happens under that app's lock, which installKeeping() holds across
 * both the swap and the record. makeRoom() deletes in the order of all(), oldest first, and tidy()
 * clears what interrupted runs and vanished apps left behind.
 */
#include "KeptVersions.h"

#include "AppInstaller.h"
#include "InfoPlist.h"
#include "KeptFolder.h"
#include "TreeHashes.h"

#include "LocaleText.h"
#include "runtime/RuntimeFolder.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>

namespace {
const QLatin1StringView bundleSuffix(".app");
const QLatin1StringView recordSuffix(".app.json");
const QLatin1StringView newRecordSuffix(".app.json.new");
const QLatin1StringView partialSuffix(".app.partial");

// The name becomes one path component: a "/" or ".." could lead out of the kept folder, and a NUL
// would end the path early in system calls.
bool isPlainName(const QString& appName) {
    return !appName.isEmpty() && appName != u"." && appName != u".." && !appName.contains(u'/') &&
           !appName.contains(QChar(u'\0'));
}

// Hashes the path as it is spelled, so "/a" and "/a/" give different keys: callers must pass the
// same form each time to reach the same copies and locks.
QString rootKey(const QString& installRoot) {
    return QString::fromLatin1(
        QCryptographicHash::hash(QFile::encodeName(installRoot), QCryptographicHash::Sha256).toHex().left(16));
}

struct Record {
    QString version;
    qint64 bytes = 0;
    QDateTime keptAt;
};

std::optional<Record> readRecord(const QString& path) {
    QFile file(path);
    // The size is tested before anything is read, so an oversized file is not loaded. A missing
    // file has size 0 and fails at open().
    if (file.size() > qint64{64} * 1024 || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Broken JSON gives an empty object, which the field checks below turn down.
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    const QDateTime keptAt = QDateTime::fromString(object.value(u"keptAt").toString(), Qt::ISODateWithMs);
    if (!object.value(u"version").isString() || !object.value(u"bytes").isDouble() || !keptAt.isValid())
        return std::nullopt;
    return Record{object.value(u"version").toString(), qint64(object.value(u"bytes").toDouble()), keptAt};
}

std::optional<KeptVersions::Kept> findIn(const QString& root, const QString& appName) {
    if (!isPlainName(appName))
        return std::nullopt;
    const QString bundle = KeptVersions::Folder::bundle(root, appName);
    if (!QFileInfo(bundle).isDir())
        return std::nullopt;
    KeptVersions::Kept kept{appName, bundle, KeptVersions::Folder::versionOf(bundle), 0, {}};
    const std::optional<Record> record = readRecord(KeptVersions::Folder::record(root, appName));
    // A run that died between a swap and its record: the bundle says what it is.
    if (record && record->version == kept.version) {
        kept.bytes = record->bytes;
        kept.keptAt = record->keptAt;
    } else {
        // With a record for 1.2 beside a bundle that says 1.3, the size is measured anew, which
        // walks the whole tree; the time still comes from the record.
        kept.bytes = TreeHashes::diskBytes(bundle);
        kept.keptAt = record ? record->keptAt : QFileInfo(bundle).lastModified().toUTC();
    }
    return kept;
}

// An empty version never counts as equal. Otherwise two bundles without a readable version would
// match, and tidy() would delete the kept one.
bool keepsTheInstalledVersion(const QString& root, const QString& bundleName) {
    const QString kept = KeptVersions::Folder::versionOf(KeptVersions::Folder::of(root) + u'/' + bundleName);
    return !kept.isEmpty() && kept == KeptVersions::Folder::versionOf(QDir(root).filePath(bundleName));
}

bool discardIn(const QString& root, const QString& appName) {
    if (!isPlainName(appName))
        return false;
    // Held until the return, so the bundle and its record go under one lock.
    const KeptVersions::Folder::Lock lock = KeptVersions::Folder::lock(root, appName);
    if (lock.busy)
        return false;
    // The result speaks for the bundle alone. A record that stays behind is picked up by tidy(),
    // and a bundle that stays without one is still found by findIn().
    const bool removed = AppInstaller::removeTree(KeptVersions::Folder::bundle(root, appName));
    QFile::remove(KeptVersions::Folder::record(root, appName));
    return removed;
}
} // namespace

QString KeptVersions::Folder::of(const QString& installRoot) {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Quorvane/Kept/") +
           rootKey(installRoot);
}

QString KeptVersions::Folder::bundle(const QString& installRoot, const QString& appName) {
    return of(installRoot) + u'/' + appName + bundleSuffix;
}

QString KeptVersions::Folder::record(const QString& installRoot, const QString& appName) {
    return of(installRoot) + u'/' + appName + recordSuffix;
}

bool KeptVersions::Folder::make(const QString& installRoot) {
    return QDir().mkpath(of(installRoot));
}

KeptVersions::Folder::Lock KeptVersions::Folder::lock(const QString& installRoot, const QString& appName) {
    // The root's key keeps installations in different folders from blocking each other. "A B" and
    // "A_B" share a lock file name, which costs at most a needless "busy".
    const std::optional<QString> path = RuntimeFolder::filePath(
        QStringLiteral("quorvane-kept-%1-%2.lock").arg(rootKey(installRoot), AppInstaller::safeFileName(appName)));
    if (!path)
        return {};
    Lock taken{RunLock::acquire(*path), false};
    // A lock that was not obtained means another holder only if its file exists; when the file
    // could not even be made, the work goes on without a lock.
    taken.busy = !taken.lock && QFileInfo::exists(*path);
    return taken;
}

QString KeptVersions::Folder::versionOf(const QString& bundlePath) {
    return InfoPlist::stringValue(bundlePath, "CFBundleShortVersionString").value_or(QString()).trimmed();
}

void KeptVersions::Folder::writeRecord(const QString& installRoot, const Kept& kept) {
    const QString path = record(installRoot, kept.appName);
    // Written beside the record and renamed over it, so a reader meets the old record or the new
    // one, not half of one. The leading dot and the suffix are what tidy() recognises a leftover
    // by.
    const QString next = of(installRoot) + QStringLiteral("/.") + kept.appName + newRecordSuffix;
    QFile file(next);
    const QByteArray text =
        QJsonDocument(QJsonObject{
                          {QStringLiteral("version"), kept.version},
                          {QStringLiteral("bytes"), double(kept.bytes)},
                          {QStringLiteral("keptAt"), kept.keptAt.toUTC().toString(Qt::ISODateWithMs)},
                      })
            .toJson(QJsonDocument::Compact);
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
    // Closed before the rename, so that buffered text is written out before the file takes its
    // final name.
    file.close();
    // ::rename replaces an existing record, which QFile::rename would refuse to do.
    if (!written || ::rename(QFile::encodeName(next).constData(), QFile::encodeName(path).constData()) != 0)
        QFile::remove(next);
}

QString KeptVersions::folder() {
    return Folder::of(AppInstaller::installRoot());
}

std::optional<KeptVersions::Kept> KeptVersions::find(const QString& appName) {
    return findIn(AppInstaller::installRoot(), appName);
}

QList<KeptVersions::Kept> KeptVersions::all() {
    const QString root = AppInstaller::installRoot();
    QList<Kept> list;
    const QStringList names =
        QDir(Folder::of(root)).entryList({QStringLiteral("*.app")}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (const auto kept = findIn(root, name.chopped(bundleSuffix.size())))
            list.append(*kept);
    }
    // makeRoom() relies on this order to give up the oldest copies first.
    std::stable_sort(list.begin(), list.end(), [](const Kept& a, const Kept& b) { return a.keptAt < b.keptAt; });
    return list;
}

Result<QString, AppInstallError> KeptVersions::installKeeping(const QString& bundlePath, const QString& installRoot,
                                                              const AppInstaller::BundleTransfer& transfer) {
    const QString name = QFileInfo(bundlePath).fileName();
    const QString appName = name.chopped(bundleSuffix.size());
    const QString destination = QDir(installRoot).filePath(name);
    // Read before installBundle(), which puts the new bundle in this place.
    const QString previous = QFileInfo(destination).isDir() ? Folder::versionOf(destination) : QString();
    const QString next = Folder::versionOf(bundlePath);
    // A copy of the same version (a repair) keeps the earlier version that was kept.
    bool keep = name.endsWith(bundleSuffix) && isPlainName(appName) && !previous.isEmpty() && !next.isEmpty() &&
                previous != next;
    const Folder::Lock lock = keep ? Folder::lock(installRoot, appName) : Folder::Lock{};
    // A busy lock or a folder that cannot be made gives up the keeping, not the installation.
    keep = keep && !lock.busy && Folder::make(installRoot);
    const QString kept = Folder::bundle(installRoot, appName);
    // With 1.2 installed and 1.3 coming in, 1.2 goes to the kept path and is recorded as 1.2. With
    // 1.3 over 1.3 no path is passed, and a kept 1.2 stays as it is.
    auto installed =
        AppInstaller::installBundle(bundlePath, installRoot, transfer,
                                    keep ? std::optional(std::filesystem::path(kept.toStdString())) : std::nullopt);
    if (installed && keep) {
        // Without a bundle at the kept path, an earlier record would describe nothing, so it goes.
        if (QFileInfo(kept).isDir())
            Folder::writeRecord(
                installRoot, {appName, kept, previous, TreeHashes::diskBytes(kept), QDateTime::currentDateTimeUtc()});
        else
            QFile::remove(Folder::record(installRoot, appName));
    }
    return installed;
}

bool KeptVersions::discard(const QString& appName) {
    return discardIn(AppInstaller::installRoot(), appName);
}

int KeptVersions::tidy() {
    const QString root = AppInstaller::installRoot();
    const QDir folder(Folder::of(root));
    int removed = 0;
    // Hidden entries are included because unfinished copies and records start with a dot.
    const QStringList names = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const QString path = folder.filePath(name);
        if (name.startsWith(u'.') && (name.endsWith(partialSuffix) || name.endsWith(newRecordSuffix))) {
            // A copy or record that a run did not finish writing; its lock says whether it still runs.
            const QString appName = name.mid(1).section(QString(bundleSuffix), 0, 0);
            // The temporary Lock lives until the end of the whole condition, so removeTree() still
            // runs under it. ".Focus Flow.app.partial" gives the app name "Focus Flow".
            if (!Folder::lock(root, appName).busy && AppInstaller::removeTree(path))
                ++removed;
        } else if (name.endsWith(bundleSuffix) && (!AppInstaller::isInstalled(name.chopped(bundleSuffix.size())) ||
                                                   keepsTheInstalledVersion(root, name))) {
            // Its app went without the client (deleted in the file manager), or a revert across file
            // systems ended after its copy went in and before the replaced one came back (what is kept
            // is what is installed): either way there is nothing to go back to.
            if (discardIn(root, name.chopped(bundleSuffix.size())))
                ++removed;
        } else if (name.endsWith(recordSuffix) && !QFileInfo(path.chopped(5)).isDir()) {
            // Taking the five characters of ".json" off the path gives the bundle's. If the bundle
            // was discarded earlier in this loop, its record is already gone and remove() fails,
            // so the pair counts once.
            if (QFile::remove(path))
                ++removed;
        }
    }
    return removed;
}

std::optional<AppInstallError> KeptVersions::makeRoom(const SpaceCheck& check, QList<Kept>& removed) {
    std::optional<AppInstallError> error = check({});
    // Deleting copies can only cure a lack of space; other errors go straight back to the caller.
    if (!error || error->kind() != AppInstallError::Kind::notEnoughSpace)
        return error;
    const QList<Kept> kept = all();
    qint64 keptBytes = 0;
    for (const Kept& copy : kept)
        keptBytes += copy.bytes;
    // A trial as if every kept copy were gone: when even that is not enough, nothing is deleted in
    // vain.
    if (kept.isEmpty() || check({folder(), keptBytes}))
        return error;
    for (const Kept& copy : kept) {
        // A copy that is locked or cannot be removed whole is passed over, and the next one is
        // tried.
        if (!discard(copy.appName))
            continue;
        removed.append(copy);
        // Asked again after each deletion, so no more goes than needed: 300 MB short with three
        // copies of 200 MB each, two go and the third stays.
        error = check({});
        if (!error)
            break;
    }
    // May still be an error although copies were deleted, for instance when others were passed
    // over; `removed` lists the deleted ones either way.
    return error;
}

QString KeptVersions::removedNotice(const QList<Kept>& removed) {
    if (removed.isEmpty())
        return {};
    if (removed.size() == 1) {
        const Kept& kept = removed.first();
        // One arg() call fills all the places in a single pass, so a "%1" inside an app name is
        // not taken for a placeholder.
        return QCoreApplication::translate("KeptVersions", "Removed the kept version %1 of %2 (%3) to make room.")
            .arg(kept.version, kept.appName, LocaleText::size(kept.bytes));
    }
    QStringList names;
    qint64 bytes = 0;
    for (const Kept& kept : removed) {
        names.append(kept.appName + u' ' + kept.version);
        bytes += kept.bytes;
    }
    return QCoreApplication::translate("KeptVersions", "Removed the kept versions %1 (%2) to make room.")
        .arg(QLocale().createSeparatedList(names), LocaleText::size(bytes));
}
