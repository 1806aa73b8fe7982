pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quorvane

// A titled list of apps: a category of the sidebar or the search results, in the paged shelf of
// the explore screen (3 rows, 2 columns a page). Each app has its shelf install button and, once
// installed, its context menu; with no apps, one line says so.
Rectangle {
    id: root

    // "Apps" when empty.
    property string title: ""
    property string subtitle: ""
    required property AppListModel apps
    // Until a shelf of the service's has arrived the list shows placeholders; none: never.
    property CatalogStore catalog: null
    readonly property bool waitsForShelf: root.catalog !== null && !root.catalog.hasShelf
    property bool reduceMotion

    color: ShelfTheme.background

    function scrollByPage(direction: int) {
        scroller.scrollByPage(direction);
    }

    // Another category, or the search after one: its apps from their first page.
    onTitleChanged: shelf.showFirstPage()

    Flickable {
        id: page
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.implicitHeight + 48
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ScreenScroller {
            id: scroller
            parent: page
            flickable: page
            reduceMotion: root.reduceMotion
        }

        ColumnLayout {
            id: content
            y: 24
            width: page.width
            spacing: 20

            // The header.
            ColumnLayout {
                Layout.leftMargin: 28
                Layout.rightMargin: 28
                spacing: 6
                StaticLabel {
                    objectName: "destinationTitle"
                    text: root.title !== "" ? root.title : qsTr("Apps")
                    font: TypeScale.withWeight(TypeScale.largeTitle, Font.Bold)
                }
                StaticLabel {
                    objectName: "destinationSubtitle"
                    visible: root.subtitle !== ""
                    text: root.subtitle
                    font: TypeScale.callout
                    color: ShelfTheme.secondaryText
                }
            }

            AppsShelfSection {
                id: shelf
                objectName: "categoryShelf"
                accessibleName: root.title !== "" ? root.title : qsTr("Apps")
                Layout.fillWidth: true
                visible: root.apps.count > 0 && !root.waitsForShelf
                apps: root.apps.list
                rowsPerColumn: 3
                minimumColumns: 2
                reduceMotion: root.reduceMotion
            }

            StaticLabel {
                objectName: "categoryEmpty"
                Layout.leftMargin: 28
                Layout.rightMargin: 28
                Layout.topMargin: 8
                visible: root.apps.count === 0 && !root.waitsForShelf
                text: qsTr("No apps match this view yet.")
                color: ShelfTheme.secondaryText
            }

            ShelfPlaceholder {
                visible: root.waitsForShelf
                Layout.fillWidth: true
                columns: 2
                failure: root.catalog?.shelfFailure ?? ""
                onRetry: root.catalog.loadRemote()
            }
        }
    }
}
