#include "AppInstaller.h"
#include "InstallSteps.h"
#include "RunLock.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QtConcurrent/QtConcurrentRun>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

std::optional<RunLock> RunLock::acquire(const QString& path) {
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return std::nullopt;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        ::close(descriptor);
        return std::nullopt;
    }
    return RunLock(descriptor);
}

RunLock::RunLock(RunLock&& other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1)) {}

RunLock::~RunLock() {
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

namespace {
// The lock of a dead run: the file still exists, it is ours, and nobody holds it. The returned
// descriptor keeps it locked while its files are removed; -1 when the run is alive or unknown.
int takeDeadLock(const QString& path) {
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return -1;
    struct stat status {};
    // A lock file already unlinked belongs to a run that removed its own files.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0 || ::fstat(descriptor, &status) != 0 || status.st_nlink == 0 ||
        status.st_uid != ::getuid()) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

bool isOurs(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && status.st_uid == ::getuid();
}
} // namespace

int AppInstaller::sweepLeftovers(int budgetMs) {
    QElapsedTimer clock;
    clock.start();
    int removed = 0;
    const auto remove = [&removed](const QString& path) {
        if (removeTree(path))
            ++removed;
    };

    // Working folders hold their lock inside; downloads are locked themselves while they are written.
    const QDir temporary(QDir::tempPath());
    const QStringList working =
        temporary.entryList({QStringLiteral("quorvane-install-*"), QStringLiteral("quorvane-dl-*.zip")},
                            QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& name : working) {
        if (clock.elapsed() > budgetMs)
            return removed;
        const QString path = temporary.filePath(name);
        if (!isOurs(path))
            continue;
        const bool folder = name.startsWith(QStringLiteral("quorvane-install-"));
        const int lock = takeDeadLock(folder ? path + QStringLiteral("/lock") : path);
        if (lock < 0)
            continue;
        remove(path);
        ::close(lock);
    }

    // Staging and replaced copies: by the lock beside them; without one they are not a live run's,
    // since a run takes its lock before it makes them.
    const QDir root(installRoot());
    const QStringList hidden =
        root.entryList({QStringLiteral(".quorvane-*")}, QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden);
    const QString lockPrefix = QString::fromLatin1(stagingLockPrefix);
    for (const QString& name : hidden) {
        if (clock.elapsed() > budgetMs)
            return removed;
        if (!name.startsWith(lockPrefix))
            continue;
        const int lock = takeDeadLock(root.filePath(name));
        if (lock < 0)
            continue;
        const QString id = name.mid(lockPrefix.size());
        remove(root.filePath(QStringLiteral(".quorvane-staging-") + id));
        remove(root.filePath(QStringLiteral(".quorvane-previous-") + id));
        QFile::remove(root.filePath(name));
        ::close(lock);
    }
    for (const QString& name : hidden) {
        if (clock.elapsed() > budgetMs)
            return removed;
        const QString id = name.section(u'-', 2);
        const bool copy = name.startsWith(QStringLiteral(".quorvane-staging-")) ||
                          name.startsWith(QStringLiteral(".quorvane-previous-"));
        if (copy && !QFileInfo::exists(root.filePath(lockPrefix + id)) && isOurs(root.filePath(name)))
            remove(root.filePath(name));
    }
    return removed;
}

void AppInstaller::startSweep() {
    QThreadPool::globalInstance()->start([] { sweepLeftovers(); });
}
