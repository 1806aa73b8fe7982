#pragma once

#include "AppInstallError.h"

#include <QString>

#include <optional>

class DiskSpace;

// Whether an installation fits on the disks it writes to: the archive and its unpacked copy in the
// temporary folder, the staged copy in the install folder, with 100 MB to spare on each file
// system (one sum where both folders share one).
namespace InstallSpace {
constexpr qint64 spareBytes = 100'000'000;
// The unpacked size against the archive's, before the archive can be read: app bundles are mostly
// machine code and images that deflate to about half their size or less.
constexpr qint64 unpackFactor = 2;

// What an installation still has to write, in bytes.
struct Need {
    qint64 temporary = 0; // in the temporary folder
    qint64 install = 0;   // in the install folder
};

// Before the download, from the archive's size: the archive, its unpacked copy and the staged copy.
Need forArchive(qint64 archiveBytes);

// Bytes that deleting something in `folder` would free on its file system.
struct Freed {
    QString folder;
    qint64 bytes = 0;
};

// notEnoughSpace for `appName` with the figures of `disks` for the first file system that is
// short; nothing when everything fits or the free space cannot be told. With `freed`, as if that
// were free too.
std::optional<AppInstallError> check(const DiskSpace& disks, const QString& appName, const Need& need,
                                     const QString& temporaryFolder, const QString& installRoot,
                                     const Freed& freed = {});
} // namespace InstallSpace
