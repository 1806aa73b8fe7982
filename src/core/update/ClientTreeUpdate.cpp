/*
 * Replaces an installed client tree with the contents of a release tarball, and can bring the
 * former version back. apply measures the tarball, checks the free space, unpacks into a staging
 * folder and examines the result; only then does it hand the new program folder to the installer,
 * so a refusal before that point leaves the installed program as it was. The replaced version
 * stays in the tree's previous folder, where restorePrevious swaps it back or forgetPrevious
 * deletes it. Those two end the same update in opposite ways: after either one, nothing is kept.
 */
#include "ClientTreeUpdate.h"

#include "install/ArchiveExtractor.h"
#include "install/InstallSteps.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStorageInfo>
#include <QUuid>

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <memory>
#include <stdio.h>

namespace fs = std::filesystem;

namespace {
// Room kept free beyond the unpacked size: the folders' own blocks and the rest of the system.
constexpr qint64 kSpareBytes = qint64{16} * 1024 * 1024;

ClientTreeUpdate::Failure notInstalled(const QString& detail) {
    return {QCoreApplication::translate("ClientTreeUpdate", "The update couldn’t be installed. %1").arg(detail)};
}

// The bytes the tarball's files take once unpacked; nothing when it cannot be read to the end.
std::optional<qint64> unpackedSize(const QString& tarball) {
    // The deleter closes and frees the reader on every return path.
    std::unique_ptr<archive, int (*)(archive*)> in(archive_read_new(), archive_read_free);
    archive_read_support_format_tar(in.get());
    archive_read_support_filter_gzip(in.get());
    if (archive_read_open_filename(in.get(), QFile::encodeName(tarball).constData(), size_t{256} * 1024) != ARCHIVE_OK)
        return std::nullopt;
    qint64 total = 0;
    archive_entry* entry = nullptr;
    int status = ARCHIVE_OK;
    // Moving to the next header skips the data of the entry before it, so the whole archive is
    // read without writing anything. An entry with a negative size counts as 0.
    while ((status = archive_read_next_header(in.get(), &entry)) == ARCHIVE_OK)
        total += std::max<la_int64_t>(0, archive_entry_size(entry));
    // Anything but a regular end of the archive, even a mere warning, discards the total, and
    // apply then reports a damaged file.
    if (status != ARCHIVE_EOF)
        return std::nullopt;
    return total;
}

// Replaces one desktop entry or icon in one step, so that the desktop never reads half a file.
bool replaceFile(const QString& from, const QString& to) {
    QDir().mkpath(QFileInfo(to).path());
    // The temporary file lies beside its target, because a rename is a single step only within one
    // file system.
    const QString temporary = to + QStringLiteral(".quorvane-new");
    // QFile::copy refuses to overwrite, so a leftover from an interrupted run would otherwise
    // block the copy.
    QFile::remove(temporary);
    if (!QFile::copy(from, temporary))
        return false;
    // The system call replaces an existing target, which QFile::rename would refuse to do.
    if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    QFile::remove(temporary);
    return false;
}

// Walks the staged files and keeps their relative paths, so applications/a.desktop lands in
// share/applications/a.desktop. Other files in share stay, since the folder also serves other
// programs.
void replaceDesktopEntries(const QString& stagedShare, const QString& share) {
    QDirIterator it(stagedShare, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        replaceFile(file, share + u'/' + QDir(stagedShare).relativeFilePath(file));
    }
}

// What the tree's VERSION file says, trimmed; empty when it is missing, a link or implausibly long.
QString treeRelease(const ClientTree& tree) {
    const QString path = tree.appFolder() + QStringLiteral("/VERSION");
    QFile file(path);
    if (QFileInfo(path).isSymLink() || !file.open(QIODevice::ReadOnly))
        return {};
    // The read is bounded at 256 bytes, and trimming keeps a final line break from spoiling the
    // comparison in apply.
    return QString::fromUtf8(file.read(256)).trimmed();
}

QString formatBytes(qint64 bytes) {
    return QLocale::c().formattedDataSize(bytes, 1);
}
} // namespace

std::optional<qint64> ClientTreeUpdate::availableSpace(const QString& path) {
    const QStorageInfo storage(path);
    if (!storage.isValid())
        return std::nullopt;
    return storage.bytesAvailable();
}

