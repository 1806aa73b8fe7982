#pragma once

#include <QObject>
#include <QString>

#include <atomic>

// Stops running installations. An installation given one stops soon after cancel(): its download is
// aborted, unpacking stops, nothing is swapped into the install folder afterwards, and it fails
// with AppInstallError cancelled after removing what it made. The previous copy stays.
class AppInstallCancellation : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Main thread.
    void cancel();
    bool isCancelled() const { return m_cancelled.load(); }
    // For blocking work on other threads.
    const std::atomic<bool>* flag() const { return &m_cancelled; }

Q_SIGNALS:
    void cancelRequested();

private:
    std::atomic<bool> m_cancelled{false};
};

// What running installations made: their working folders and downloads. When the application
// quits while they run, every installation is cancelled, the blocking work it started is awaited
// and these files are removed, since the installations themselves never resume. Main thread.
namespace InstallLeftovers {
void add(const QString& path);
void remove(const QString& path);
void addCancellation(AppInstallCancellation* cancellation);
void removeCancellation(AppInstallCancellation* cancellation);
// What the quit does; also for tests.
void cleanUpNow();
} // namespace InstallLeftovers
