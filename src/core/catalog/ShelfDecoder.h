#pragma once

#include "Result.h"
#include "ShelfDTO.h"
#include "ShelfDecodingError.h"

#include <QByteArray>

// Reads the shelf document strictly: required keys present, every value of its JSON type, null as
// absent. One wrong value anywhere refuses the whole document.
namespace ShelfDecoder {
Result<ShelfResponse, ShelfDecodingError> decode(const QByteArray& bytes);
}
