import QtQuick
import QtQuick.Controls.Basic
import Quorvane

// The previous or next button of the carousel: a small ringed circle with a chevron.
AbstractButton {
    id: root

    required property bool forward
    property bool reduceMotion

    leftPadding: 4
    rightPadding: 4
    topPadding: 5
    bottomPadding: 5
    implicitWidth: 14 + leftPadding + rightPadding
    implicitHeight: 14 + topPadding + bottomPadding
    // For the pointer: the keyboard moves through the banners with the arrow keys.
    focusPolicy: Qt.NoFocus
    Accessible.role: Accessible.Button
    Accessible.name: forward ? qsTr("Next banner") : qsTr("Previous banner")

    contentItem: Item {
        implicitWidth: 14
        implicitHeight: 14

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: root.hovered ? ShelfTheme.navDotHoverFill : ShelfTheme.selectedFill
            border.width: 1
            border.color: root.hovered ? ShelfTheme.accentStrong : ShelfTheme.accentNavDotEdge
            scale: root.hovered ? 1.1 : 1
            Behavior on scale {
                enabled: !root.reduceMotion
                NumberAnimation { duration: 160; easing.type: Easing.OutQuad }
            }

            SymbolText {
                anchors.centerIn: parent
                symbol: root.forward ? "chevron.right" : "chevron.left"
                pointSize: 7
                font.weight: Font.Bold
                opacity: root.hovered ? 1 : 0.75
            }
        }
    }
    background: null

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
}
