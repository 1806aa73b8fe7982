#pragma once

#include "PlatformServices.h"
#include "platform/FreedesktopNotificationCenter.h"
#include "platform/LibsecretStore.h"
#include "platform/XdgUrlOpener.h"

// The Linux implementations of the platform services. Made after the application object, since
// the notification centre and the network need its event loop.
class DesktopServices {
public:
    DesktopServices();
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    PlatformServices& services() { return m_services; }

private:
    LibsecretStore m_secretStore;
    XdgUrlOpener m_urlOpener;
    FreedesktopNotificationCenter m_notificationCenter;
    PlatformServices m_services;
};
