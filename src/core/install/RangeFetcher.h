#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class AppInstallCancellation;
class QNetworkAccessManager;
class QNetworkReply;

// Fetches byte ranges of one archive on the server: several ranges per request (the server may
// answer them as one part or as multipart/byteranges), a few requests at once, every answer tied to
// the archive's first answer by its validator and size. Main thread. Lives for one update.
class RangeFetcher : public QObject {
    Q_OBJECT

public:
    struct Range {
        qint64 first = 0;
        qint64 last = 0; // included
        qint64 length() const { return last - first + 1; }
        friend bool operator==(const Range&, const Range&) = default;
    };
    // Receives the bytes that belong at `offset` of the archive; false stops the fetch.
    using Sink = std::function<bool(qint64 offset, QByteArrayView data)>;

    static constexpr int maxRangesPerRequest = 64;
    static constexpr int requestsInFlight = 4;
    // Ranges closer than this are fetched as one, the bytes between included.
    static constexpr qint64 mergeGap = qint64{16} * 1024;

    RangeFetcher(QNetworkAccessManager& network, QUrl url, QObject* parent = nullptr);

    // The archive's last `length` bytes; learns its size and validator. A server that answers with
    // the whole archive, or with nothing that can tell a changed archive, fails.
    QCoro::Task<std::optional<QString>> fetchTail(qint64 length, QByteArray& tail,
                                                  AppInstallCancellation* cancellation);
    qint64 archiveSize() const { return m_archiveSize; }

    // Every byte of `ranges` (sorted, apart) to `sink`, each once. The reason on failure.
    QCoro::Task<std::optional<QString>> fetch(QList<Range> ranges, Sink sink, AppInstallCancellation* cancellation);

    // Sorted, with ranges that touch or lie closer than `gap` merged.
    static QList<Range> coalesce(QList<Range> ranges, qint64 gap = mergeGap);
    // The ranges split into the requests that carry them.
    static QList<QList<Range>> batches(const QList<Range>& ranges, int perRequest = maxRangesPerRequest);

private:
    struct Answer;
    QCoro::Task<std::optional<QString>> fetchBatch(QList<Range> batch, const Sink& sink);
    QCoro::Task<void> work(const Sink& sink);
    std::optional<QString> take(QNetworkReply* reply, Answer& answer, const Sink& sink);

    QNetworkAccessManager& m_network;
    QUrl m_url;
    QByteArray m_validator;
    qint64 m_archiveSize = -1;
    QList<QList<Range>> m_queue;
    std::optional<QString> m_failure;
    // What a fetch may bring in all: the ranges and the gaps a server may fill between them.
    qint64 m_budget = 0;
    qint64 m_delivered = 0;
    QList<QNetworkReply*> m_running;
};
