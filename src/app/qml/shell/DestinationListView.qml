pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quorvane

// The detail area's screen for the selected destination: the category and search lists, the
// updates screen, and the plain list of the shelf's apps for the explore destination.
Item {
    id: root

    required property ShellNavigation navigation

    readonly property bool showsUpdates: root.navigation.kind === ShellNavigation.Updates
    readonly property bool showsList: root.navigation.kind === ShellNavigation.Category
                                      || root.navigation.kind === ShellNavigation.Search

    UpdatesAppsView {
        anchors.fill: parent
        visible: root.showsUpdates
        updates: root.navigation.updates
        updateAll: root.navigation.updateAll
    }

    CategoryAppsView {
        anchors.fill: parent
        visible: root.showsList
        title: root.navigation.title
        subtitle: root.navigation.subtitle
        apps: root.navigation.apps
    }

    ColumnLayout {
        anchors.fill: parent
        visible: !root.showsUpdates && !root.showsList
        spacing: 4

        StaticLabel {
            objectName: "destinationTitle"
            Layout.leftMargin: 28
            Layout.topMargin: 8
            text: root.navigation.title
            font: TypeScale.withWeight(TypeScale.largeTitle, Font.Bold)
        }
        StaticLabel {
            objectName: "destinationSubtitle"
            Layout.leftMargin: 28
            visible: text !== ""
            text: root.navigation.subtitle
            font: TypeScale.callout
            color: ShelfTheme.secondaryText
        }

        ListView {
            id: list
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: 12
            clip: true
            spacing: 8
            leftMargin: 28
            rightMargin: 28
            bottomMargin: 20
            boundsBehavior: Flickable.StopAtBounds
            model: root.navigation.apps

            delegate: Rectangle {
                id: row
                required property var app
                required property string name
                required property string tagline
                width: list.width - list.leftMargin - list.rightMargin
                height: 64
                radius: 12
                color: ShelfTheme.surface
                border.width: 1
                border.color: ShelfTheme.border

                RowLayout {
                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 12
                    AppIconView {
                        app: row.app
                        size: 40
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        StaticLabel {
                            text: row.name
                            font: TypeScale.headline
                        }
                        StaticLabel {
                            Layout.fillWidth: true
                            text: row.tagline
                            font: TypeScale.callout
                            color: ShelfTheme.secondaryText
                            elide: Text.ElideRight
                        }
                    }
                }
            }
        }
    }
}
