import QtQuick
import Quorvane

// A continuous-corner square filled with the app's gradient (`colorNames`), with its symbol on top.
GradientTile {
    id: root

    property string symbol
    property real size: 64

    width: size
    height: size
    radius: 0.22 * size
    continuousCorners: true
    strokeColor: ShelfTheme.placeholderStroke

    // The symbol's soft shadow: one point below it, a quarter black.
    Text {
        textFormat: Text.PlainText
        x: glyph.x
        y: glyph.y + 1
        text: glyph.text
        visible: glyph.visible
        font: glyph.font
        color: ShelfTheme.glyphShadow
        Accessible.ignored: true
    }

    Text {
        id: glyph
        textFormat: Text.PlainText
        anchors.centerIn: parent
        text: Symbols.glyph(root.symbol)
        visible: text !== ""
        font.family: Symbols.fontFamily
        font.pixelSize: 0.42 * root.size
        color: ShelfTheme.primaryText
        Accessible.ignored: true
    }
}
