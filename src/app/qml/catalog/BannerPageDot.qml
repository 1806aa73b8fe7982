import QtQuick
import QtQuick.Controls.Basic
import Quorvane

// One page dot: a short capsule, stretched and glowing when its banner is selected.
AbstractButton {
    id: root

    required property bool isActive
    required property string accessibleName
    property bool reduceMotion

    leftPadding: isActive ? 1 : 7
    rightPadding: leftPadding
    topPadding: 8
    bottomPadding: 8
    implicitWidth: (isActive ? 22 : 8) + leftPadding + rightPadding
    implicitHeight: 8 + topPadding + bottomPadding
    // For the pointer: the keyboard moves through the banners with the arrow keys.
    focusPolicy: Qt.NoFocus
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.selected: isActive
    Accessible.selectable: true

    Behavior on leftPadding {
        enabled: !root.reduceMotion
        NumberAnimation { duration: 320; easing.type: Easing.OutCubic }
    }

    contentItem: Item {
        implicitWidth: root.isActive ? 22 : 8
        implicitHeight: 8

        // The glow of the active dot.
        Rectangle {
            anchors.centerIn: parent
            visible: root.isActive
            width: 22 + 10
            height: 8 + 10
            radius: height / 2
            color: ShelfTheme.accentHalo
        }
        Rectangle {
            anchors.centerIn: parent
            width: root.isActive ? 22 : 8
            height: 8
            radius: height / 2
            scale: root.hovered && !root.isActive ? 1.12 : 1
            border.width: root.isActive ? 0 : 1
            border.color: root.hovered ? ShelfTheme.knob : ShelfTheme.controlBorder
            gradient: root.isActive ? activeFill : null
            color: root.hovered ? ShelfTheme.dotHoverFill : ShelfTheme.fieldFill
            Behavior on width {
                enabled: !root.reduceMotion
                NumberAnimation { duration: 320; easing.type: Easing.OutCubic }
            }
            Behavior on scale {
                enabled: !root.reduceMotion
                NumberAnimation { duration: 160; easing.type: Easing.OutQuad }
            }
        }
    }
    background: null

    Gradient {
        id: activeFill
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: ShelfTheme.knob }
        GradientStop { position: 0.5; color: ShelfTheme.artworkTitle }
        GradientStop { position: 1; color: ShelfTheme.accentSheen }
    }

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
}
