#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

class QNetworkReply;
class QNetworkRequest;

// What lets an interrupted download continue where it stopped: the validator of the first answer
// and the rules for a range request and its answer.
namespace DownloadResume {
// A dropped or timed-out download is taken up again this many times.
constexpr int maxRetries = 3;

// The pause before retry `retry` (0 for the first): 1, 2, 4 s.
std::chrono::milliseconds plannedPause(int retry);

// How long a retry really waits for a planned pause; tests shorten it and note what was planned.
using PauseHook = std::function<std::chrono::milliseconds(std::chrono::milliseconds planned)>;
// What `hook` makes of `planned`; an empty hook waits the planned time.
std::chrono::milliseconds pauseFor(const PauseHook& hook, std::chrono::milliseconds planned);

// What identifies the file of an answer: a strong ETag, else its Last-Modified date. A weak ETag
// may not be used with If-Range; an answer with a content encoding gives none.
struct Validator {
    QByteArray value;

    bool isUsable() const { return !value.isEmpty(); }
    static Validator of(const QNetworkReply& reply);
};

// "bytes=N-" with If-Range set to the validator.
void requestFrom(QNetworkRequest& request, qint64 offset, const Validator& validator);

// The first and last byte and the total size of a 206 answer ("Content-Range: bytes N-M/T"); nothing when
// the header is missing or malformed. The total is -1 when the answer leaves it open ("/*").
struct ContentRange {
    qint64 first = 0;
    qint64 total = -1;
    qint64 last = 0; // the last byte, included
};
std::optional<ContentRange> contentRange(const QByteArray& header);
} // namespace DownloadResume
