#include "HttpImageCache.h"

#include "net/HttpCache.h"
#include "net/Network.h"

#include <QNetworkDiskCache>

HttpImageCache::HttpImageCache(QObject* parent)
    : QObject(parent) {}

HttpImageCache::~HttpImageCache() = default;

QUrl HttpImageCache::fallbackSource(const QUrl& url) const {
    if (!Network::isImageAddress(url))
        return {};
    if (!m_cache)
        m_cache.reset(HttpCache::create(nullptr));
    if (!m_cache->metaData(url).isValid())
        return {};
    // Views pass the address percent-encoded, so that it stays one image id.
    return QUrl(QStringLiteral("image://httpcache/") + QString::fromLatin1(QUrl::toPercentEncoding(url.toString())));
}

void HttpImageCache::retryFailed() {
    if (m_releasing)
        return;
    // Views that share a failed picture share its failure too: it goes only once none holds it.
    m_releasing = true;
    ++m_retryRound;
    Q_EMIT retryRoundChanged();
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_failed.clear();
            m_releasing = false;
            ++m_retryRound;
            Q_EMIT retryRoundChanged();
        },
        Qt::QueuedConnection);
}

void HttpImageCache::noteFailed(const QUrl& url) {
    if (url.isEmpty())
        return;
    if (m_failed.size() >= maxFailed)
        m_failed.clear();
    m_failed.insert(url);
}

bool HttpImageCache::waitsForRetry(const QUrl& url, int round) const {
    Q_UNUSED(round)
    return m_failed.contains(url);
}
