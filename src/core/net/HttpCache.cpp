/*
 * Creates a disk cache, owned by the given parent, that stores responses in one fixed folder and
 * is limited to 256 MiB.
 */
#include "HttpCache.h"

#include <QNetworkDiskCache>
#include <QStandardPaths>

QString HttpCache::directory() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/Quorvane/http");
}

QNetworkDiskCache* HttpCache::create(QObject* parent) {
    auto* cache = new QNetworkDiskCache(parent);
    cache->setCacheDirectory(directory());
    cache->setMaximumCacheSize(256LL * 1024 * 1024);
    return cache;
}
