#pragma once

#include <QObject>
#include <QSet>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QNetworkDiskCache;

// What a view shows while an image loads again or after it failed: the shared response cache's
// body for the same address, through the "httpcache" image provider, only when there is one (asked
// without network traffic). And the retry rule: an address that failed to load waits, in every
// view, until the next retry round, when each view that shows it asks for it again.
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

    // Changes when the addresses that wait may be asked for again: the service answered again, a
    // new shelf. Views pass it to waitsForRetry(), so that they ask again when it changes.
    int retryRound() const { return m_retryRound; }
    // Starts a retry round: first every view of a failed address lets go of it, so that no one
    // holds the failure, then (from the event loop) they all ask again.
    void retryFailed();

    // `url` failed to load: views made from now on do not ask for it before the next round.
    Q_INVOKABLE void noteFailed(const QUrl& url);
    // Whether `url` failed and waits for the next retry round. `round` is retryRound, read by the
    // caller so that its binding follows it.
    Q_INVOKABLE bool waitsForRetry(const QUrl& url, int round) const;

    // Failed addresses remembered at most; past it they are all forgotten (and asked for again).
    static constexpr qsizetype maxFailed = 4096;

Q_SIGNALS:
    void retryRoundChanged();

private:
    int m_retryRound = 0;
    QSet<QUrl> m_failed;
    bool m_releasing = false;
    // Read only here; made on the first question and kept (each new one checks its folders).
    mutable std::unique_ptr<QNetworkDiskCache> m_cache;
};
