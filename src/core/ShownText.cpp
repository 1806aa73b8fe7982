/*
 * Filters text by deleting unsafe UTF-16 units from its own copy; lines() spares line feeds.
 */
#include "ShownText.h"

QString ShownText::line(QString text) {
    text.removeIf([](QChar character) { return isUnsafe(character.unicode()); });
    return text;
}

QString ShownText::lines(QString text) {
    text.removeIf([](QChar character) { return character != u'\n' && isUnsafe(character.unicode()); });
    return text;
}
