/*
 * Answers both questions by asking the kernel about the nearest existing folder, so a download
 * target can be measured before it is created. A failed system call gives an empty result, not
 * zero.
 */
#include "DiskSpace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <sys/statvfs.h>

namespace {
// The path itself when it exists, else its nearest existing parent.
QByteArray existingFolder(const QString& path) {
    QString folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // With only /data present, "/data/a/b" becomes "/data"; the root check guarantees an end.
    while (!QFileInfo::exists(folder) && folder != u"/")
        folder = QFileInfo(folder).path();
    return QFile::encodeName(folder);
}

class SystemDiskSpace : public DiskSpace {
public:
    std::optional<qint64> available(const QString& path) const override {
        struct statvfs info {};
        if (::statvfs(existingFolder(path).constData(), &info) != 0)
            return std::nullopt;
        // Blocks are counted in units of f_frsize, and widening before multiplying avoids overflow
        // where those types are 32-bit.
        return static_cast<qint64>(info.f_bavail) * static_cast<qint64>(info.f_frsize);
    }

    std::optional<quint64> fileSystem(const QString& path) const override {
        struct stat info {};
        if (::stat(existingFolder(path).constData(), &info) != 0)
            return std::nullopt;
        return static_cast<quint64>(info.st_dev);
    }
};
} // namespace

const DiskSpace& DiskSpace::system() {
    static const SystemDiskSpace system;
    return system;
}
