#pragma once

#include "AppInstallError.h"
#include "Result.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <atomic>
#include <optional>

// Unpacks the app bundle of a zip archive into a folder, safely: the entry list is read and checked
// first, then only the entries of the chosen bundle are written. Every entry lands inside the
// folder (no absolute path, no "..", nothing written through a link, no link that points out), only
// files, folders and relative links are accepted, and the archive's size bounds hold while it is
// written. Files get 0644, or 0755 when the archive gives any execute bit; folders 0755; the umask
// applies to both. Blocking; run it off the main thread.
namespace ArchiveExtractor {
enum class Format { zip, compressedTar };

struct Limits {
    qint64 entries = 100'000;
    qint64 entrySize = qint64(4) << 30;
    qint64 total = qint64(16) << 30;
    qint64 ratio = 200; // the unpacked total against the archive's own size
    qint64 pathBytes = 1024;
    qint64 depth = 64;
};

// A regular file written: the archive's permission bits for it (masked with 0777), and its SHA-256
// (lower-case hex) computed while it was written, so that checking the bundle needs no second read.
struct ExtractedFile {
    std::optional<QByteArray> sha256; // nothing when the hash could not follow the data
    int mode = 0;
};
// By path relative to the bundle.
using ExtractedFiles = QHash<QString, ExtractedFile>;

struct Bundle {
    QString path; // inside the destination
    ExtractedFiles files;
};

// Writes the bundle that AppInstaller::findAppBundle() chooses among the archive's entries
// (`preferredName` first) into `destination`. No bundle: invalidArchive. Setting `cancelled`
// stops the work soon: cancelled. Other failures are installFailed with a detail that begins with
// "unzip: ". What was written stays for the caller to remove.
Result<Bundle, AppInstallError> extractBundle(const QString& archivePath, const QString& destination,
                                              const QString& preferredName,
                                              const std::atomic<bool>* cancelled = nullptr, const Limits& limits = {});

// Writes every entry of the archive into `destination`, with the same checks, bounds and modes.
// The files written, by path relative to `destination`.
Result<ExtractedFiles, AppInstallError> extractTree(const QString& archivePath, const QString& destination,
                                                    Format format, const std::atomic<bool>* cancelled = nullptr,
                                                    const Limits& limits = {});

// Whether a link at `linkPath` (relative to a root folder) pointing at `target` stays inside that
// root, whatever the other links in it point at: the target is relative, its ".." parts come
// first and do not climb above the root, and the rest goes only downwards.
bool linkStaysInside(const QString& linkPath, const QString& target);
} // namespace ArchiveExtractor
