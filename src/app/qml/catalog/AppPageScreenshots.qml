pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quorvane

// The screenshots of an app's page: a horizontal strip of tiles of their final size, one Tab stop
// with Left and Right between them; a click or Return opens the large view at that screenshot.
ColumnLayout {
    id: root

    required property AppPageBackend page
    readonly property real tileWidth: 320
    readonly property real tileHeight: root.tileWidth * 10 / 16

    function openViewer(index: int) {
        if (!root.viewer)
            root.viewer = viewerComponent.createObject(root) as ScreenshotViewer;
        root.viewer.index = index;
        root.viewer.open();
    }

    spacing: 10

    StaticLabel {
        text: qsTr("Screenshots")
        font: TypeScale.withWeight(TypeScale.title2, Font.Bold)
        Accessible.role: Accessible.Heading
    }

    ListView {
        id: strip
        objectName: "appPageScreenshots"
        Layout.fillWidth: true
        // Room for the focus ring around a tile.
        Layout.preferredHeight: root.tileHeight + 12
        orientation: ListView.Horizontal
        spacing: 14
        leftMargin: 6
        rightMargin: 6
        topMargin: 6
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: root.page.screenshots
        activeFocusOnTab: count > 0
        highlightMoveDuration: 200
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Screenshots")
        Keys.onReturnPressed: root.openViewer(strip.currentIndex)
        Keys.onEnterPressed: root.openViewer(strip.currentIndex)

        delegate: Item {
            id: tile
            objectName: "screenshotTile"
            required property string modelData
            required property int index
            width: root.tileWidth
            height: root.tileHeight
            Accessible.role: Accessible.ListItem
            Accessible.name: root.page.screenshotName(tile.index)

            ScreenshotTile {
                anchors.fill: parent
                source: tile.modelData
                colorNames: root.page.app.iconColorNames
            }
            FocusRing {
                shown: strip.activeFocus && tile.ListView.isCurrentItem
                cornerRadius: Metrics.tileRadius
            }
            TapHandler {
                onTapped: {
                    strip.currentIndex = tile.index;
                    root.openViewer(tile.index);
                }
            }
            HoverHandler {
                cursorShape: Qt.PointingHandCursor
            }
        }
    }

    // Made the first time it opens.
    property ScreenshotViewer viewer: null
    Component {
        id: viewerComponent
        ScreenshotViewer {
            page: root.page
            onIndexChanged: strip.currentIndex = index
            onClosed: strip.forceActiveFocus(Qt.PopupFocusReason)
        }
    }
}
