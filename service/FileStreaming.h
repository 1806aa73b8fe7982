#pragma once

#include "HttpForward.h"

#include <QJsonObject>
#include <QString>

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
    // Sent as 206 with Content-Range; the whole file with 200 otherwise. Set by the caller, which
    // decides on Range and If-Range itself (see takeRange()).
    std::optional<ByteRange> range;
};

// The one range of "Range: bytes=N-" or "bytes=N-M" in a file of `size` bytes, when the request
// has no If-Range or an If-Range equal to `validator` (ETag or Last-Modified); nothing for the whole
// file (no Range, several ranges, another validator). The library's own range handling is switched
// off for the request. `unsatisfiable` is set for a range that starts at or past the end.
std::optional<ByteRange> takeRange(const httplib::Request& request, qint64 size, const QStringList& validators,
                                   bool* unsatisfiable);

// The strong ETag and the Last-Modified date of a file, from its path, size and time.
QString entityTag(const QString& path);
QString lastModified(const QString& path);

bool serve(httplib::Response& response, const QString& path, const char* contentType, const Options& options);
} // namespace FileStreaming
