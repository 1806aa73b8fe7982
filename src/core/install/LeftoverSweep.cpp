#include "AppInstaller.h"
#include "InstallSteps.h"
#include "KeptVersions.h"
#include "RunLock.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QtConcurrent/QtConcurrentRun>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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

// What a dead run's lock file says: the file name of the bundle it was installing; empty when it
// is not one.
QString bundleNameIn(int lock) {
    char buffer[1024];
    const ssize_t size = ::pread(lock, buffer, sizeof buffer, 0);
    QString name = size > 0 ? QFile::decodeName(QByteArray(buffer, int(size))) : QString();
    if (!name.endsWith(QStringLiteral(".app")) || name.startsWith(u'.') || name.contains(u'/'))
        return {};
    return name;
}

class Sweep {
public:
    explicit Sweep(int budgetMs)
        : m_budgetMs(budgetMs) {
        m_clock.start();
    }

    bool overBudget() const { return m_clock.elapsed() > m_budgetMs; }
    int removed() const { return m_removed; }

    void remove(const QString& path) {
        if (QFileInfo::exists(path) && AppInstaller::removeTree(path))
            ++m_removed;
    }

    // Working folders with the lock beside them, downloads locked themselves while written.
    void temporaryFolder() {
        const QDir temporary(QDir::tempPath());
        const QStringList names =
            temporary.entryList({QStringLiteral("quorvane-install-*"), QStringLiteral("quorvane-dl-*.zip")},
                                QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden);
        // Locks first: each takes its folder along.
        for (const QString& name : names) {
            if (overBudget())
                return;
            const QString path = temporary.filePath(name);
            const bool isLock = name.startsWith(QStringLiteral("quorvane-install-")) && name.endsWith(u".lock");
            if ((!isLock && !name.startsWith(QStringLiteral("quorvane-dl-"))) || !isOurs(path))
                continue;
            const int lock = takeDeadLock(path);
            if (lock < 0)
                continue;
            if (isLock)
                remove(path.chopped(5));
            remove(path);
            ::close(lock);
        }
        // A run takes the lock before it makes its folder and removes the lock last: a folder
        // without one belongs to no live run. (Folders of earlier versions hold it inside.)
        for (const QString& name : names) {
            if (overBudget())
                return;
            const QString path = temporary.filePath(name);
            if (!QFileInfo(path).isDir() || QFileInfo::exists(AppInstaller::workingLockPath(path)) || !isOurs(path))
                continue;
            const QString inner = path + QStringLiteral("/lock");
            const int lock = QFileInfo::exists(inner) ? takeDeadLock(inner) : -2;
            if (lock == -1)
                continue;
            remove(path);
            if (lock >= 0)
                ::close(lock);
        }
    }

    // Staging and replaced copies, by the lock beside them; without one they are not a live run's,
    // since a run takes its lock before it makes them.
    void installFolder() {
        const QDir root(AppInstaller::installRoot());
        const QStringList names = root.entryList({QStringLiteral(".quorvane-*")},
                                                 QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden);
        const QString lockPrefix = QString::fromLatin1(AppInstaller::stagingLockPrefix);
        for (const QString& name : names) {
            if (overBudget())
                return;
            if (!name.startsWith(lockPrefix))
                continue;
            const int lock = takeDeadLock(root.filePath(name));
            if (lock < 0)
                continue;
            const QString id = name.mid(lockPrefix.size());
            const QString previous = root.filePath(QStringLiteral(".quorvane-previous-") + id);
            // Died between moving the installed copy aside and putting the new one in its place
            // (file systems without an atomic exchange): the installed copy goes back.
            const QString bundle = bundleNameIn(lock);
            if (!bundle.isEmpty() && QFileInfo(previous).isDir() && !QFileInfo::exists(root.filePath(bundle)))
                QDir(root).rename(QFileInfo(previous).fileName(), bundle);
            remove(root.filePath(QStringLiteral(".quorvane-staging-") + id));
            remove(previous);
            QFile::remove(root.filePath(name));
            ::close(lock);
        }
        for (const QString& name : names) {
            if (overBudget())
                return;
            const QString id = name.section(u'-', 2);
            const bool copy = name.startsWith(QStringLiteral(".quorvane-staging-")) ||
                              name.startsWith(QStringLiteral(".quorvane-previous-"));
            if (copy && !QFileInfo::exists(root.filePath(lockPrefix + id)) && isOurs(root.filePath(name)))
                remove(root.filePath(name));
        }
    }

private:
    QElapsedTimer m_clock;
    int m_budgetMs;
    int m_removed = 0;
};
} // namespace

int AppInstaller::sweepLeftovers(int budgetMs) {
    Sweep sweep(budgetMs);
    sweep.temporaryFolder();
    sweep.installFolder();
    return sweep.removed() + KeptVersions::tidy();
}

void AppInstaller::startSweep() {
    QThreadPool::globalInstance()->start([] { sweepLeftovers(); });
}
