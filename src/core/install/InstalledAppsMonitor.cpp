#include "InstalledAppsMonitor.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>

InstalledAppsMonitor::InstalledAppsMonitor(QObject* parent)
    : QObject(parent) {}

InstalledAppsMonitor::~InstalledAppsMonitor() = default;

void InstalledAppsMonitor::start(const QString& folder, std::function<void()> onChange) {
    stop();
    m_onChange = std::move(onChange);
    if (!QFileInfo(folder).isDir())
        return;
    // One watcher per watch: deleting it closes its inotify descriptor.
    auto* watcher = new QFileSystemWatcher(this);
    if (!watcher->addPath(folder)) {
        delete watcher;
        return;
    }
    connect(watcher, &QFileSystemWatcher::directoryChanged, this, &InstalledAppsMonitor::folderChanged);
    m_watcher = watcher;
}

void InstalledAppsMonitor::stop() {
    delete m_watcher;
    m_watcher = nullptr;
    m_onChange = nullptr;
}

void InstalledAppsMonitor::folderChanged() {
    // The watcher silently drops a folder that was deleted or renamed away; then this watch is over.
    if (m_watcher && m_watcher->directories().isEmpty()) {
        m_watcher->deleteLater();
        m_watcher = nullptr;
    }
    if (m_onChange) {
        // Copied: the action may restart the monitor and so replace itself.
        const std::function<void()> action = m_onChange;
        action();
    }
}
