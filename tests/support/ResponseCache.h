#pragma once

#include "net/HttpCache.h"

#include <QBuffer>
#include <QIODevice>
#include <QImage>
#include <QNetworkCacheMetaData>
#include <QNetworkDiskCache>
#include <QUrl>

#include <memory>

// Stores `body` in the shared response cache as the answer for `url`, as an earlier load through
// the window's network access would have.
inline bool storeInResponseCache(const QUrl& url, const QByteArray& body) {
    const std::unique_ptr<QNetworkDiskCache> cache(HttpCache::create(nullptr));
    QNetworkCacheMetaData metaData;
    metaData.setUrl(url);
    metaData.setSaveToDisk(true);
    QIODevice* device = cache->prepare(metaData);
    if (!device)
        return false;
    if (device->write(body) != body.size()) {
        cache->remove(url);
        return false;
    }
    cache->insert(device);
    return cache->metaData(url).isValid();
}

// Stores a PNG picture of `size`, one colour, as the answer for `url`. (For tests that link Qt Gui.)
inline bool storePictureInResponseCache(const QUrl& url, const QSize& size, const QColor& colour) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    return buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG") && storeInResponseCache(url, bytes);
}
