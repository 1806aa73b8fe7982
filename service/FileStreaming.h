#pragma once

#include "HttpForward.h"

#include <QJsonObject>
#include <QString>

// Serves a file from disk in pieces (never whole in memory), with range requests, and with the
// download faults applied when their parameters are given.
namespace FileStreaming {
struct Options {
    bool chunked = false;      // no Content-Length
    double truncateAt = -1;    // 0…1: the connection drops after this share of the file
    qint64 bytesPerSecond = 0; // throttle; 0 is full speed
};

bool serve(httplib::Response& response, const QString& path, const char* contentType, const Options& options);
} // namespace FileStreaming
