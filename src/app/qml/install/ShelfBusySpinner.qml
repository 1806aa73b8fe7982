pragma ComponentBehavior: Bound

import QtQuick
import Quorvane

// Eight capsules around a centre, the brightest one stepping round twelve times a second.
Item {
    id: root

    property color tint: ShelfTheme.capsuleLabel
    property int active: 0

    implicitWidth: 16
    implicitHeight: 16
    Accessible.ignored: true

    function step() {
        root.active = Math.floor(Date.now() / 1000 * 12) % 8;
    }

    Timer {
        interval: 83
        repeat: true
        running: root.visible
        triggeredOnStart: true
        onTriggered: root.step()
    }

    Repeater {
        model: 8
        Item {
            id: spoke
            required property int index
            readonly property int distance: (spoke.index - root.active + 8) % 8
            width: root.width
            height: root.height
            rotation: spoke.index * 45
            Rectangle {
                x: (spoke.width - width) / 2
                y: spoke.height / 2 - 5.5 - height / 2
                width: 2.5
                height: 6
                radius: width / 2
                color: root.tint
                opacity: [1.0, 0.75, 0.55, 0.4, 0.25, 0.25, 0.25, 0.25][spoke.distance]
            }
        }
    }
}
