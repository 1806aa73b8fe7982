import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import Quorvane

// The client's new-version sheet, in the updater window's words: "Install Update" (also Return, it
// has the focus when the sheet opens) goes on to the download in that window, "Later" (also Escape)
// puts the update off. Closed, it hands the focus back to where it was.
Popup {
    id: root

    required property ClientUpdateManager clientUpdates
    required property bool presented

    signal update
    signal later

    // Its heading, and what a screen reader calls it.
    readonly property string title: root.clientUpdates.offerTitle

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: 320
    padding: 0
    modal: true
    focus: true
    // Escape is "Cancel", which also remembers the update as put off.
    closePolicy: Popup.CloseOnPressOutside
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
        Keys.onEscapePressed: root.later()

        FocusReturn {
            popup: root
        }
        DialogTitle {
            popup: root
            title: root.title
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 28
            Layout.rightMargin: 28
            Layout.topMargin: 28
            Layout.bottomMargin: 22
            spacing: 10
            StaticLabel {
                Layout.fillWidth: true
                text: root.title
                font: TypeScale.headline
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
            StaticLabel {
                Layout.fillWidth: true
                text: root.clientUpdates.offerMessage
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
                objectName: "promptUpdate"
                visible: root.clientUpdates.selfInstalls
                focus: visible
                Layout.fillWidth: true
                text: qsTr("Install Update")
                fill: ShelfTheme.actionFill
                onClicked: root.update()
            }
            // A copy updated by the package manager has nothing to install here: the message says
            // how, and this button only closes the prompt.
            SheetButton {
                objectName: "promptCancel"
                focus: !root.clientUpdates.selfInstalls
                Layout.fillWidth: true
                text: root.clientUpdates.selfInstalls ? qsTr("Later") : qsTr("OK")
                fill: Qt.rgba(1, 1, 1, 0.12)
                onClicked: root.later()
            }
        }
    }
}
