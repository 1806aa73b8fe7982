pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Quorvane

// The window's tooltip: light text in the window's type on a raised dark surface with a subtle
// border, under its control (above it where there is no room below). Declared inside the control
// it describes, with `shown` usually bound to the control's hover. It follows the state it
// describes: its text is a binding, so a shown tooltip changes its words with the state, and it
// goes the moment its control is hidden (which ends its hover) or it has no words. The tooltip
// itself (`item`) is made the first time its control asks for it, and kept: most controls never do.
Item {
    id: root

    // Whether the control asks for its help now.
    property bool shown: false
    property string text: ""
    property ToolTip item: null

    // The control's box: the tooltip places itself against it.
    anchors.fill: parent
    onShownChanged: root.make()
    Component.onCompleted: root.make()

    function make() {
        if (root.shown && !root.item)
            root.item = tipComponent.createObject(root) as ToolTip;
    }

    Component {
        id: tipComponent
        ToolTip {
            id: tip
            visible: root.shown && tip.text !== ""
            text: root.text
            // The desktop's usual hover delay.
            delay: 700
            x: Math.round((root.width - tip.width) / 2)
            y: root.height + 6
            width: Math.min(tip.implicitWidth, 320)
            margins: 8
            leftPadding: 9
            rightPadding: 9
            topPadding: 5
            bottomPadding: 6
            font: TypeScale.caption

            contentItem: Text {
                textFormat: Text.PlainText
                text: tip.text
                font: tip.font
                color: ShelfTheme.brightText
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
                    color: ShelfTheme.tooltipShadow
                }
            }
        }
    }
}
