#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QNetworkDiskCache;

// What a view shows while an image loads again or after it failed: the shared response cache's
// body for the same address, through the "httpcache" image provider, only when there is one (asked
// without network traffic); and when images that failed to load should be asked for again.
class HttpImageCache : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int retryRound READ retryRound NOTIFY retryRoundChanged)

public:
    explicit HttpImageCache(QObject* parent = nullptr);
    ~HttpImageCache() override;

    // The provider's address of what the response cache holds for `url`; empty when it holds nothing.
    Q_INVOKABLE QUrl fallbackSource(const QUrl& url) const;
    // Counts the moments to load failed images again: the service answered again, a new shelf.
    int retryRound() const { return m_retryRound; }
    void retryFailed();

Q_SIGNALS:
    void retryRoundChanged();

private:
    int m_retryRound = 0;
    // Read only here; made on the first question and kept (each new one checks its folders).
    mutable std::unique_ptr<QNetworkDiskCache> m_cache;
};
