#pragma once

#include "Result.h"
#include "ShelfDTO.h"
#include "ShelfDecodingError.h"

#include <QByteArray>

// Reads the shelf document strictly: required keys present, every value of its JSON type, null as
// absent, texts without NUL or lone surrogates. One wrong value anywhere refuses the whole document,
// except in the keys of an app's page (`description`, `screenshots`, `releaseNotes`,
// `downloadSize`, `developer`, `website`): a value there of the wrong type (or a size that is no
// whole number of bytes) is left out on its own, and one "[Shelf]" line names what a document left
// out. The text itself must still be sound JSON.
namespace ShelfDecoder {
// The bounds of a document: past either, it is refused as tooLarge.
inline constexpr qsizetype maximumBytes = qsizetype{32} * 1024 * 1024;
inline constexpr qsizetype maximumApps = 50'000;

Result<ShelfResponse, ShelfDecodingError> decode(const QByteArray& bytes);
} // namespace ShelfDecoder
