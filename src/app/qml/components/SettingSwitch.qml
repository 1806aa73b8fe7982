import QtQuick
import QtQuick.Templates as T
import Quorvane

// One switch of the settings: its label on the left, the switch on the right; Space or a click
// turns it. A screen reader hears the label and whether it is on.
T.Switch {
    id: root

    implicitWidth: Math.max(implicitBackgroundWidth, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: 36
    leftPadding: 8
    rightPadding: 8
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.CheckBox
    Accessible.name: root.text
    Accessible.checkable: true
    Accessible.checked: root.checked
    Keys.onReturnPressed: root.toggle(), root.toggled()
    Keys.onEnterPressed: root.toggle(), root.toggled()

    background: Item {
        FocusRing {
            shown: root.visualFocus
            cornerRadius: Metrics.controlRadius
        }
    }

    indicator: Rectangle {
        x: root.width - width - root.rightPadding
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: 36
        implicitHeight: 20
        radius: height / 2
        color: root.checked ? ShelfTheme.accent : ShelfTheme.buttonDownFill
        Rectangle {
            x: root.checked ? parent.width - width - 2 : 2
            anchors.verticalCenter: parent.verticalCenter
            width: 16
            height: 16
            radius: height / 2
            color: ShelfTheme.knob
        }
    }

    contentItem: StaticLabel {
        rightPadding: root.indicator.width + 12
        text: root.text
        font: TypeScale.body
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
        Accessible.ignored: true
    }

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
}
