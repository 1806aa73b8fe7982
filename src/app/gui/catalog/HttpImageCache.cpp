/*
 * Looks up an address's stored metadata through a short-lived cache object, and counts retry
 * rounds for views to watch.
 */
#include "HttpImageCache.h"

#include "platform/HttpCache.h"

#include <QNetworkDiskCache>

bool HttpImageCache::contains(const QUrl& url) const {
    if (!url.isValid() || url.isRelative())
        return false;
    QNetworkDiskCache cache;
    cache.setCacheDirectory(HttpCache::directory());
    return cache.metaData(url).isValid();
}

void HttpImageCache::retryFailed() {
    ++m_retryRound;
    Q_EMIT retryRoundChanged();
}
