#pragma once

#include "platform/Clock.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class AppInstallJobs;
class AppLauncher;
class AuthSession;
class CatalogStore;
class ToastCenter;
class UrlOpener;

// What every install button works with: the session, the catalog, the toast centre, the running
// installations, the launcher of installed apps, the browser and the clock of the self-clearing
// status texts.
// The composition root makes one; QML hands it to the buttons; tests make their own.
struct InstallEnvironment : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the composition root")

public:
    AuthSession* session = nullptr;
    CatalogStore* catalog = nullptr;
    ToastCenter* toast = nullptr; // may be absent
    AppInstallJobs* jobs = nullptr;
    AppLauncher* launcher = nullptr;
    UrlOpener* browser = nullptr; // the membership page of "Join"; may be absent
    Clock* clock = &Clock::system();
};
