#pragma once

#include "install/InstallContext.h"

#include <QString>

class AppLauncher;
class Clock;
class DiskSpace;
class NotificationCenter;
class QNetworkAccessManager;
class SecretStore;
class UrlOpener;

// The desktop facilities the client runs on, made once per process by the entry point and handed
// to whichever front end runs: the window's composition root or the command line. Tests hand in
// their own.
struct PlatformServices {
    SecretStore& secretStore;
    UrlOpener& urlOpener;
    NotificationCenter& notificationCenter;
    AppLauncher& appLauncher;
    QNetworkAccessManager& network;
    QString installRoot;
    Clock& clock;
    const DiskSpace& diskSpace;

    // What the installations of this process work with.
    InstallContext installContext() const { return {installRoot, clock, diskSpace}; }
};
