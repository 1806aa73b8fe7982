/*
 * Words a failed fetch for the status line and for the log. The service's own two errors get their
 * texts here, a transport message passes through unchanged to both, and a decoding error is asked
 * for its own text of the matching length.
 */
#include "ShelfFetchError.h"

#include <QCoreApplication>

QString ShelfFetchError::localizedDescription() const {
    switch (kind) {
    case Kind::badStatus:
        return QCoreApplication::translate("ShelfFetchError",
                                           "The operation couldn’t be completed. (The server answered with status %1.)")
            .arg(statusCode);
    case Kind::invalidResponse:
        return QCoreApplication::translate(
            "ShelfFetchError", "The operation couldn’t be completed. (The server’s answer could not be used.)");
    case Kind::transport:
        return transportMessage;
    case Kind::decoding:
        return decodingError.localizedDescription();
    }
    return {};
}

QString ShelfFetchError::description() const {
    switch (kind) {
    case Kind::badStatus:
        // Untranslated, so the log reads alike in every language: a 503 gives
        // "ShelfServiceError.badStatus(503)".
        return QStringLiteral("ShelfServiceError.badStatus(%1)").arg(statusCode);
    case Kind::invalidResponse:
        return QStringLiteral("ShelfServiceError.invalidResponse");
    case Kind::transport:
        return transportMessage;
    case Kind::decoding:
        return decodingError.description();
    }
    return {};
}
