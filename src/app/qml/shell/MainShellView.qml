pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quorvane

// The two columns of the window: the sidebar and the detail area with the chips on top, and the
// two sheets over them.
Item {
    id: root

    required property MainShellBackend shell
    required property ClientUpdateManager clientUpdates
    required property CatalogStore catalog
    property bool sidebarVisible: true

    Shortcut {
        sequence: "Ctrl+Alt+S"
        onActivated: root.sidebarVisible = !root.sidebarVisible
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        SidebarView {
            id: sidebar
            visible: root.sidebarVisible
            Layout.preferredWidth: 220
            Layout.fillHeight: true
            navigation: root.shell.navigation
            account: root.shell.account
            onCheckForUpdates: root.shell.checkForUpdates()
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 12
                Layout.rightMargin: 20
                Layout.topMargin: 8
                Layout.bottomMargin: 4
                spacing: 0

                SymbolButton {
                    symbol: "sidebar.left"
                    accessibleName: root.sidebarVisible ? "Hide Sidebar" : "Show Sidebar"
                    onClicked: root.sidebarVisible = !root.sidebarVisible
                }
                Item {
                    Layout.fillWidth: true
                }
                TopTrailingChipsView {
                    account: root.shell.account
                    onShowNotifications: root.shell.showNotifications = true
                }
            }

            DestinationListView {
                Layout.fillWidth: true
                Layout.fillHeight: true
                navigation: root.shell.navigation
            }
        }
    }

    // The two sheets are made the first time they are asked for and kept afterwards, so that
    // closing them still plays their exit and the window starts with less to build.
    Loader {
        active: root.shell.showNotifications || status !== Loader.Null
        sourceComponent: NotificationsPanelView {
            shell: root.shell
            rows: root.shell.notificationRows
            reduceMotion: root.shell.reduceMotion
            presented: root.shell.showNotifications
            onClosed: root.shell.showNotifications = false
        }
    }

    Loader {
        active: root.clientUpdates.isPromptPresented || status !== Loader.Null
        sourceComponent: ClientUpdatePromptView {
            clientUpdates: root.clientUpdates
            presented: root.clientUpdates.isPromptPresented
            onUpdate: root.shell.updateFromPrompt()
            onLater: root.clientUpdates.dismissPromptForNow()
            onClosed: root.clientUpdates.isPromptPresented = false
        }
    }
}
