import QtQuick
import QtQuick.Controls.Basic
import Quorvane

// The window's tooltip: light text in the window's type on a raised dark surface with a subtle
// border, under its control (above it where there is no room below). Declared inside the control
// it describes, with `shown` usually bound to the control's hover. It follows the state it
// describes: its text is a binding, so a shown tooltip changes its words with the state, and it
// goes the moment its control is hidden (which ends its hover) or it has no words.
ToolTip {
    id: root

    // Whether the control asks for its help now.
    property bool shown: false

    visible: root.shown && root.text !== ""
    // The desktop's usual hover delay.
    delay: 700
    x: root.parent ? Math.round((root.parent.width - root.width) / 2) : 0
    y: root.parent ? root.parent.height + 6 : 0
    width: Math.min(root.implicitWidth, 320)
    margins: 8
    leftPadding: 9
    rightPadding: 9
    topPadding: 5
    bottomPadding: 6
    font: TypeScale.caption

    contentItem: Text {
        text: root.text
        font: root.font
        color: Qt.rgba(1, 1, 1, 0.92)
        wrapMode: Text.Wrap
        // The tooltip itself is the accessible object that carries these words.
        Accessible.ignored: true
    }
    background: Rectangle {
        radius: 7
        color: ShelfTheme.surfaceElevated
        border.width: 1
        border.color: ShelfTheme.border
        // Lifts it off what lies under it, the same in every renderer.
        SoftShadow {
            z: -1
            anchors.fill: parent
            cornerRadius: parent.radius
            blur: 6
            offsetY: 2
            color: Qt.rgba(0, 0, 0, 0.45)
        }
    }
}
