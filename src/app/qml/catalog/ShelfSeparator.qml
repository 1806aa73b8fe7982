import QtQuick
import QtQuick.Layouts
import Quorvane

// The thin rule under a block of the explore screen.
Rectangle {
    Layout.fillWidth: true
    Layout.leftMargin: 24
    Layout.rightMargin: 24
    Layout.topMargin: 20
    implicitHeight: 1
    color: ShelfTheme.border
    Accessible.ignored: true
}
