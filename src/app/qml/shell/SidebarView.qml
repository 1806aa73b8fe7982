pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quorvane

// The left column: the search field, the seven destinations and the account entry.
Rectangle {
    id: root

    required property ShellNavigation navigation
    required property AccountPresenter account
    property alias searchField: search.field

    signal checkForUpdates
    // Down in the search field.
    signal resultsRequested()

    color: ShelfTheme.sidebar

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        SidebarSearchBar {
            id: search
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.topMargin: 10
            Layout.bottomMargin: 8
            navigation: root.navigation
            onResultsRequested: root.resultsRequested()
        }

        Column {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: 10
            Layout.rightMargin: 10
            spacing: 2

            Repeater {
                model: root.navigation.rows()

                SidebarRow {
                    required property var modelData
                    width: parent.width
                    title: modelData.title
                    symbol: modelData.symbol
                    badge: modelData.id === "updates" ? root.navigation.updatesBadge : ""
                    selected: root.navigation.selectionId === modelData.id
                    onClicked: root.navigation.select(modelData.id)
                }
            }
        }

        ProfileMenuView {
            Layout.fillWidth: true
            Layout.leftMargin: 14
            Layout.rightMargin: 14
            Layout.topMargin: 10
            Layout.bottomMargin: 14
            account: root.account
            onCheckForUpdates: root.checkForUpdates()
        }
    }
}
