#pragma once

#include <QHash>
#include <QString>

// The symbol names that apps, categories and screens use, mapped to glyphs of the Material Icons
// font. This table is the only place that knows about the icon font's code points.
namespace SymbolTable {
// The font family that draws the glyphs.
QString fontFamily();
// The glyph for `symbolName`, or an empty text when the name is unknown (no glyph is drawn).
QString glyph(const QString& symbolName);
// Every known symbol name and its code point.
const QHash<QString, char32_t>& entries();
} // namespace SymbolTable
