import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Quorvane

// A sheet over the window, centred over a scrim, that keeps the keyboard while it is open. It
// opens while `presented` holds and closes when it no longer does; it opens once everything in it
// is made (it is made when first asked for), so that it knows where the focus was.
Popup {
    id: root

    property bool presented: false

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: 320
    padding: 0
    modal: true
    focus: true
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
        color: ShelfTheme.scrim
    }

    background: Rectangle {
        radius: Metrics.sheetRadius
        color: ShelfTheme.sheetSurface
        border.width: 1
        border.color: ShelfTheme.sheetBorder
    }
}
