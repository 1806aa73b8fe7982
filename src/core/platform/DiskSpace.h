#pragma once

#include <QString>

#include <optional>

// The free space of file systems, behind a small interface so that tests can give other figures.
class DiskSpace {
public:
    virtual ~DiskSpace() = default;

    // Bytes an ordinary user may still write on the file system that holds `path`, or its nearest
    // existing parent folder; nothing when that cannot be told.
    virtual std::optional<qint64> available(const QString& path) const = 0;
    // Which file system that is, so that two folders on one are counted together.
    virtual std::optional<quint64> fileSystem(const QString& path) const = 0;

    // The system's figures.
    static const DiskSpace& system();
};
