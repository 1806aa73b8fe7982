#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

// An advisory lock that every process of the user takes on one file in the user's private runtime
// folder (RuntimeFolder). Waiting never blocks the thread; the lock goes with the object.
class UserFileLock {
public:
    UserFileLock() = default;
    ~UserFileLock();
    UserFileLock(UserFileLock&& other) noexcept;
    UserFileLock& operator=(UserFileLock&& other) noexcept;
    UserFileLock(const UserFileLock&) = delete;
    UserFileLock& operator=(const UserFileLock&) = delete;

    // Takes the lock on `name` in the runtime folder, waiting at most `bound` for another holder.
    // An object that does not hold the lock comes back when the wait ran out or the file could not
    // be opened.
    static QCoro::Task<UserFileLock> acquire(QString name, std::chrono::milliseconds bound);

    bool isHeld() const { return m_fd >= 0; }
    void release();

    // Nothing when the user has no private runtime folder.
    static std::optional<QString> pathFor(const QString& name);

private:
    explicit UserFileLock(int fd)
        : m_fd(fd) {}
    int m_fd = -1;
};
