/*
 * Locks between processes with flock() on a file in Qt's runtime location. acquire() opens the
 * file, then tries without blocking and awaits a timer between attempts, so the thread's event
 * loop keeps running. The descriptor in m_fd stands for the lock: a move hands it on and release()
 * closes it.
 */
#include "UserFileLock.h"

#include <QCoro/QCoroTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTimer>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace {
constexpr std::chrono::milliseconds pollInterval(25);

// O_NOFOLLOW makes the open fail when the file itself is a symbolic link. O_CLOEXEC keeps a
// program started later from inheriting the descriptor and with it the lock.
int openLockFile(const QString& path) {
    int fd = -1;
    do {
        fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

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

QString UserFileLock::pathFor(const QString& name) {
    // Qt checks that the folder is the user's own, mode 0700, and makes one when the variable is
    // not set.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)).filePath(name);
}

QCoro::Task<UserFileLock> UserFileLock::acquire(QString name, std::chrono::milliseconds bound) {
    const int fd = openLockFile(pathFor(name));
    if (fd < 0)
        co_return UserFileLock();
    // From here `lock` owns the descriptor, so the early return below closes it.
    UserFileLock lock(fd);
    QElapsedTimer waited;
    waited.start();
    while (!tryLock(fd)) {
        // The bound is checked after a failed try: with 60 ms, tries fall at about 0, 25, 50 and
        // 75 ms, and the last one gives up.
        if (errno != EWOULDBLOCK || waited.elapsed() >= bound.count())
            co_return UserFileLock();
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(pollInterval);
        co_await timer;
    }
    co_return lock;
}
