pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quorvane

// A titled list of apps: a category of the sidebar or the search results. Each app has its
// shelf install button; with no apps, one line says so.
Rectangle {
    id: root

    // "Apps" when empty.
    property string title: ""
    property string subtitle: ""
    required property AppListModel apps

    readonly property int columns: 2
    readonly property int columnSpacing: 36

    color: ShelfTheme.background

    // The header; the apps scroll below it.
    ColumnLayout {
        id: header
        x: 28
        y: 24
        width: root.width - 56
        spacing: 6
        StaticLabel {
            objectName: "destinationTitle"
            text: root.title !== "" ? root.title : "Apps"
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
    StaticLabel {
        objectName: "categoryEmpty"
        x: 28
        y: header.y + header.height + 20 + 8
        visible: root.apps.count === 0
        text: "No apps match this view yet."
        color: ShelfTheme.secondaryText
    }

    GridView {
        id: grid
        objectName: "categoryGrid"
        anchors.fill: parent
        anchors.topMargin: header.y + header.height + 20
        clip: true
        leftMargin: 28
        rightMargin: 28 - root.columnSpacing
        topMargin: 0
        bottomMargin: 24
        cellWidth: Math.floor((width - leftMargin - rightMargin) / root.columns)
        cellHeight: 76
        boundsBehavior: Flickable.StopAtBounds
        model: root.apps

        delegate: Item {
            id: cell
            required property var app
            required property string appId
            required property string name
            required property string tagline
            required property int index

            width: grid.cellWidth - root.columnSpacing
            height: grid.cellHeight

            TapHandler {
                acceptedButtons: Qt.RightButton
                enabled: cellButton.installed
                onTapped: cellMenu.popup()
            }
            Keys.onMenuPressed: if (cellButton.installed)
                cellMenu.popupUnder(cellButton)
            AppContextMenu {
                id: cellMenu
                appName: cell.name
            }

            RowLayout {
                anchors.fill: parent
                anchors.topMargin: 8
                anchors.bottomMargin: 8
                spacing: 12
                AppIconView {
                    Layout.alignment: Qt.AlignVCenter
                    app: cell.app
                    size: 52
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    spacing: 2
                    StaticLabel {
                        Layout.fillWidth: true
                        text: cell.name
                        font: TypeScale.headline
                        elide: Text.ElideRight
                    }
                    StaticLabel {
                        Layout.fillWidth: true
                        text: cell.tagline
                        font: TypeScale.callout
                        color: ShelfTheme.secondaryText
                        elide: Text.ElideRight
                    }
                }
                InstallButton {
                    id: cellButton
                    Layout.alignment: Qt.AlignVCenter
                    slug: cell.appId
                    appName: cell.name
                    compact: true
                    appearance: "shelf"
                }
            }
            // A hairline under each row, beside the icon, but under the last row of a column.
            Rectangle {
                anchors.bottom: parent.bottom
                x: 64
                width: parent.width - 64
                height: 1
                color: ShelfTheme.border
                visible: cell.index + root.columns < root.apps.count
            }
        }
    }
}
