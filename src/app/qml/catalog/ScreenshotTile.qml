import QtQuick
import Quorvane

// One screenshot at the size it is shown, 16 : 10: the image once it has loaded (from the
// response cache while it loads again), a tile in the app's colours until then and where it fails.
Item {
    id: root

    required property url source
    required property var colorNames
    property real radius: Metrics.tileRadius

    GradientTile {
        anchors.fill: parent
        radius: root.radius
        colorNames: root.colorNames
        opacity: 0.5
        visible: !remote.visible && !cached.visible
    }
    RemoteImage {
        id: remote
        anchors.fill: parent
        address: root.source
        shownSize: Qt.size(Math.ceil(root.width * 2), 0)
        fillMode: Image.PreserveAspectCrop
        mipmap: true
        visible: status === Image.Ready
    }
    // While loading, or after a failure: what the response cache holds for the same address, read
    // and scaled on a loader thread (a page shows several; decoded on the window's thread they
    // would hold up the frame that shows the page).
    Image {
        id: cached
        anchors.fill: parent
        source: remote.status !== Image.Ready ? HttpImageCache.fallbackSource(root.source) : ""
        sourceSize.width: Math.ceil(root.width * 2)
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        cache: false
        smooth: true
        mipmap: true
        visible: !remote.visible && status === Image.Ready
    }
    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: "transparent"
        border.width: 1
        border.color: ShelfTheme.border
    }
}
