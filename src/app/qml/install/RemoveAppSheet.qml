import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import Quorvane

// The question before an app is removed: "Remove <Name>?" with "Move to Trash" and "Cancel"
// (also Escape); when the trash cannot take it, "Delete <Name> permanently?" with "Delete".
Popup {
    id: root

    required property AppRemovalAction removal

    readonly property bool removing: root.removal.stage === AppRemovalAction.Removing
    readonly property bool presented: root.removal.asking

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: 320
    padding: 0
    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    // It opens once everything in it is made (it is made when first asked for), so that it knows
    // where the focus was.
    onPresentedChanged: presented ? presenting.start() : close()
    Component.onCompleted: if (presented)
        presenting.start()

    Timer {
        id: presenting
        interval: 0
        onTriggered: if (root.presented && !root.visible)
            root.open()
    }

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.45)
    }

    background: Rectangle {
        radius: 20
        color: Qt.rgba(ShelfTheme.surface.r, ShelfTheme.surface.g, ShelfTheme.surface.b, 0.94)
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.12)
    }

    contentItem: ColumnLayout {
        spacing: 0
        Keys.onEscapePressed: root.removal.dismiss()

        FocusReturn {
            popup: root
        }
        DialogTitle {
            popup: root
            title: root.removal.title
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 28
            Layout.rightMargin: 28
            Layout.topMargin: 28
            Layout.bottomMargin: 22
            spacing: 10
            StaticLabel {
                objectName: "removeTitle"
                Layout.fillWidth: true
                text: root.removal.title
                font: TypeScale.headline
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
            StaticLabel {
                objectName: "removeMessage"
                Layout.fillWidth: true
                text: root.removal.message
                font: TypeScale.callout
                color: Qt.rgba(1, 1, 1, 0.85)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 22
            Layout.rightMargin: 22
            Layout.bottomMargin: 22
            spacing: 10
            SheetButton {
                objectName: "removeConfirm"
                // The first answer has the focus when the sheet opens.
                focus: true
                Layout.fillWidth: true
                enabled: !root.removing
                text: root.removal.confirmTitle
                fill: ShelfTheme.destructiveFill
                onClicked: root.removal.confirm()
            }
            SheetButton {
                objectName: "removeCancel"
                Layout.fillWidth: true
                enabled: !root.removing
                text: qsTr("Cancel")
                fill: Qt.rgba(1, 1, 1, 0.12)
                onClicked: root.removal.dismiss()
            }
        }
    }
}
