#pragma once

#include "Result.h"
#include "ShelfDTO.h"
#include "ShelfDecodingError.h"

#include <QByteArray>

// Reads the shelf document strictly: required keys present, every value of its JSON type, null as
// absent, texts without NUL or lone surrogates. One wrong value anywhere refuses the whole document.
namespace ShelfDecoder {
// The bounds of a document: past either, it is refused as tooLarge.
inline constexpr qsizetype maximumBytes = 32 * 1024 * 1024;
inline constexpr qsizetype maximumApps = 50'000;

Result<ShelfResponse, ShelfDecodingError> decode(const QByteArray& bytes);
} // namespace ShelfDecoder
