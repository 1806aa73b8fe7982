#pragma once

#include "FileManager.h"

#include <QDBusConnection>
#include <QObject>

class UrlOpener;

// The file manager of the Linux desktop: org.freedesktop.FileManager1's ShowItems on the session
// bus. Without a file manager on the bus, or when it refuses, the file's folder opens through
// `folderOpener` instead.
class FreedesktopFileManager : public QObject, public FileManager {
    Q_OBJECT

public:
    // `folderOpener` outlives the file manager.
    FreedesktopFileManager(const QDBusConnection& bus, UrlOpener& folderOpener, QObject* parent = nullptr);

    void showItem(const QString& path) override;

    // How long the file manager may take to answer before its folder opens instead.
    static constexpr int callTimeoutMs = 5000;

private:
    QDBusConnection m_bus;
    UrlOpener& m_folderOpener;
};
