import QtQuick
import QtQuick.Controls.Basic
import Quorvane

// A round button that shows one symbol; its accessible name is its tooltip or label.
AbstractButton {
    id: root

    required property string symbol
    required property string accessibleName
    property string help: ""
    property int symbolSize: 15
    property color symbolColor: ShelfTheme.secondaryText
    property color fill: hovered ? ShelfTheme.surface : "transparent"

    implicitWidth: 30
    implicitHeight: 30
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: SymbolText {
        symbol: root.symbol
        pointSize: root.symbolSize
        color: root.symbolColor
    }
    background: Rectangle {
        radius: width / 2
        color: root.fill
        FocusRing {
            shown: root.visualFocus
        }
    }
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
    ThemedToolTip {
        shown: root.hovered
        text: root.help
    }
}
