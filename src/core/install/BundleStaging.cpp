#include "InstallSteps.h"
#include "RunLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QUuid>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {
fs::path hiddenSibling(const fs::path& folder, const char* role, const QString& id) {
    return folder / (QStringLiteral(".quorvane-%1-").arg(QLatin1String(role)) + id).toStdString();
}

std::error_code lastError() {
    return {errno, std::generic_category()};
}

// The whole tree: folders, links as links, files through the copier; folder permissions come last
// so that a read-only folder can still be filled.
std::error_code copyTree(const fs::path& from, const fs::path& to, const AppInstaller::BundleTransfer& transfer) {
    std::error_code error;
    std::vector<std::pair<fs::path, fs::perms>> folders;
    fs::create_directory(to, error);
    if (error)
        return error;
    folders.emplace_back(to, fs::symlink_status(from, error).permissions());
    fs::recursive_directory_iterator it(from, fs::directory_options::none, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (transfer.cancelled && transfer.cancelled->load())
            return std::make_error_code(std::errc::operation_canceled);
        const fs::path target = to / it->path().lexically_relative(from);
        const fs::file_status status = it->symlink_status(error);
        if (error)
            return error;
        if (fs::is_symlink(status))
            fs::copy_symlink(it->path(), target, error);
        else if (fs::is_directory(status)) {
            fs::create_directory(target, error);
            folders.emplace_back(target, status.permissions());
        } else if (fs::is_regular_file(status))
            error = transfer.copyFile(it->path(), target);
        else
            error = std::make_error_code(std::errc::not_supported);
        if (error)
            return error;
    }
    if (error)
        return error;
    for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder) {
        fs::permissions(folder->first, folder->second, error);
        if (error)
            return error;
    }
    return {};
}

// `staging` takes the place of `destination` in one step; afterwards `staging` holds what was at
// the destination, if anything was.
std::error_code swapIn(const fs::path& staging, const fs::path& destination, const QString& id) {
    if (::renameat2(AT_FDCWD, staging.c_str(), AT_FDCWD, destination.c_str(), RENAME_EXCHANGE) == 0)
        return {};
    if (errno == ENOENT) {
        if (::renameat2(AT_FDCWD, staging.c_str(), AT_FDCWD, destination.c_str(), RENAME_NOREPLACE) == 0)
            return {};
        // Another installation put its copy there meanwhile: exchange with that one.
        if (errno == EEXIST)
            return swapIn(staging, destination, id);
    }
    if (errno != EINVAL && errno != ENOSYS)
        return lastError();

    // A file system without an atomic exchange: move the old copy aside, put the new one in place,
    // and put the old one back when that fails.
    std::error_code error;
    const fs::path previous = hiddenSibling(destination.parent_path(), "previous", id);
    const bool hadPrevious = fs::exists(fs::symlink_status(destination, error));
    if (hadPrevious && (fs::rename(destination, previous, error), error))
        return error;
    fs::rename(staging, destination, error);
    if (error) {
        std::error_code ignored;
        if (hadPrevious)
            fs::rename(previous, destination, ignored);
        return error;
    }
    if (hadPrevious)
        fs::rename(previous, staging, error);
    return {};
}

