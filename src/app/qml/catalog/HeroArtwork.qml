import QtQuick
import QtQuick.Controls.Basic
import Quorvane

// A hero card's banner artwork, scaled to fill and cropped to the rounded card, with a spinner
// while it loads. What the response cache holds for the address shows at once meanwhile. The
// corners are rounded by pieces in the page's colour over them: no shader effect, so the artwork
// shows in every renderer.
Item {
    id: root

    required property url source
    // The artwork (or its cached copy) covers the card.
    readonly property bool shown: remote.visible || cached.visible

    Item {
        id: picture
        anchors.fill: parent

        RemoteImage {
            id: remote
            objectName: "heroArtwork"
            anchors.fill: parent
            address: root.source
            shownSize: Qt.size(Math.ceil(root.width * 2), Math.ceil(root.height * 2))
            fillMode: Image.PreserveAspectCrop
            visible: status === Image.Ready
        }
        Image {
            id: cached
            anchors.fill: parent
            source: remote.status !== Image.Ready ? HttpImageCache.fallbackSource(root.source) : ""
            sourceSize.width: remote.shownSize.width
            fillMode: Image.PreserveAspectCrop
            cache: false
            smooth: true
            visible: !remote.visible && status === Image.Ready
        }
    }

    CornerCutouts {
        anchors.fill: parent
        visible: root.shown
        radius: Metrics.heroRadius
        color: ShelfTheme.background
    }

    BusyIndicator {
        objectName: "heroSpinner"
        anchors.centerIn: parent
        implicitWidth: 24
        implicitHeight: 24
        running: remote.status === Image.Loading && !cached.visible
        visible: running
        palette.dark: ShelfTheme.artworkSpinner
        Accessible.ignored: true
    }
}
