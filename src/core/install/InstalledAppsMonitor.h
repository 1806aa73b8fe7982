#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QFileSystemWatcher;

// Watches the install folder (inotify) and calls its action on the main thread after each change.
// Idle until started on a folder that exists; a watched folder that is deleted or renamed reports
// that change and ends the watch, so that the next start can watch the folder again once it is back.
class InstalledAppsMonitor : public QObject {
    Q_OBJECT

public:
    explicit InstalledAppsMonitor(QObject* parent = nullptr);
    ~InstalledAppsMonitor() override;

    // Watches `folder`, replacing any earlier watch and action. The action is kept even when the
    // folder does not exist (then nothing is watched).
    void start(const QString& folder, std::function<void()> onChange);
    // Ends the watch and drops the action.
    void stop();
    bool isWatching() const { return m_watcher != nullptr; }

private:
    void folderChanged();

    QFileSystemWatcher* m_watcher = nullptr;
    std::function<void()> m_onChange;
};
