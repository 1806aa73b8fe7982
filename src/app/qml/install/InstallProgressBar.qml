import QtQuick
import Quorvane

// A thin progress bar; without a known value a short segment sweeps across it.
Rectangle {
    id: root

    property real value: 0
    property bool indeterminate: true

    implicitHeight: 4
    radius: height / 2
    color: ShelfTheme.buttonFill
    // Heard with its value, 0–1 (none while indeterminate).
    Accessible.role: Accessible.ProgressBar
    Accessible.name: qsTr("Installation progress")

    // Where the indeterminate segment is, 0–1 of the free track.
    property real sweep
    SequentialAnimation on sweep {
        running: root.indeterminate && root.visible
        loops: Animation.Infinite
        NumberAnimation {
            from: 0
            to: 1
            duration: 700
            easing.type: Easing.InOutQuad
        }
        NumberAnimation {
            from: 1
            to: 0
            duration: 700
            easing.type: Easing.InOutQuad
        }
    }

    Rectangle {
        height: parent.height
        radius: height / 2
        color: ShelfTheme.accent
        width: root.indeterminate ? root.width * 0.3 : root.width * Math.max(0, Math.min(1, root.value))
        x: root.indeterminate ? root.sweep * (root.width - width) : 0
    }
}
