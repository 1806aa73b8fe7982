pragma ComponentBehavior: Bound

import QtQuick
import Quorvane

// A soft shadow under a rounded shape, drawn as a few widening translucent outlines. Needs no
// shader, so it looks the same in every renderer.
Item {
    id: root

    property real cornerRadius: 0
    property real blur: 8
    property real offsetY: 0
    property color color: ShelfTheme.shadow

    Repeater {
        model: 4
        Rectangle {
            required property int index
            readonly property real spread: root.blur * (index + 1) / 4
            x: -spread
            y: root.offsetY - spread
            width: root.width + 2 * spread
            height: root.height + 2 * spread
            radius: root.cornerRadius + spread
            color: root.color
            // Each outline fainter than the one inside it.
            opacity: (1 - index / 5) / 4
        }
    }
}