// Everything written under `staging` reaches the disk before the copy becomes visible: one flush
// of the install folder's file system, which for a freshly written tree costs about what a flush of
// each of its files and folders would, in one call instead of thousands.
std::error_code makeDurable(const fs::path& staging) {
    const int folder = ::open(staging.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return lastError();
    const int result = ::syncfs(folder);
    const std::error_code error = result == 0 ? std::error_code() : lastError();
    ::close(folder);
    return error;
}

// The copy that was replaced goes to `keep`, replacing what is there; on another file system it is
// copied there under a hidden name first, so that `keep` never holds half a copy. Failures leave
// nothing at `keep`: keeping is not part of the installation's success.
void keepPrevious(const fs::path& previous, const fs::path& keep) {
    AppInstaller::removeTree(QString::fromStdString(keep.string()));
    std::error_code error;
    fs::rename(previous, keep, error);
    if (error != std::errc::cross_device_link)
        return;
    const fs::path partial =
        keep.parent_path() / (QStringLiteral(".%1.partial").arg(QString::fromStdString(keep.filename()))).toStdString();
    AppInstaller::removeTree(QString::fromStdString(partial.string()));
    error = copyTree(previous, partial, {});
    if (!error)
        fs::rename(partial, keep, error);
    if (error)
        AppInstaller::removeTree(QString::fromStdString(partial.string()));
}

AppInstallError writeError(const fs::path& destination, const std::error_code& error) {
    return AppInstallError::installFailed(
               QCoreApplication::translate("AppInstaller", "Could not write to %1. %2")
                   .arg(QString::fromStdString(destination), QString::fromStdString(error.message())))
        .because(AppInstallError::Cause::writeFailed);
}
} // namespace

void AppInstaller::syncFolder(const fs::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

std::error_code AppInstaller::copyRegularFile(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::copy_file(from, to, fs::copy_options::none, error);
    if (!error)
        fs::permissions(to, fs::symlink_status(from, error).permissions(), error);
    return error;
}

Result<QString, AppInstallError> AppInstaller::installBundle(const QString& bundlePath, const QString& installRoot,
                                                             const BundleTransfer& transfer,
                                                             const std::optional<fs::path>& keepPreviousAt) {
    const fs::path source = bundlePath.toStdString();
    const fs::path root = installRoot.toStdString();
    const fs::path destination = root / source.filename();
    std::error_code error;
    fs::create_directories(root, error);
    if (error)
        return writeError(destination, error);

    // The lock beside the staging folder tells the sweep of other clients that this run is alive,
    // and which bundle a copy moved aside belongs to.
    QString id;
    QString lockPath;
    std::optional<RunLock> lock = RunLock::acquireNew(
        [&] {
            id = QUuid::createUuid().toString(QUuid::WithoutBraces);
            return QString::fromStdString(root / AppInstaller::stagingLockPrefix) + id;
        },
        lockPath);
    if (!lock)
        return writeError(destination, std::make_error_code(std::errc::permission_denied));
    if (!lock->setNote(QFile::encodeName(QString::fromStdString(destination.filename().string())))) {
        const std::error_code noted = lastError();
        QFile::remove(lockPath);
        return writeError(destination, noted);
    }
    const fs::path staging = hiddenSibling(root, "staging", id);
    bool moved = false;
    if (transfer.moveWhenPossible) {
        fs::rename(source, staging, error);
        moved = !error;
    }
    if (!moved)
        error = copyTree(source, staging, transfer);
    if (!error)
        error = makeDurable(staging);
    const bool cancelled = transfer.cancelled && transfer.cancelled->load();
    const bool older =
        !error && !cancelled && transfer.refuseOlder &&
        !AppInstaller::keepsOrRaisesVersion(QString::fromStdString(staging.string()),
                                            QString::fromStdString(destination.string()), transfer.offeredVersion);
    if (!error && !cancelled && !older) {
        error = swapIn(staging, destination, id);
        if (!error)
            syncFolder(root);
        std::error_code ignored;
        if (!error && keepPreviousAt && fs::exists(fs::symlink_status(staging, ignored)))
            keepPrevious(staging, *keepPreviousAt);
    }
    // After a swap this is the previous copy; after a failure, the incomplete new one.
    AppInstaller::removeTree(QString::fromStdString(staging.string()));
    QFile::remove(lockPath);
    if (cancelled)
        return AppInstallError::of(AppInstallError::Kind::cancelled);
    if (older)
        return AppInstallError::of(AppInstallError::Kind::invalidArchive).because(AppInstallError::Cause::olderVersion);
    if (error)
        return writeError(destination, error);
    return QString::fromStdString(destination.string());
}
