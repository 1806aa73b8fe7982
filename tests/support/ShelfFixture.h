#pragma once

#include "catalog/ShelfDecoder.h"

#include <QtGlobal>

// A shelf document a test writes itself; one that does not decode is a mistake in the test.
inline ShelfResponse shelfDocument(const QByteArray& json) {
    auto decoded = ShelfDecoder::decode(json);
    if (!decoded)
        qFatal("test document does not decode: %s", qPrintable(decoded.error().description()));
    return std::move(decoded).value();
}
