#include "CachedImageProvider.h"

#include "platform/HttpCache.h"

#include <QImageReader>
#include <QNetworkDiskCache>
#include <QUrl>

#include <memory>

CachedImageProvider::CachedImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage CachedImageProvider::cachedImage(const QUrl& url) {
    if (!url.isValid() || url.isRelative())
        return {};
    // A cache object of our own over the shared folder: the network managers' caches live on other
    // threads, and the folder's files are only ever replaced whole.
    QNetworkDiskCache cache;
    cache.setCacheDirectory(HttpCache::directory());
    std::unique_ptr<QIODevice> body(cache.data(url));
    if (!body)
        return {};
    QImageReader reader(body.get());
    return reader.read();
}

QImage CachedImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    // Views pass the URL percent-encoded so that it survives as one image id.
    const QString text = id.contains(u"://") ? id : QUrl::fromPercentEncoding(id.toUtf8());
    QImage image = cachedImage(QUrl(text, QUrl::StrictMode));
    if (!image.isNull() && requestedSize.isValid())
        image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (size)
        *size = image.size();
    return image;
}
