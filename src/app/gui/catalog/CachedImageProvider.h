#pragma once

#include <QQuickImageProvider>

// "image://httpcache/<url>": the image stored for <url> in the shared HTTP response cache, read
// without any network traffic. An icon that loaded once keeps showing while it loads again.
class CachedImageProvider : public QQuickImageProvider {
public:
    CachedImageProvider();

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

    // Decoded at the size a view asks for (see requestImage); nothing for an address no image may
    // come from.
    static QImage cachedImage(const QUrl& url, const QSize& requestedSize = {});
};
