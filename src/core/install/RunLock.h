#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// An advisory lock (flock) on a lock file, held for as long as the object lives: it marks the
// working files of a running installation as in use, so that the sweep of another client leaves
// them alone. The lock goes with the process, however it ends.
class RunLock {
public:
    // Creates `path` if needed and takes its lock; nothing when that fails, or when the file was
    // removed meanwhile (the sweep of another client took it in the instant before it was held).
    static std::optional<RunLock> acquire(const QString& path);
    // The lock of a fresh path from `nextPath`: a few are tried, for the case above. The path taken
    // goes to `path`.
    static std::optional<RunLock> acquireNew(const std::function<QString()>& nextPath, QString& path);

    // Replaces what the lock file says (what the sweep needs to finish the run's work).
    bool setNote(const QByteArray& note);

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
// process holds its lock; then KeptVersions::tidy(). Stops after `budgetMs`. Blocking; returns how many it removed.
int sweepLeftovers(int budgetMs = 5000);
// Runs sweepLeftovers() on the thread pool.
void startSweep();

// The lock file of a staging folder ".quorvane-staging-<id>" and its replaced copy
// ".quorvane-previous-<id>": ".quorvane-lock-<id>" beside them. It holds the installed bundle's
// file name, so that a replaced copy moved aside can be put back when the run died before the new
// one took its place.
inline const char* const stagingLockPrefix = ".quorvane-lock-";
// The lock file of a working folder: "<folder>.lock" beside it, made before the folder and removed
// after it, so that a working folder without one belongs to no live run.
inline QString workingLockPath(const QString& folder) {
    return folder + QStringLiteral(".lock");
}
} // namespace AppInstaller
