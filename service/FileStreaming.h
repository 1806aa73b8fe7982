#pragma once

#include "HttpForward.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

// Serves a file from disk in pieces (never whole in memory), with range requests, and with the
// download faults applied when their parameters are given.
namespace FileStreaming {
// The bytes a range request asks for, both included.
struct ByteRange {
    qint64 first = 0;
    qint64 last = 0;
};

struct Options {
    bool chunked = false;      // no Content-Length
    double truncateAt = -1;    // 0…1: the connection drops after this share of the file
    qint64 dropAfter = -1;     // the connection drops after this many bytes of the answer's body
    qint64 bytesPerSecond = 0; // throttle; 0 is full speed
    // Holds the throttled answer to its rate over the whole answer, not piece by piece (a sleep per
    // piece oversleeps); set by serve().
    struct Pacer;
    std::shared_ptr<Pacer> pacer;
    // One range: sent as 206 with Content-Range; several: 206 with a multipart/byteranges body, one
    // part per range in the order asked; none: the whole file with 200. Set by the caller, which
    // decides on Range and If-Range itself (see takeRanges()).
    QList<ByteRange> ranges;
};

// At most this many ranges in one request; more get the whole file.
inline constexpr int maxRanges = 256;

// The ranges of "Range: bytes=N-", "bytes=N-M" or a comma-separated list of them in a file of
// `size` bytes, when the request has no If-Range or an If-Range equal to `validator` (ETag or
// Last-Modified); none for the whole file (no Range, a malformed one, another validator, more than
// maxRanges). Ranges that start at or past the end are dropped; `unsatisfiable` is set when that
// leaves none. The library's own range handling is switched off for the request.
QList<ByteRange> takeRanges(const httplib::Request& request, qint64 size, const QStringList& validators,
                            bool* unsatisfiable);

// The strong ETag and the Last-Modified date of a file, from its path, size and time.
QString entityTag(const QString& path);
QString lastModified(const QString& path);

bool serve(httplib::Response& response, const QString& path, const char* contentType, const Options& given);
} // namespace FileStreaming
