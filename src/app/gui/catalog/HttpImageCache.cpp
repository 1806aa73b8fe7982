#include "HttpImageCache.h"

#include "platform/HttpCache.h"

#include <QNetworkDiskCache>

HttpImageCache::HttpImageCache(QObject* parent)
    : QObject(parent) {}

HttpImageCache::~HttpImageCache() = default;

QUrl HttpImageCache::fallbackSource(const QUrl& url) const {
    if (!url.isValid() || url.isRelative())
        return {};
    if (!m_cache)
        m_cache.reset(HttpCache::create(nullptr));
    if (!m_cache->metaData(url).isValid())
        return {};
    // Views pass the address percent-encoded, so that it stays one image id.
    return QUrl(QStringLiteral("image://httpcache/") + QString::fromLatin1(QUrl::toPercentEncoding(url.toString())));
}

void HttpImageCache::retryFailed() {
    ++m_retryRound;
    Q_EMIT retryRoundChanged();
}
