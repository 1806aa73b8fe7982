/*
 * Downloads chosen byte ranges of one archive and passes them to a sink. fetchTail() has to
 * succeed first, since it learns the validator and size that take() holds later answers to.
 * fetch() then queues the batches and starts a few work() coroutines; each runs fetchBatch() for
 * one request after another, and take() reads what has arrived. The workers share the queue, the
 * first failure, the running replies and the byte budget without a lock, because they run on one
 * thread and give way only at co_await.
 */
#include "RangeFetcher.h"

#include "AppInstallCancellation.h"
#include "DownloadResume.h"
#include "MultipartRanges.h"

#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroSignal>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <algorithm>
#include <memory>
#include <vector>

namespace {
constexpr int transferTimeoutMs = 60 * 1000;
constexpr qint64 readBufferSize = qint64{1024} * 1024;

// `ranges` is what follows "bytes=": "-500" asks for the last 500 bytes, "0-99,200-299" for two
// ranges.
QNetworkRequest rangeRequest(const QUrl& url, const QByteArray& ranges, const QByteArray& validator) {
    QNetworkRequest request(url);
    request.setTransferTimeout(transferTimeoutMs);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setRawHeader("Range", "bytes=" + ranges);
    // Ranges of a decoded body would not be the archive's.
    request.setRawHeader("Accept-Encoding", "identity");
    // With If-Range a server whose archive has changed sends all of it with status 200, which
    // take() reports as a failure. The tail request has no validator yet.
    if (!validator.isEmpty())
        request.setRawHeader("If-Range", validator);
    return request;
}

int httpStatus(const QNetworkReply* reply) {
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// Whether `ranges` (sorted) lie inside the union of `received`.
bool covers(QList<RangeFetcher::Range> received, const QList<RangeFetcher::Range>& ranges) {
    // A gap of 1 joins only ranges that overlap or touch: 0-99 and 100-199 become 0-199, so a
    // range that came in two stretches still lies inside a single entry.
    received = RangeFetcher::coalesce(std::move(received), 1);
    return std::all_of(ranges.begin(), ranges.end(), [&](const RangeFetcher::Range& range) {
        return std::any_of(received.begin(), received.end(), [&](const RangeFetcher::Range& got) {
            return got.first <= range.first && range.last <= got.last;
        });
    });
}
} // namespace

// What one answer has brought so far.
struct RangeFetcher::Answer {
    // Set once the status is known, so that the checks of the head run once for each reply.
    bool headRead = false;
    // Filled for a multipart answer only; otherwise the two single fields below say where bytes
    // go.
    std::optional<MultipartRanges> parts;
    qint64 singleOffset = -1; // where the next byte of a single-part answer goes
    qint64 singleLast = -1;
    // One entry for each unbroken stretch of bytes, not for each piece read; covers() compares it
    // with the batch.
    QList<Range> received;
};

RangeFetcher::RangeFetcher(QNetworkAccessManager& network, QUrl url, QObject* parent)
    : QObject(parent)
    , m_network(network)
    , m_url(std::move(url)) {}

QList<RangeFetcher::Range> RangeFetcher::coalesce(QList<Range> ranges, qint64 gap) {
    std::sort(ranges.begin(), ranges.end(), [](const Range& a, const Range& b) { return a.first < b.first; });
    QList<Range> merged;
    for (const Range& range : ranges) {
        // `last` is included, so with a gap of 10 the range 0-99 takes in one that starts at 109,
        // but not one at 110. The larger end is kept because a range may lie wholly inside the one
        // before it.
        if (!merged.isEmpty() && range.first <= merged.last().last + gap)
            merged.last().last = std::max(merged.last().last, range.last);
        else
            merged.append(range);
    }
    return merged;
}

QList<QList<RangeFetcher::Range>> RangeFetcher::batches(const QList<Range>& ranges, int perRequest) {
    QList<QList<Range>> result;
    // 130 ranges at 64 a request give batches of 64, 64 and 2. `perRequest` must be above zero, or
    // the loop would not advance.
    for (qsizetype i = 0; i < ranges.size(); i += perRequest)
        result.append(ranges.mid(i, perRequest));
    return result;
}

// `tail` is appended to and its whole size is checked, so it must come in empty, and it must
// outlive the task.
QCoro::Task<std::optional<QString>> RangeFetcher::fetchTail(qint64 length, QByteArray& tail,
                                                            AppInstallCancellation* cancellation) {
    if (cancellation && cancellation->isCancelled())
        co_return QStringLiteral("cancelled");
    QNetworkReply* reply = m_network.get(rangeRequest(m_url, "-" + QByteArray::number(length), {}));
    reply->setReadBufferSize(readBufferSize);
    std::optional<QString> failure;
    // Runs at each readyRead and once more after the end, so besides checking the head it also
    // moves the newly arrived bytes to `tail`. Emptying the reply matters: its buffer is limited,
    // and a full one holds up the transfer.
    const auto readHead = [&] {
        if (failure || !reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
            return;
        const int status = httpStatus(reply);
        const auto range = DownloadResume::contentRange(reply->rawHeader("Content-Range"));
        // The range has to reach the archive's last byte and be no longer than asked: for 200
        // bytes of 1000, 800-999 passes and 700-899 does not.
        if (status != 206 || !range || range->total < 1 || range->last != range->total - 1 ||
            range->last - range->first + 1 > length) {
            failure = status == 200 ? QStringLiteral("the server ignores ranges")
                                    : QStringLiteral("the end of the archive came as HTTP %1").arg(status);
            // abort() emits finished(), which would resume the coroutine from inside this handler;
            // queued, it runs after the handler has returned.
            QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
            return;
        }
        m_validator = DownloadResume::Validator::of(*reply).value;
        if (m_validator.isEmpty()) {
            failure = QStringLiteral("the server names no version of the archive");
            QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
            return;
        }
        m_archiveSize = range->total;
        tail += reply->readAll();
        if (tail.size() > length) {
            failure = QStringLiteral("the end of the archive came longer than asked");
            QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
        }
    };
    connect(reply, &QNetworkReply::readyRead, this, readHead);
    QMetaObject::Connection cancelled;
    if (cancellation)
        cancelled = connect(cancellation, &AppInstallCancellation::cancelRequested, reply, &QNetworkReply::abort);
    // A reply that has already finished emits no further signal, and waiting for one would never
    // end.
    if (!reply->isFinished())
        co_await qCoro(reply, &QNetworkReply::finished);
    readHead();
    disconnect(cancelled);
    reply->deleteLater();
    // A failure found above is kept, since after an abort the reply's own error would only say
    // that it was cancelled.
    if (!failure && reply->error() != QNetworkReply::NoError)
        failure = reply->errorString();
    // An archive shorter than `length` comes whole: with 65536 asked of a 10000-byte archive,
    // 10000 bytes are expected.
    if (!failure && m_archiveSize > 0 && tail.size() != std::min(length, m_archiveSize))
        failure = QStringLiteral("the end of the archive came cut short");
    co_return failure;
}

// Reads whatever the reply holds now and returns a reason only on failure; nothing means "go on",
// also while the status is still to come.
std::optional<QString> RangeFetcher::take(QNetworkReply* reply, Answer& answer, const Sink& sink) {
    if (!answer.headRead) {
        if (!reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
            return std::nullopt;
        answer.headRead = true;
        const int status = httpStatus(reply);
        if (status == 200)
            return QStringLiteral("the server sent the whole archive (it changed, or ignores ranges)");
        if (status != 206)
            return QStringLiteral("HTTP %1").arg(status);
        const QByteArray validator = DownloadResume::Validator::of(*reply).value;
        // An answer that names no validator is let through here; its total size is still compared
        // with the archive's.
        if (!validator.isEmpty() && validator != m_validator)
            return QStringLiteral("the archive changed");
        if (const auto boundary =
                MultipartRanges::boundary(reply->header(QNetworkRequest::ContentTypeHeader).toByteArray())) {
            answer.parts.emplace(*boundary, m_archiveSize);
        } else {
            const auto range = DownloadResume::contentRange(reply->rawHeader("Content-Range"));
            if (!range || range->total != m_archiveSize)
                return QStringLiteral("the archive changed");
            answer.singleOffset = range->first;
            answer.singleLast = range->last;
        }
    }
    std::optional<QString> refused;
    // Both kinds of answer pass their bytes through here. The budget is checked before the sink
    // sees the data, so bytes beyond it are not written.
    const auto deliver = [&](qint64 offset, QByteArrayView data) {
        m_delivered += data.size();
        if (m_delivered > m_budget) {
            refused = QStringLiteral("the server sent far more than asked");
            return false;
        }
        if (!answer.received.isEmpty() && answer.received.last().last + 1 == offset)
            answer.received.last().last += data.size();
        else
            answer.received.append({offset, offset + data.size() - 1});
        if (!sink(offset, data)) {
            refused = QStringLiteral("the bytes could not be written");
            return false;
        }
        return true;
    };
    while (reply->bytesAvailable() > 0) {
        const QByteArray piece = reply->read(readBufferSize);
        if (answer.parts) {
            // `refused` is set when deliver() stopped the reading; if it is empty, the parser
            // itself rejected the body.
            if (!answer.parts->add(piece, deliver))
                return refused.value_or(QStringLiteral("the server sent a malformed multipart answer"));
            continue;
        }
        // For a part 100-199 with 180 next, a piece of 30 bytes would end at 209 and is refused
        // before any of it is written.
        if (answer.singleOffset + piece.size() - 1 > answer.singleLast)
            return QStringLiteral("the server sent more than the range");
        if (!deliver(answer.singleOffset, piece))
            return refused;
        answer.singleOffset += piece.size();
    }
    return std::nullopt;
}

QCoro::Task<std::optional<QString>> RangeFetcher::fetchBatch(QList<Range> batch, const Sink& sink) {
    QByteArray header;
    for (const Range& range : batch)
        header +=
            (header.isEmpty() ? "" : ",") + QByteArray::number(range.first) + '-' + QByteArray::number(range.last);
    QNetworkReply* reply = m_network.get(rangeRequest(m_url, header, m_validator));
    reply->setReadBufferSize(readBufferSize);
    m_running.append(reply);
    auto answer = std::make_shared<Answer>();
    std::optional<QString> failure;
    // Once another worker has failed, bytes still arriving here no longer reach the sink.
    const auto read = [this, reply, answer, &failure, &sink] {
        if (failure || m_failure)
            return;
        failure = take(reply, *answer, sink);
        if (failure)
            QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
    };
    connect(reply, &QNetworkReply::readyRead, this, read);
    if (!reply->isFinished())
        co_await qCoro(reply, &QNetworkReply::finished);
    read();
    m_running.removeOne(reply);
    // `read` refers to locals of this coroutine, while deleteLater() acts only after it may have
    // ended, so the connection has to go first.
    reply->disconnect(this);
    reply->deleteLater();
    if (!failure && reply->error() != QNetworkReply::NoError)
        failure = reply->errorString();
    if (!failure && answer->parts && !answer->parts->isComplete())
        failure = QStringLiteral("the multipart answer was cut short");
    // A well-formed 206 may still carry fewer ranges than were asked for.
    if (!failure && !covers(answer->received, batch))
        failure = QStringLiteral("the server left out part of the ranges");
    co_return failure;
}

QCoro::Task<void> RangeFetcher::work(const Sink& sink) {
    while (!m_failure && !m_queue.isEmpty()) {
        // The batch leaves the queue before the worker first waits, so no two workers fetch the
        // same one.
        const QList<Range> batch = m_queue.takeFirst();
        std::optional<QString> failure = co_await fetchBatch(batch, sink);
        // The first failure is the one reported; those that follow are often just the aborted
        // requests.
        if (failure && !m_failure) {
            m_failure = failure;
            // The others stop too.
            for (QNetworkReply* reply : std::as_const(m_running))
                QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
        }
    }
}

QCoro::Task<std::optional<QString>> RangeFetcher::fetch(QList<Range> ranges, Sink sink,
                                                        AppInstallCancellation* cancellation) {
    if (cancellation && cancellation->isCancelled())
        co_return QStringLiteral("cancelled");
    // This state belongs to one call, so a second fetch() must not start before the first has
    // ended.
    m_failure.reset();
    m_queue = batches(ranges);
    m_delivered = 0;
    m_budget = qint64{1024} * 1024;
    // Ranges of 3 MiB in all give a budget of 7 MiB: twice their length and 1 MiB on top.
    for (const Range& range : std::as_const(ranges))
        m_budget += 2 * range.length();
    QMetaObject::Connection cancelled;
    if (cancellation)
        cancelled = connect(cancellation, &AppInstallCancellation::cancelRequested, this, [this] {
            // Set before the aborts, so that the workers take no further batch and the cancelled
            // requests' errors do not replace it.
            if (!m_failure)
                m_failure = QStringLiteral("cancelled");
            for (QNetworkReply* reply : std::as_const(m_running))
                QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
        });
    // Tasks run from their start up to their first wait: the workers fetch side by side.
    std::vector<QCoro::Task<void>> workers;
    const int count = std::min<int>(requestsInFlight, static_cast<int>(m_queue.size()));
    workers.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        workers.push_back(work(sink));
    // Every worker is awaited, even after a failure, because each refers to `sink` in this
    // coroutine's frame.
    for (auto& worker : workers)
        co_await std::move(worker);
    disconnect(cancelled);
    co_return m_failure;
}
