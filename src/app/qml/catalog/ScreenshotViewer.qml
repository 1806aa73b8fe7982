pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Quorvane

// An app's screenshots large, over the window: Left and Right (or the side buttons) step through
// them, Escape or the close button closes.
Popup {
    id: root

    required property AppPageBackend page
    property int index: 0
    readonly property int count: root.page.screenshots.length

    function step(by: int) {
        root.index = Math.max(0, Math.min(root.count - 1, root.index + by));
    }

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    padding: 0
    modal: true
    focus: true
    // Escape is taken here, so that it does not reach the page under the view as well.
    closePolicy: Popup.NoAutoClose

    T.Overlay.modal: Rectangle {
        color: ShelfTheme.viewerScrim
    }
    background: Item {}

    DialogTitle {
        popup: root
        title: root.page.screenshotName(root.index)
    }

    FocusScope {
        anchors.fill: parent
        focus: true
        // The popup is the dialog, named after the screenshot shown.
        Accessible.ignored: true
        Keys.onEscapePressed: root.close()
        Keys.onLeftPressed: root.step(-1)
        Keys.onRightPressed: root.step(1)

        // As large as the window allows, 16 : 10, with room for the controls around it.
        ScreenshotTile {
            id: large
            objectName: "screenshotLarge"
            readonly property real room: Math.min(parent.width - 160, (parent.height - 120) * 16 / 10)
            width: Math.max(0, room)
            height: width * 10 / 16
            anchors.centerIn: parent
            source: root.page.screenshot(root.index)
            colorNames: root.page.app.iconColorNames
            // The keyboard focus, so that a reader hears the screenshot shown; the arrows and
            // Escape reach the view around it.
            focus: true
            Accessible.role: Accessible.Graphic
            Accessible.name: root.page.screenshotName(root.index)
        }
        SymbolButton {
            objectName: "screenshotPrevious"
            anchors.verticalCenter: large.verticalCenter
            anchors.right: large.left
            anchors.rightMargin: 16
            implicitWidth: 40
            implicitHeight: 40
            symbolSize: 22
            fill: hovered ? ShelfTheme.surfaceElevated : ShelfTheme.surface
            enabled: root.index > 0
            opacity: enabled ? 1 : 0.35
            symbol: "chevron.left"
            accessibleName: qsTr("Previous Screenshot")
            help: qsTr("Previous Screenshot")
            onClicked: root.step(-1)
        }
        SymbolButton {
            objectName: "screenshotNext"
            anchors.verticalCenter: large.verticalCenter
            anchors.left: large.right
            anchors.leftMargin: 16
            implicitWidth: 40
            implicitHeight: 40
            symbolSize: 22
            fill: hovered ? ShelfTheme.surfaceElevated : ShelfTheme.surface
            enabled: root.index < root.count - 1
            opacity: enabled ? 1 : 0.35
            symbol: "chevron.right"
            accessibleName: qsTr("Next Screenshot")
            help: qsTr("Next Screenshot")
            onClicked: root.step(1)
        }
        SymbolButton {
            objectName: "screenshotClose"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 20
            implicitWidth: 36
            implicitHeight: 36
            symbolSize: 18
            fill: hovered ? ShelfTheme.surfaceElevated : ShelfTheme.surface
            symbol: "xmark"
            accessibleName: qsTr("Close")
            help: qsTr("Close")
            onClicked: root.close()
        }
        StaticLabel {
            objectName: "screenshotCounter"
            anchors.top: large.bottom
            anchors.topMargin: 14
            anchors.horizontalCenter: large.horizontalCenter
            text: qsTr("%1 of %2").arg(root.index + 1).arg(root.count)
            font: TypeScale.callout
            color: ShelfTheme.secondaryText
        }
    }
}
