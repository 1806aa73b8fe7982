import QtQuick
import Quorvane

// What a banner shows in the place of its button while its app cannot be had yet.
Rectangle {
    implicitWidth: label.implicitWidth + 24
    implicitHeight: label.implicitHeight + 10
    radius: height / 2
    color: ShelfTheme.tagFill
    border.width: 1
    border.color: ShelfTheme.tagBorder

    StaticLabel {
        id: label
        anchors.centerIn: parent
        text: qsTr("Coming soon")
        font: TypeScale.withWeight(TypeScale.body, Font.Bold)
        color: ShelfTheme.primaryText
    }
}
