import QtQuick
import Quorvane

// The square icon of one app: its remote image when it loads or was cached before, otherwise the
// drawn placeholder.
Item {
    id: root

    required property var app
    required property real size

    readonly property url source: app.iconSource
    readonly property bool hasSource: String(source) !== ""

    width: size
    height: size

    RemoteImage {
        id: remote
        anchors.fill: parent
        address: root.hasSource ? root.source : ""
        shownSize: Qt.size(Math.ceil(root.size * 2), Math.ceil(root.size * 2))
        fillMode: Image.PreserveAspectFit
        mipmap: true
        visible: status === Image.Ready
    }

    // While loading, or after a failure: what the response cache holds for the same address.
    Image {
        id: cached
        anchors.fill: parent
        source: remote.status !== Image.Ready ? HttpImageCache.fallbackSource(root.source) : ""
        fillMode: Image.PreserveAspectFit
        sourceSize.width: root.size * 2
        sourceSize.height: root.size * 2
        cache: false
        smooth: true
        mipmap: true
        visible: !remote.visible && status === Image.Ready
    }

    PlaceholderIcon {
        anchors.fill: parent
        visible: !remote.visible && !cached.visible
        colorNames: root.app.iconColorNames
        symbol: root.app.iconSymbol
        size: root.size
    }
}
