#pragma once

#include "AppInstallError.h"
#include "DownloadResume.h"
#include "Result.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <system_error>

class AppInstallCancellation;
class Clock;
class QNetworkAccessManager;

// The steps of an installation, each on its own so that it can be checked on its own.
namespace AppInstaller {
// Receives download progress; an absent fraction means the total size is unknown.
using DownloadProgressHandler = std::function<void(std::optional<double>)>;

// Whether an archive of `archiveBytes` fits, `writtenBytes` of it already on disk (see
// DownloadProgressSession::setSpaceCheck).
using DownloadSpaceCheck = std::function<std::optional<AppInstallError>(qint64 archiveBytes, qint64 writtenBytes)>;

// Downloads `source` into a temporary file beside `destination` and moves it there, replacing what
// is there; then reports 1.0. The pauses before a retry count on `clock` (see DownloadProgressSession).
// Runs on the main thread. Returns `destination`.
QCoro::Task<Result<QString, AppInstallError>>
downloadFile(QUrl source, QString destination, DownloadProgressHandler onProgress, QNetworkAccessManager& network,
             Clock& clock, DownloadResume::PauseHook pauses, AppInstallCancellation* cancellation = nullptr,
             DownloadSpaceCheck spaceCheck = {});

// The bundle to install under `root`: the first "<preferredName>.app" met (letter case ignored),
// otherwise the first ".app" met, walking depth-first in name order, skipping hidden entries and
// never looking inside a bundle. Nothing when there is none.
std::optional<QString> findAppBundle(const QString& root, const QString& preferredName);
// The same choice among the paths of an archive's entries (relative, "/" between parts; a path that
// others continue is a folder). Returns the bundle's path as listed.
std::optional<QString> findAppBundle(const QStringList& entryPaths, const QString& preferredName);

// The archive's address from the download information: a web address (https, or http on this
// computer only); nothing for an empty text or anything else, which could point at a local file.
std::optional<QUrl> archiveURL(const QString& downloadUrl);

// The service's message in an error body: its "message" text, else its "error" text.
std::optional<QString> parseAPIMessage(const QByteArray& text);

// `text` as one file name: anything but letters, digits, "-", "_" and "." becomes "_".
QString safeFileName(const QString& text);
// A new working folder for an installation of `slug`, in the temporary folder.
QString workingDirectoryPath(const QString& slug);

// Copies one regular file, permissions included.
using FileCopier = std::function<std::error_code(const std::filesystem::path& from, const std::filesystem::path& to)>;
std::error_code copyRegularFile(const std::filesystem::path& from, const std::filesystem::path& to);

struct BundleTransfer {
    // The bundle's folder is moved when it is on the same file system (it is not needed after).
    bool moveWhenPossible = true;
    FileCopier copyFile = copyRegularFile;
    // Once set, the copy stops and nothing is swapped in (cancelled).
    const std::atomic<bool>* cancelled = nullptr;
    // For shelf apps: checked again just before the swap, so that nothing replaces a newer copy
    // that another installation put there meanwhile (see keepsOrRaisesVersion()).
    bool refuseOlder = false;
    std::optional<QString> offeredVersion = std::nullopt;
};

// Whether the bundle at `bundle` may replace the installed one at `installed`: when nothing with a
// version is installed there, when its own version (CFBundleShortVersionString) is not lower, or
// when it is exactly `offeredVersion`, the version the shelf offers. Versions compare part by part,
// numbers as numbers.
bool keepsOrRaisesVersion(const QString& bundle, const QString& installed,
                          const std::optional<QString>& offeredVersion);

// Puts the bundle at `bundlePath` into `installRoot` under its own file name: into a hidden staging
// folder first, then swapped in with renames. The previous copy stays untouched until the swap and
// is removed whole after it; on any failure the staging folder goes and the previous copy stays.
// Blocking. Returns the installed bundle's path; failures are installFailed with a detail that
// begins with "Could not write to "; with `refuseOlder`, an older bundle is invalidArchive. With `keepPreviousAt`, the
// previous copy goes there after the swap instead of being removed (replacing what is there; copied
// when that is on another file system).
Result<QString, AppInstallError> installBundle(const QString& bundlePath, const QString& installRoot,
                                               const BundleTransfer& transfer = {},
                                               const std::optional<std::filesystem::path>& keepPreviousAt = {});

// Makes the renames in `folder` (an entry put in, taken out or exchanged) reach the disk. Failures
// are ignored: the renames have happened either way.
void syncFolder(const std::filesystem::path& folder);

// Removes the file, link or whole folder at `path`. Folders that their owner may not read, enter or
// change get those rights first, so a read-only tree goes too; links are never followed. True when
// nothing is left. Blocking.
bool removeTree(const QString& path);

// Removes the download-origin attributes (user.xdg.origin.url, user.xdg.referrer.url) from the
// bundle and everything in it. Failures are ignored. Blocking.
void stripDownloadOrigin(const QString& bundlePath);
} // namespace AppInstaller
