import QtQuick
import Quorvane

// The keyboard focus mark around a control.
Rectangle {
    required property bool shown
    property real cornerRadius: height / 2

    anchors.fill: parent
    anchors.margins: -2
    radius: cornerRadius + 2
    color: "transparent"
    border.width: 2
    border.color: ShelfTheme.accent
    visible: shown
}
