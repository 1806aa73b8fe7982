/*
 * Words a decoding error twice: a short translated sentence, and a log text that repeats that
 * sentence and adds an untranslated reason in parentheses. The long form calls the short one, so a
 * change to the short wording shows in both.
 */
#include "ShelfDecodingError.h"

#include <QCoreApplication>

QString ShelfDecodingError::localizedDescription() const {
    switch (kind) {
    case Kind::keyNotFound:
    case Kind::valueNotFound:
        return QCoreApplication::translate("ShelfDecodingError", "The data couldn’t be read because it is missing.");
    case Kind::dataCorrupted:
    case Kind::typeMismatch:
    case Kind::tooLarge:
        break;
    }
    return QCoreApplication::translate("ShelfDecodingError",
                                       "The data couldn’t be read because it isn’t in the correct format.");
}

QString ShelfDecodingError::description() const {
    QString text = localizedDescription();
    QString where;
    switch (kind) {
    case Kind::dataCorrupted:
        where = QStringLiteral("not a JSON document");
        break;
    case Kind::keyNotFound:
        where = QStringLiteral("no value for");
        break;
    case Kind::valueNotFound:
        where = QStringLiteral("null value for");
        break;
    case Kind::typeMismatch:
        where = QStringLiteral("wrong type for");
        break;
    case Kind::tooLarge:
        where = QStringLiteral("too large:");
        break;
    }
    // The phrases that end in "for" need something after them, so an empty path becomes "the
    // document". A typeMismatch at "apps[3].name" without detail ends in "(wrong type for
    // apps[3].name)".
    if (!path.isEmpty())
        where += u' ' + path;
    else if (kind != Kind::dataCorrupted && kind != Kind::tooLarge)
        where += QStringLiteral(" the document");
    if (!detail.isEmpty())
        where += QStringLiteral(": ") + detail;
    return text + QStringLiteral(" (") + where + u')';
}
