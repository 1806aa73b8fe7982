#pragma once

#include <QQuickImageProvider>

// "image://httpcache/<url>": the image stored for <url> in the shared HTTP response cache, read
// without any network traffic. An icon that loaded once keeps showing while it loads again.
class CachedImageProvider : public QQuickImageProvider {
public:
    CachedImageProvider();

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

    static QImage cachedImage(const QUrl& url);
};
