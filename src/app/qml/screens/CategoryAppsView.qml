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
    property bool reduceMotion

    color: ShelfTheme.background

    function scrollByPage(direction: int) {
        scroller.scrollByPage(direction);
    }
    // The keyboard focus to the first app.
    function focusResults() {
        if (root.apps.count === 0)
            return;
        shelf.showFirstPage();
        shelf.takeFocus(Qt.TabFocusReason);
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
                    Accessible.role: Accessible.Heading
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
                visible: root.apps.count > 0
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
                visible: root.apps.count === 0
                text: qsTr("No apps match this view yet.")
                color: ShelfTheme.secondaryText
            }
        }
    }
}
