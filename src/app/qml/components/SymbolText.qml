import QtQuick
import Quorvane

// One symbol of the symbol table, drawn with the icon font. Decorative: screen readers skip it.
Text {
    textFormat: Text.PlainText
    required property string symbol
    property int pointSize: 13

    text: Symbols.glyph(symbol)
    font.family: Symbols.fontFamily
    font.pixelSize: pointSize
    color: ShelfTheme.primaryText
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    Accessible.ignored: true
}
