#pragma once

#include <QString>

// Why a shelf document could not be read. The whole document is refused; nothing of it is used.
struct ShelfDecodingError {
    enum class Kind {
        dataCorrupted, // not JSON at all
        keyNotFound,   // a required key is missing
        valueNotFound, // a required key is null
        typeMismatch,  // a value of the wrong JSON type
        tooLarge,      // more bytes or apps than a shelf document may have
    };

    Kind kind = Kind::dataCorrupted;
    // Where in the document: "apps[3].name"; empty for the document itself.
    QString path;
    // The JSON reader's own explanation, when it has one.
    QString detail;

    // The short text shown in the status line.
    QString localizedDescription() const;
    // The full text for the log: the short text, the place and the detail.
    QString description() const;
};
