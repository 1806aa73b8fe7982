import QtQuick
import QtQuick.Controls.Basic
import Quorvane

// A link in running text: accent-coloured words, underlined under the pointer. A Tab stop.
AbstractButton {
    id: root

    property font textFont: TypeScale.callout

    focusPolicy: Qt.StrongFocus
    padding: 0
    Accessible.role: Accessible.Link
    Accessible.name: root.text
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: Text {
        textFormat: Text.PlainText
        text: root.text
        font.family: root.textFont.family
        font.pixelSize: root.textFont.pixelSize
        font.weight: Font.DemiBold
        font.underline: root.hovered
        color: ShelfTheme.accent
        elide: Text.ElideRight
        Accessible.ignored: true
    }
    background: Item {
        FocusRing {
            shown: root.visualFocus
            cornerRadius: 4
        }
    }
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
}
