/*
 * Shows a file in the desktop's file manager with one asynchronous D-Bus call, so the caller never
 * waits for the answer. The containing folder is worked out first, because both fallbacks need it:
 * at once when the bus is not connected, or later when the call ends in an error.
 */
#include "FreedesktopFileManager.h"

#include "UrlOpener.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFileInfo>
#include <QUrl>

FreedesktopFileManager::FreedesktopFileManager(const QDBusConnection& bus, UrlOpener& folderOpener, QObject* parent)
    : QObject(parent)
    , m_bus(bus)
    , m_folderOpener(folderOpener) {}

void FreedesktopFileManager::showItem(const QString& path) {
    const QFileInfo file(path);
    const QUrl folder = QUrl::fromLocalFile(file.absolutePath());
    if (!m_bus.isConnected()) {
        m_folderOpener.openUrl(folder);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // The URIs to select, and the startup notification id (none).
    call << QStringList{QUrl::fromLocalFile(file.absoluteFilePath()).toString(QUrl::FullyEncoded)} << QString();
    // A timeout also arrives as an error. As a child of this object, the watcher goes with it.
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, callTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, folder] {
        watcher->deleteLater();
        if (watcher->isError())
            m_folderOpener.openUrl(folder);
    });
}
