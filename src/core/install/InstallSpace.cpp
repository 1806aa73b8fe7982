/*
 * Estimates what an installation will write and compares it with the free space. forArchive()
 * gives the two amounts; check() tests them as one sum or folder by folder.
 */
#include "InstallSpace.h"

#include "platform/DiskSpace.h"

InstallSpace::Need InstallSpace::forArchive(qint64 archiveBytes) {
    const qint64 archive = std::max<qint64>(archiveBytes, 0);
    // A 50 MB archive needs 150 MB in the temporary folder and 100 MB in the install folder.
    return {archive + unpackFactor * archive, unpackFactor * archive};
}

std::optional<AppInstallError> InstallSpace::check(const DiskSpace& space, const QString& appName, const Need& need,
                                                   const QString& temporaryFolder, const QString& installRoot,
                                                   const Freed& freed) {
    const auto temporaryDisk = space.fileSystem(temporaryFolder);
    // Two unknown file systems would compare equal as empty optionals, so the first must be known.
    const bool shared = temporaryDisk && temporaryDisk == space.fileSystem(installRoot);
    const std::optional<quint64> freedDisk = freed.bytes > 0 ? space.fileSystem(freed.folder) : std::nullopt;
    const quint64 freedDiskId = freedDisk.value_or(0);
    const auto shortOf = [&](const QString& folder, qint64 bytes) -> std::optional<AppInstallError> {
        std::optional<qint64> available = space.available(folder);
        // An unknown file system falls back to an id that differs from the freed one, so the freed
        // bytes are not credited to it.
        if (available && freedDisk.has_value() && space.fileSystem(folder).value_or(freedDiskId + 1) == freedDiskId)
            *available += freed.bytes;
        const qint64 needed = bytes + spareBytes;
        if (!available || *available >= needed)
            return std::nullopt;
        return AppInstallError::notEnoughSpace(appName, needed, *available);
    };
    if (shared)
        return shortOf(temporaryFolder, need.temporary + need.install);
    if (auto error = shortOf(temporaryFolder, need.temporary))
        return error;
    return shortOf(installRoot, need.install);
}
