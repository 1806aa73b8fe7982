/*
 * Picks a folder that this user alone may enter: XDG_RUNTIME_DIR if it qualifies, else one under
 * the cache folder. The first is only checked, never altered; the second is created, has its mode
 * corrected and must then pass isPrivate(). Nothing is cached, so path() checks again on each
 * call.
 */
#include "RuntimeFolder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Makes `folder` if it is missing and takes away the rights of others when it is ours; the result
// is checked by isPrivate().
void makePrivate(const QString& folder) {
    const QByteArray encoded = QFile::encodeName(folder);
    // An existing folder goes on to the steps below, which may still correct its mode.
    if (::mkdir(encoded.constData(), 0700) != 0 && errno != EEXIST)
        return;
    // fstat() and fchmod() then act on the same folder, even if the path is changed in between.
    const int descriptor = ::open(encoded.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return;
    struct stat status {};
    // The mask includes the setuid, setgid and sticky bits, so 02700 is reset to 0700 as well.
    if (::fstat(descriptor, &status) == 0 && status.st_uid == ::geteuid() && (status.st_mode & 07777) != 0700)
        ::fchmod(descriptor, 0700);
    ::close(descriptor);
}

QString cacheRuntimeFolder() {
    QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    // An unset variable reads as an empty string, which is not absolute, and so ends up here too.
    if (!QDir::isAbsolutePath(cache))
        cache = QDir::homePath() + QStringLiteral("/.cache");
    if (!QDir::isAbsolutePath(cache))
        return {};
    const QString parent = QDir::cleanPath(cache + QStringLiteral("/Quorvane"));
    // Only the parent is made here; makePrivate() creates the last folder with mode 0700 from the
    // start.
    if (!QDir().mkpath(parent))
        return {};
    return parent + QStringLiteral("/runtime");
}
} // namespace

bool RuntimeFolder::isPrivate(const QString& folder) {
    struct stat status {};
    return QDir::isAbsolutePath(folder) && ::lstat(QFile::encodeName(folder).constData(), &status) == 0 &&
           S_ISDIR(status.st_mode) && status.st_uid == ::geteuid() && (status.st_mode & 07777) == 0700;
}

std::optional<QString> RuntimeFolder::path() {
    // cleanPath() drops a trailing slash, with which lstat() would follow a symbolic link.
    const QString runtime = QDir::cleanPath(qEnvironmentVariable("XDG_RUNTIME_DIR"));
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && isPrivate(runtime))
        return runtime;
    const QString fallback = cacheRuntimeFolder();
    if (fallback.isEmpty())
        return std::nullopt;
    makePrivate(fallback);
    if (!isPrivate(fallback))
        return std::nullopt;
    return fallback;
}

std::optional<QString> RuntimeFolder::filePath(const QString& name) {
    const std::optional<QString> folder = path();
    if (!folder)
        return std::nullopt;
    return *folder + u'/' + name;
}
