#pragma once

#include "net/Network.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>

// The network access manager a test hands to what it makes, one per process and made like the
// client's own: the shared response cache, the system proxy configuration and the redirect rule.
inline QNetworkAccessManager& testNetwork() {
    static QNetworkAccessManager* const manager = Network::createManager(QCoreApplication::instance());
    return *manager;
}
