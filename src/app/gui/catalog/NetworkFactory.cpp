/*
 * Builds a manager owned by the given parent; setCache in turn makes the manager own its cache.
 */
#include "NetworkFactory.h"

#include "platform/HttpCache.h"

#include <QNetworkAccessManager>
#include <QNetworkDiskCache>

QNetworkAccessManager* NetworkFactory::create(QObject* parent) {
    auto* manager = new QNetworkAccessManager(parent);
    manager->setCache(HttpCache::create(manager));
    return manager;
}
