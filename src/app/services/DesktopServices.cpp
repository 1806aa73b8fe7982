#include "DesktopServices.h"

#include "install/AppInstaller.h"
#include "net/Network.h"
#include "platform/AppLauncher.h"
#include "platform/Clock.h"
#include "platform/DiskSpace.h"

#include <QCoreApplication>

namespace {
// The one network access manager of the process, made with the first services; it lives as long
// as the application object.
QNetworkAccessManager& processNetwork() {
    static QNetworkAccessManager* const manager = Network::createManager(QCoreApplication::instance());
    return *manager;
}
} // namespace

DesktopServices::DesktopServices()
    : m_services{m_secretStore,         m_urlOpener,        m_notificationCenter,
                 AppLauncher::system(), processNetwork(),   AppInstaller::installRoot(),
                 Clock::system(),       DiskSpace::system()} {}
