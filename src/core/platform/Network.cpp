#include "Network.h"

#include "HttpCache.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkProxyFactory>

QNetworkAccessManager* Network::manager() {
    static QNetworkAccessManager* manager = [] {
        QNetworkProxyFactory::setUseSystemConfiguration(true);
        auto* nam = new QNetworkAccessManager(QCoreApplication::instance());
        nam->setCache(HttpCache::create(nam));
        return nam;
    }();
    return manager;
}
