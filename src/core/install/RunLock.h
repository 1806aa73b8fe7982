#pragma once

#include <QString>

#include <optional>

// An advisory lock (flock) on a lock file, held for as long as the object lives: it marks the
// working files of a running installation as in use, so that the sweep of another client leaves
// them alone. The lock goes with the process, however it ends.
class RunLock {
public:
    // Creates `path` if needed and takes its lock; nothing when that fails.
    static std::optional<RunLock> acquire(const QString& path);

    RunLock(RunLock&& other) noexcept;
    RunLock& operator=(RunLock&&) = delete;
    RunLock(const RunLock&) = delete;
    ~RunLock();

private:
    explicit RunLock(int descriptor)
        : m_descriptor(descriptor) {}
    int m_descriptor = -1;
};

namespace AppInstaller {
// Removes what runs that ended without cleaning up left behind: working folders and downloads in
// the temporary folder, staging and replaced copies in the install folder, each only when no live
// process holds its lock. Stops after `budgetMs`. Blocking; returns how many it removed.
int sweepLeftovers(int budgetMs = 5000);
// Runs sweepLeftovers() on the thread pool.
void startSweep();

// The lock file of a staging folder ".quorvane-staging-<id>" and its replaced copy
// ".quorvane-previous-<id>": ".quorvane-lock-<id>" beside them.
inline const char* const stagingLockPrefix = ".quorvane-lock-";
} // namespace AppInstaller
