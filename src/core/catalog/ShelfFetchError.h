#pragma once

#include "ShelfDecodingError.h"

#include <QString>

// Why fetching the shelf document failed: the shelf service's own errors (`badStatus`, and
// `invalidResponse` for an answer that is not HTTP or passes the document's bounds), or the
// transport's or the JSON reader's error passed through.
struct ShelfFetchError {
    enum class Kind { badStatus, invalidResponse, transport, decoding };

    Kind kind = Kind::invalidResponse;
    // The HTTP status, for badStatus.
    int statusCode = 0;
    // The transport's own message, for transport.
    QString transportMessage;
    // The reader's error, for decoding.
    ShelfDecodingError decodingError;
    // For transport: no way to the service at all (no route, no name lookup).
    bool noRoute = false;

    static ShelfFetchError badStatus(int code) { return {Kind::badStatus, code, {}, {}}; }
    static ShelfFetchError invalidResponse() { return {Kind::invalidResponse, 0, {}, {}}; }
    static ShelfFetchError transport(const QString& message, bool noRoute = false) {
        return {Kind::transport, 0, message, {}, noRoute};
    }
    static ShelfFetchError decoding(const ShelfDecodingError& error) { return {Kind::decoding, 0, {}, error}; }

    // The text shown in the status line.
    QString localizedDescription() const;
    // The text written to the log.
    QString description() const;
};
