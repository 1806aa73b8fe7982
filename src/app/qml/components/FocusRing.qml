pragma ComponentBehavior: Bound

import QtQuick
import Quorvane

// The keyboard focus mark around a control: an accent ring outside it, with a band of the window's
// dark colour on either side. The dark bands keep the ring at more than 3 : 1 against whatever it
// touches, the light capsules and light banners included, and the inner band is the gap that
// separates it from the control. Its outlines are made only while it shows: most controls never
// hold the keyboard focus.
Item {
    id: ring

    required property bool shown
    // The control's own corner radius.
    property real cornerRadius: height / 2
    // Drawn inside the control's edges instead, for a control that fills a clipping view.
    property bool inside: false
    readonly property real gap: 2
    readonly property real stroke: 2
    readonly property real halo: 1
    readonly property real extent: ring.gap + ring.stroke + ring.halo

    anchors.fill: parent
    visible: ring.shown

    Repeater {
        model: ring.shown ? 1 : 0
        Item {
            anchors.fill: parent
            Rectangle {
                objectName: "focusHalo"
                anchors.fill: parent
                anchors.margins: ring.inside ? 0 : -ring.extent
                radius: ring.inside ? ring.cornerRadius : ring.cornerRadius + ring.extent
                color: "transparent"
                border.width: ring.halo
                border.color: ShelfTheme.background
            }
            Rectangle {
                objectName: "focusStroke"
                anchors.fill: parent
                anchors.margins: ring.inside ? ring.halo : -(ring.gap + ring.stroke)
                radius: ring.inside ? Math.max(0, ring.cornerRadius - ring.halo) : ring.cornerRadius + ring.gap + ring.stroke
                color: "transparent"
                border.width: ring.stroke
                border.color: ShelfTheme.accent
            }
            Rectangle {
                objectName: "focusGap"
                anchors.fill: parent
                anchors.margins: ring.inside ? ring.halo + ring.stroke : -ring.gap
                radius: ring.inside ? Math.max(0, ring.cornerRadius - ring.halo - ring.stroke) : ring.cornerRadius + ring.gap
                color: "transparent"
                border.width: ring.gap
                border.color: ShelfTheme.background
            }
        }
    }
}
