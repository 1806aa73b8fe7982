#pragma once

#include <QString>

// Text from outside (the service, the update feed) as the window and the command line show it.
// Names and other one-line texts lose every control character (C0, DEL, C1), the line and
// paragraph separators (U+2028, U+2029) and the bidirectional embedding, override and isolate
// controls (U+202A–U+202E, U+2066–U+2069), so that they cannot break a line, hide what follows or
// reorder what is shown after them. Texts of several lines keep their line feeds.
namespace ShownText {
constexpr bool isControl(char16_t unit) {
    return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F);
}
constexpr bool isLineSeparator(char16_t unit) {
    return unit == 0x2028 || unit == 0x2029;
}
constexpr bool isDirectionControl(char16_t unit) {
    return (unit >= 0x202A && unit <= 0x202E) || (unit >= 0x2066 && unit <= 0x2069);
}
// True for every character that the functions below drop.
constexpr bool isUnsafe(char16_t unit) {
    return isControl(unit) || isLineSeparator(unit) || isDirectionControl(unit);
}

QString line(QString text);
QString lines(QString text);
} // namespace ShownText
