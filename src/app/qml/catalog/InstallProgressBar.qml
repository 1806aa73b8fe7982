import QtQuick
import Quorvane

// A thin progress bar; without a known value a short segment sweeps across it.
Rectangle {
    id: root

    property real value: 0
    property bool indeterminate: true

    implicitHeight: 4
    radius: height / 2
    color: Qt.rgba(1, 1, 1, 0.12)
    Accessible.role: Accessible.ProgressBar
    Accessible.name: "Installation progress"

    Rectangle {
        id: fill
        height: parent.height
        radius: height / 2
        color: ShelfTheme.accent
        width: root.indeterminate ? root.width * 0.3 : root.width * Math.max(0, Math.min(1, root.value))
        x: 0

        SequentialAnimation on x {
            running: root.indeterminate && root.visible
            loops: Animation.Infinite
            NumberAnimation {
                from: 0
                to: root.width * 0.7
                duration: 700
                easing.type: Easing.InOutQuad
            }
            NumberAnimation {
                from: root.width * 0.7
                to: 0
                duration: 700
                easing.type: Easing.InOutQuad
            }
        }
        Binding on x {
            when: !root.indeterminate
            value: 0
        }
    }
}
