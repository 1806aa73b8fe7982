#include "CachedImageProvider.h"

#include "net/HttpCache.h"
#include "net/Network.h"

#include <QImageReader>
#include <QNetworkDiskCache>
#include <QUrl>

#include <memory>

namespace {
// The size an image is shown at for the size a view asks for: a side of 0 follows the other one,
// keeping the image's proportions, as Qt Quick's own images do; nothing asked keeps its own size.
QSize shownSize(const QSize& image, const QSize& requested) {
    const int width = requested.width();
    const int height = requested.height();
    if (image.isEmpty() || (width <= 0 && height <= 0))
        return image;
    if (width > 0 && height > 0)
        return image.scaled(requested, Qt::KeepAspectRatio);
    if (width > 0)
        return {width, qMax(1, qRound(double(image.height()) * width / image.width()))};
    return {qMax(1, qRound(double(image.width()) * height / image.height())), height};
}
} // namespace

CachedImageProvider::CachedImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage CachedImageProvider::cachedImage(const QUrl& url, const QSize& requestedSize) {
    if (!Network::isImageAddress(url))
        return {};
    // A cache object of our own over the shared folder: the network managers' caches live on other
    // threads, and the folder's files are only ever replaced whole.
    QNetworkDiskCache cache;
    cache.setCacheDirectory(HttpCache::directory());
    std::unique_ptr<QIODevice> body(cache.data(url));
    // What an earlier version kept past the images' bound is not read.
    if (!body || body->size() > Network::imageLimits.mostBytes)
        return {};
    QImageReader reader(body.get());
    // Decoded at the size shown where the format can, else scaled down as it is read.
    const QSize shown = shownSize(reader.size(), requestedSize);
    if (shown.isValid() && shown != reader.size())
        reader.setScaledSize(shown);
    return reader.read();
}

QImage CachedImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    // Views pass the URL percent-encoded so that it survives as one image id.
    const QString text = id.contains(u"://") ? id : QUrl::fromPercentEncoding(id.toUtf8());
    QImage image = cachedImage(QUrl(text, QUrl::StrictMode), requestedSize);
    const QSize shown = shownSize(image.size(), requestedSize);
    if (shown != image.size())
        image = image.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (size)
        *size = image.size();
    return image;
}
