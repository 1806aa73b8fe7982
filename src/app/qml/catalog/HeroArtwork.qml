import QtQuick
import QtQuick.Controls.Basic
import Qt5Compat.GraphicalEffects as Effects
import Quorvane

// A hero card's banner artwork, scaled to fill and cropped to the rounded card, with a spinner
// while it loads. What the response cache holds for the address shows at once meanwhile.
Item {
    id: root

    required property url source

    Item {
        id: picture
        anchors.fill: parent
        visible: false

        Image {
            id: remote
            objectName: "heroArtwork"
            anchors.fill: parent
            source: root.source
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            smooth: true
            visible: status === Image.Ready
        }
        Image {
            id: cached
            anchors.fill: parent
            source: remote.status !== Image.Ready && HttpImageCache.contains(root.source)
                    ? "image://httpcache/" + encodeURIComponent(String(root.source)) : ""
            fillMode: Image.PreserveAspectCrop
            cache: false
            smooth: true
            visible: !remote.visible && status === Image.Ready
        }
    }

    Rectangle {
        id: corners
        anchors.fill: parent
        radius: 18
        visible: false
    }

    Effects.OpacityMask {
        anchors.fill: parent
        source: picture
        maskSource: corners
    }

    BusyIndicator {
        objectName: "heroSpinner"
        anchors.centerIn: parent
        implicitWidth: 24
        implicitHeight: 24
        running: remote.status === Image.Loading && !cached.visible
        visible: running
        palette.dark: Qt.rgba(1, 1, 1, 0.7)
        Accessible.ignored: true
    }
}
