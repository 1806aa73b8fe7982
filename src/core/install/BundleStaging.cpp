#include "InstallSteps.h"

#include <QDir>
#include <QUuid>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>

#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {
fs::path hiddenSibling(const fs::path& folder, const char* role) {
    return folder / (QStringLiteral(".quorvane-%1-").arg(QLatin1String(role)) +
                     QUuid::createUuid().toString(QUuid::WithoutBraces))
                        .toStdString();
}

std::error_code lastError() {
    return {errno, std::generic_category()};
}

// The whole tree: folders, links as links, files through the copier; folder permissions come last
// so that a read-only folder can still be filled.
std::error_code copyTree(const fs::path& from, const fs::path& to, const AppInstaller::FileCopier& copyFile) {
    std::error_code error;
    std::vector<std::pair<fs::path, fs::perms>> folders;
    fs::create_directory(to, error);
    if (error)
        return error;
    folders.emplace_back(to, fs::symlink_status(from, error).permissions());
    fs::recursive_directory_iterator it(from, fs::directory_options::none, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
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
            error = copyFile(it->path(), target);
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
std::error_code swapIn(const fs::path& staging, const fs::path& destination) {
    if (::renameat2(AT_FDCWD, staging.c_str(), AT_FDCWD, destination.c_str(), RENAME_EXCHANGE) == 0)
        return {};
    if (errno == ENOENT) {
        if (::renameat2(AT_FDCWD, staging.c_str(), AT_FDCWD, destination.c_str(), RENAME_NOREPLACE) == 0)
            return {};
        // Another installation put its copy there meanwhile: exchange with that one.
        if (errno == EEXIST)
            return swapIn(staging, destination);
    }
    if (errno != EINVAL && errno != ENOSYS)
        return lastError();

    // A file system without an atomic exchange: move the old copy aside, put the new one in place,
    // and put the old one back when that fails.
    std::error_code error;
    const fs::path previous = hiddenSibling(destination.parent_path(), "previous");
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

AppInstallError writeError(const fs::path& destination, const std::error_code& error) {
    return AppInstallError::installFailed(QStringLiteral("Could not write to ") + QString::fromStdString(destination) +
                                          QStringLiteral(". ") + QString::fromStdString(error.message()));
}
} // namespace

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

    const fs::path staging = hiddenSibling(root, "staging");
    bool moved = false;
    if (transfer.moveWhenPossible) {
        fs::rename(source, staging, error);
        moved = !error;
    }
    if (!moved)
        error = copyTree(source, staging, transfer.copyFile);
    if (!error)
        error = swapIn(staging, destination);
    std::error_code ignored;
    if (!error && keepPreviousAt && fs::exists(fs::symlink_status(staging, ignored))) {
        fs::remove_all(*keepPreviousAt, ignored);
        fs::rename(staging, *keepPreviousAt, ignored);
    }
    // After a swap this is the previous copy; after a failure, the incomplete new one.
    fs::remove_all(staging, ignored);
    if (error)
        return writeError(destination, error);
    return QString::fromStdString(destination.string());
}
