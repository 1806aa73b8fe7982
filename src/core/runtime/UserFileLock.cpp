/*
 * Gives the user's processes a lock tied to an open file in the folder that RuntimeFolder picks.
 * acquire() resolves the path, opens the file and polls flock() until it succeeds or the bound has
 * passed; each failure returns a default-constructed lock. The returned object carries the lock
 * until it is moved from, released or destroyed.
 */
#include "UserFileLock.h"

#include "RuntimeFolder.h"

#include <QCoro/QCoroTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace {
constexpr std::chrono::milliseconds pollInterval(25);

int openLockFile(const QString& path) {
    int fd = -1;
    do {
        fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// LOCK_NB returns at once when the lock is held elsewhere. errno then stays EWOULDBLOCK for
// acquire(), which must read it before any other call can change it.
bool tryLock(int fd) {
    int result = -1;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result < 0 && errno == EINTR);
    return result == 0;
}
} // namespace

UserFileLock::~UserFileLock() {
    release();
}

UserFileLock::UserFileLock(UserFileLock&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)) {}

// A lock already held is dropped before the other is taken over; the self-check keeps an object
// from releasing its own.
UserFileLock& UserFileLock::operator=(UserFileLock&& other) noexcept {
    if (this != &other) {
        release();
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

void UserFileLock::release() {
    if (m_fd < 0)
        return;
    ::close(m_fd); // closing the only descriptor drops the lock
    m_fd = -1;
}

std::optional<QString> UserFileLock::pathFor(const QString& name) {
    return RuntimeFolder::filePath(name);
}

QCoro::Task<UserFileLock> UserFileLock::acquire(QString name, std::chrono::milliseconds bound) {
    // Never in a shared folder or one relative to the current folder: there it would not bind the
    // user's other processes, and another user could hold it.
    const std::optional<QString> path = pathFor(name);
    if (!path)
        co_return UserFileLock();
    const int fd = openLockFile(*path);
    if (fd < 0)
        co_return UserFileLock();
    UserFileLock lock(fd);
    QElapsedTimer waited;
    waited.start();
    while (!tryLock(fd)) {
        // Any other error ends the wait at once, since polling would not cure it. A bound of 0
        // means a single try.
        if (errno != EWOULDBLOCK || waited.elapsed() >= bound.count())
            co_return UserFileLock();
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(pollInterval);
        // Suspends the coroutine instead of the thread, so the thread needs a running event loop
        // for the timer to fire.
        co_await timer;
    }
    co_return lock;
}
