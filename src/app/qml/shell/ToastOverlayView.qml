import QtQuick
import Quorvane

// The toast at the bottom centre of the window. Takes no input: clicks reach what lies under it.
// A screen reader hears it as an alert, once for each message.
Item {
    id: root

    required property ToastCenter toast
    required property bool reduceMotion
    readonly property bool shown: toast.message !== ""
    property string lastMessage: ""

    Connections {
        target: root.toast
        function onMessageChanged() {
            if (root.toast.message === "")
                return;
            // A new message over the last one shows anew, so that it is announced.
            label.visible = false;
            root.lastMessage = root.toast.message;
            label.visible = true;
        }
    }

    Item {
        id: toastItem
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(label.implicitWidth + 36, root.width - 48)
        height: label.implicitHeight + 24
        y: root.shown ? root.height - height - 28 : root.height
        opacity: root.shown ? 1 : 0
        visible: opacity > 0

        Behavior on y {
            enabled: !root.reduceMotion
            NumberAnimation {
                duration: 320
                easing.type: Easing.OutCubic
            }
        }
        Behavior on opacity {
            enabled: !root.reduceMotion
            NumberAnimation {
                duration: 320
                easing.type: Easing.OutCubic
            }
        }

        SoftShadow {
            anchors.fill: capsule
            cornerRadius: capsule.radius
            blur: 12
            offsetY: 4
            color: ShelfTheme.shadow
        }
        Rectangle {
            id: capsule
            anchors.fill: parent
            radius: height / 2
            color: ShelfTheme.toastSurface
            border.width: 1
            border.color: ShelfTheme.buttonHoverFill
        }
        StaticLabel {
            id: label
            objectName: "toastText"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, root.width - 84)
            text: root.lastMessage
            textFormat: Text.PlainText
            font: TypeScale.withWeight(TypeScale.body, Font.DemiBold)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Accessible.role: Accessible.AlertMessage
        }
    }
}
