#include "DesktopServices.h"

#include "install/AppInstaller.h"
#include "platform/AppLauncher.h"
#include "platform/Clock.h"
#include "platform/Network.h"

DesktopServices::DesktopServices()
    : m_services{m_secretStore,         m_urlOpener,         m_notificationCenter,
                 AppLauncher::system(), *Network::manager(), AppInstaller::installRoot(),
                 Clock::system()} {}
