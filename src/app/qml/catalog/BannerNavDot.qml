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
            color: Qt.rgba(1, 1, 1, root.hovered ? 0.22 : 0.1)
            border.width: 1
            border.color: Qt.rgba(ShelfTheme.accent.r, ShelfTheme.accent.g, ShelfTheme.accent.b,
                                  root.hovered ? 0.85 : 0.55)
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
