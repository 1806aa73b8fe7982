import QtQuick
import Quorvane

// A link in running text: accent-coloured words, underlined under the pointer. A Tab stop; Return,
// Enter and Space follow it. A plain item, not a button, so that a screen reader hears a link (a
// button's own role would replace it).
Item {
    id: root

    property string text
    property font textFont: TypeScale.callout

    signal clicked()

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight
    activeFocusOnTab: true
    Accessible.role: Accessible.Link
    Accessible.name: root.text
    Accessible.onPressAction: root.clicked()
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()
    Keys.onSpacePressed: root.clicked()

    Text {
        id: label
        width: root.width
        textFormat: Text.PlainText
        text: root.text
        font.family: root.textFont.family
        font.pixelSize: root.textFont.pixelSize
        font.weight: Font.DemiBold
        font.underline: hover.hovered
        color: ShelfTheme.accent
        elide: Text.ElideRight
        Accessible.ignored: true
    }
    // Only the keyboard puts the focus on it: a click follows the link.
    FocusRing {
        shown: root.activeFocus
        cornerRadius: Metrics.smallRadius
    }
    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        onTapped: root.clicked()
    }
}
