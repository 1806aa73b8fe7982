#pragma once

#include "AppInstallError.h"
#include "Result.h"

#include <QByteArray>
#include <QHash>
#include <QString>

// Unpacks a zip archive into a folder, safely: every entry lands inside the folder (no absolute
// path, no "..", nothing written through a link, no link that points out), and only files,
// folders and relative links are accepted. Blocking; run it off the main thread.
namespace ArchiveExtractor {
// SHA-256 (lower-case hex) of every regular file written, by its path relative to the folder,
// computed while the file is written so that checking the bundle needs no second read.
using FileHashes = QHash<QString, QByteArray>;

enum class Format { zip, compressedTar };

// Failures are installFailed with a detail that begins with "unzip: ".
Result<FileHashes, AppInstallError> extract(const QString& archivePath, const QString& destination,
                                            Format format = Format::zip);

// Whether a link at `linkPath` (relative to a root folder) pointing at `target` stays inside that
// root, whatever the other links in it point at: the target is relative, its ".." parts come
// first and do not climb above the root, and the rest goes only downwards.
bool linkStaysInside(const QString& linkPath, const QString& target);
} // namespace ArchiveExtractor
