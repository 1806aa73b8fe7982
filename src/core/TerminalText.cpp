/*
 * Filters text one UTF-16 unit at a time; surrogate pairs lie outside both ranges and pass
 * unchanged.
 */
#include "TerminalText.h"

namespace {
bool isControl(char16_t unit) {
    return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F);
}

bool isDirectionControl(char16_t unit) {
    return (unit >= 0x202A && unit <= 0x202E) || (unit >= 0x2066 && unit <= 0x2069);
}

QString replaceControls(QString text, bool keepLineFeeds) {
    text.removeIf([](QChar character) { return isDirectionControl(character.unicode()); });
    for (QChar& character : text) {
        const char16_t unit = character.unicode();
        // Tabs and carriage returns are replaced even when line feeds stay: "a\r\n" keeps only its
        // "a" and its line feed.
        if (isControl(unit) && !(keepLineFeeds && unit == u'\n'))
            character = QChar::ReplacementCharacter;
    }
    return text;
}
} // namespace

QString TerminalText::plain(QString text) {
    return replaceControls(std::move(text), false);
}

QString TerminalText::plainLines(QString text) {
    return replaceControls(std::move(text), true);
}