Result<QString, ClientTreeUpdate::Failure> ClientTreeUpdate::apply(const ClientTree& tree, const QString& tarball,
                                                                   const QString& release, const FreeSpace& freeSpace) {
    const QString lib = tree.prefix + QStringLiteral("/lib");
    const auto needed = unpackedSize(tarball);
    if (!needed)
        return notInstalled(QCoreApplication::translate("ClientTreeUpdate", "The downloaded file is damaged."));
    // 100 MiB of unpacked files need 116 MiB free. When the free space cannot be determined, the
    // check is skipped and the update goes on.
    if (const auto available = freeSpace(lib); available && *available < *needed + kSpareBytes) {
        return Failure{
            QCoreApplication::translate(
                "ClientTreeUpdate", "There isn’t enough free space to install the update: it needs %1, and %2 is free.")
                .arg(formatBytes(*needed + kSpareBytes), formatBytes(*available))};
    }

    // Staging inside lib puts the files on the file system just measured, next to the folder they
    // will replace. The random part of the name keeps two runs apart.
    const QString staging =
        lib + QStringLiteral("/.quorvane-update-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (!QDir().mkpath(staging))
        return notInstalled(QCoreApplication::translate("ClientTreeUpdate", "Could not write to %1.").arg(lib));
    // Runs on every return from here on, success included, so no staging folder is left behind.
    const auto cleanUp = qScopeGuard([&staging] { QDir(staging).removeRecursively(); });

    if (const auto unpacked = ArchiveExtractor::extractTree(tarball, staging, ArchiveExtractor::Format::compressedTar);
        !unpacked) {
        QString detail = unpacked.error().payload().value_or(QString());
        detail.remove(QRegularExpression(QStringLiteral("^unzip: ")));
        return notInstalled(QCoreApplication::translate("ClientTreeUpdate", "It couldn’t be unpacked: %1").arg(detail));
    }
    // The staging folder acts as a prefix of its own, so the program is expected at
    // lib/quorvane/quorvane beneath it.
    const ClientTree staged{staging};
    const QFileInfo program(staged.executable());
    // isFile and isExecutable follow links, so a link to some other program would pass them; hence
    // the separate test.
    if (!program.isFile() || program.isSymLink() || !program.isExecutable())
        return notInstalled(QCoreApplication::translate("ClientTreeUpdate", "The download doesn’t contain Quorvane."));
    // The texts must match exactly: "1.4" is not "1.4.0". A missing VERSION file reads as empty
    // and so fails against any named release.
    if (treeRelease(staged) != release)
        return notInstalled(
            QCoreApplication::translate("ClientTreeUpdate", "The download is another version than the update."));

    const auto installed =
        AppInstaller::installBundle(staged.appFolder(), lib, {}, fs::path(tree.previousFolder().toStdString()));
    if (!installed)
        return notInstalled(installed.error().payload().value_or(QString()));
    // Comes after the program's replacement, so that a failed install leaves the old desktop
    // entries in place.
    replaceDesktopEntries(staging + QStringLiteral("/share"), tree.prefix + QStringLiteral("/share"));
    return tree.executable();
}

Result<QString, ClientTreeUpdate::Failure> ClientTreeUpdate::restorePrevious(const ClientTree& tree) {
    const QByteArray previous = QFile::encodeName(tree.previousFolder());
    const QByteArray current = QFile::encodeName(tree.appFolder());
    if (!QFileInfo(tree.previousFolder()).isDir())
        return Failure{
            QCoreApplication::translate("ClientTreeUpdate", "The previous version of Quorvane is no longer there.")};
    // The exchange swaps both folders in one step, so the program's path never goes missing in
    // between. It needs both to exist, and a failure leaves them as they were.
    if (::renameat2(AT_FDCWD, previous.constData(), AT_FDCWD, current.constData(), RENAME_EXCHANGE) != 0)
        return Failure{
            QCoreApplication::translate("ClientTreeUpdate", "The previous version of Quorvane couldn’t be put back: %1")
                .arg(QString::fromLocal8Bit(strerror(errno)))};
    // What is kept now is the version that could not start.
    QDir(tree.previousFolder()).removeRecursively();
    return tree.executable();
}

// Meant for when the new version has proved that it starts: afterwards restorePrevious has nothing
// to go back to. Without a kept version this does nothing.
void ClientTreeUpdate::forgetPrevious(const ClientTree& tree) {
    QDir(tree.previousFolder()).removeRecursively();
}
