/*
 * Takes an flock without waiting and holds it through an open descriptor, which the destructor
 * closes to release the lock.
 */
#include "RunLock.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

std::optional<RunLock> RunLock::acquire(const QString& path) {
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return std::nullopt;
    struct stat status {};
    // The link count is read only once the lock is held: a file unlinked between open and flock
    // could still be locked, but others opening the path would not meet that lock.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0 || ::fstat(descriptor, &status) != 0 || status.st_nlink == 0) {
        ::close(descriptor);
        return std::nullopt;
    }
    return RunLock(descriptor);
}

std::optional<RunLock> RunLock::acquireNew(const std::function<QString()>& nextPath, QString& path) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        path = nextPath();
        if (std::optional<RunLock> lock = acquire(path))
            return lock;
    }
    return std::nullopt;
}

bool RunLock::setNote(const QByteArray& note) {
    // Emptied first, so that a shorter note leaves no tail of a longer one.
    return ::ftruncate(m_descriptor, 0) == 0 &&
           ::pwrite(m_descriptor, note.constData(), size_t(note.size()), 0) == ssize_t(note.size());
}

// The source is left with -1, so its destructor does not close the descriptor that moved here.
RunLock::RunLock(RunLock&& other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1)) {}

RunLock::~RunLock() {
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}
