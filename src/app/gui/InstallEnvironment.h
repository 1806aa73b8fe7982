#pragma once

#include "platform/Clock.h"

class AppInstallJobs;
class AppLauncher;
class AuthSession;
class CatalogStore;
class ToastCenter;

// What every install button works with: the session, the catalog, the toast centre, the running
// installations, the launcher of installed apps and the clock of the self-clearing status texts.
// The composition root makes one and makes it current; tests make their own.
struct InstallEnvironment {
    AuthSession* session = nullptr;
    CatalogStore* catalog = nullptr;
    ToastCenter* toast = nullptr; // may be absent
    AppInstallJobs* jobs = nullptr;
    AppLauncher* launcher = nullptr;
    Clock* clock = &Clock::system();

    // The one the buttons of the window use; null before the window exists.
    static InstallEnvironment* current();
    static void setCurrent(InstallEnvironment* environment);
};
