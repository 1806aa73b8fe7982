pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quorvane

// The two columns of the window: the sidebar and the detail area with the chips on top, and the
// sheets over them.
Item {
    id: root

    required property MainShellBackend shell
    required property ClientUpdateManager clientUpdates
    required property CatalogStore catalog
    // Whether the sidebar shows, kept for the next start.
    required property WindowPlacement placement
    readonly property bool sidebarVisible: root.placement.sidebarVisible
    // An app's page shows in the place of the screen it was opened from.
    readonly property bool showsPage: appPage.wanted

    function toggleSidebar() {
        root.placement.sidebarVisible = !root.placement.sidebarVisible;
    }

    Shortcut {
        sequence: "Ctrl+Alt+S"
        onActivated: root.toggleSidebar()
    }
    // The search field, shown first when the sidebar is hidden.
    Shortcut {
        sequence: "Ctrl+F"
        onActivated: {
            root.placement.sidebarVisible = true;
            sidebar.searchField.forceActiveFocus(Qt.ShortcutFocusReason);
        }
    }

    // The first focus: the search field, or with the sidebar hidden, the button that shows it.
    function focusStart() {
        if (root.sidebarVisible)
            sidebar.searchField.forceActiveFocus(Qt.OtherFocusReason);
        else
            sidebarButton.forceActiveFocus(Qt.TabFocusReason);
    }

    // Down in the search field: the results' first app.
    function focusResults() {
        const screen = destinations.item as DestinationListView;
        if (screen && destinations.visible)
            screen.focusResults();
    }

    Shortcut {
        sequence: "Ctrl+,"
        enabled: WindowContext.settings !== null
        onActivated: WindowContext.settings.presented = true
    }

    Keys.onPressed: event => {
        // Escape and Alt+Left leave an app's page wherever the keyboard focus is in the window
        // (the page takes them first when it holds the focus).
        if (root.showsPage && (event.key === Qt.Key_Escape
                               || (event.key === Qt.Key_Left && (event.modifiers & Qt.AltModifier)))) {
            event.accepted = true;
            root.shell.navigation.closePage();
            return;
        }
        // Page Up and Page Down scroll the screen shown, wherever the keyboard focus is in the window.
        if (event.key !== Qt.Key_PageUp && event.key !== Qt.Key_PageDown)
            return;
        const screen = root.showsPage ? appPage.item : explore.visible ? explore.item : destinations.item;
        if (!screen)
            return;
        screen.scrollByPage(event.key === Qt.Key_PageDown ? 1 : -1);
        event.accepted = true;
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
            onResultsRequested: root.focusResults()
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
                    id: sidebarButton
                    symbol: "sidebar.left"
                    accessibleName: root.sidebarVisible ? qsTr("Hide Sidebar") : qsTr("Show Sidebar")
                    onClicked: root.toggleSidebar()
                }
                Item {
                    Layout.fillWidth: true
                }
                TopTrailingChipsView {
                    account: root.shell.account
                    onShowNotifications: root.shell.showNotifications = true
                }
            }

            OfflineBar {
                shell: root.shell
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Layout.bottomMargin: 6
            }

            // The screens fill the same place; a hidden one keeps its size, so that it is laid out
            // already when it shows.
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true

                // Built in the background: the window shows its frame first, the banners and shelves
                // follow a few frames later.
                // (From its file: a component of this file cannot be built in the background.)
                Loader {
                    id: explore
                    objectName: "exploreLoader"
                    anchors.fill: parent
                    readonly property bool selected: root.shell.navigation.kind === ShellNavigation.Explore
                    visible: explore.selected && !root.showsPage
                    asynchronous: true
                    Component.onCompleted: explore.setSource("../screens/ExploreHomeView.qml", { catalog: root.catalog })
                    // Each time the screen enters the window (back from an app's page it stays as it was).
                    onLoaded: if (explore.visible) root.shell.exploreShown()
                    onSelectedChanged: if (explore.selected && explore.item) root.shell.exploreShown()

                    Binding {
                        target: explore.item
                        when: explore.item !== null
                        property: "reduceMotion"
                        value: root.shell.reduceMotion
                    }
                }
                // The category, search and updates screens: built in the background once explore is
                // up, or at once when a person goes there first; then kept.
                Loader {
                    id: destinations
                    readonly property bool wanted: root.shell.navigation.kind !== ShellNavigation.Explore
                    readonly property bool idle: explore.status === Loader.Ready
                    // Made in the background, its list is drawn behind explore until two frames
                    // have been shown (the first may have been under way already), so that the
                    // first key typed into search finds the renderer ready for what it draws.
                    property int warmFrames: 0
                    readonly property bool warming: warmFrames > 0
                    visible: (wanted && !root.showsPage) || warming
                    z: wanted ? 0 : -1
                    anchors.fill: parent
                    onWantedChanged: if (wanted) destinations.make(false)
                    onIdleChanged: if (idle) destinations.make(true)
                    onLoaded: destinations.warmFrames = destinations.wanted ? 0 : 2
                    Connections {
                        target: destinations.warming ? destinations.Window.window : null
                        function onFrameSwapped() { destinations.warmFrames -= 1; }
                    }

                    Binding {
                        target: destinations.item
                        when: destinations.item !== null
                        property: "reduceMotion"
                        value: root.shell.reduceMotion
                    }
                    Binding {
                        target: destinations.item
                        when: destinations.item !== null
                        property: "warming"
                        value: destinations.warming
                    }

                    property bool started: false

                    function make(background: bool) {
                        // Asked for while it builds in the background: it finishes now.
                        if (!background)
                            destinations.asynchronous = false;
                        if (destinations.started)
                            return;
                        destinations.started = true;
                        destinations.asynchronous = background;
                        destinations.setSource("DestinationListView.qml", { navigation: root.shell.navigation });
                    }
                }
                AppPageHost {
                    id: appPage
                    anchors.fill: parent
                    navigation: root.shell.navigation
                    catalog: root.catalog
                    reduceMotion: root.shell.reduceMotion
                    idle: explore.status === Loader.Ready
                }
            }
        }
    }

    // The sheets are made the first time they are asked for and kept afterwards, so that
    // closing them still plays their exit and the window starts with less to build.
    property NotificationsPanelView notificationsSheet: null
    property ClientUpdatePromptView updatePromptSheet: null
    property RemoveAppSheet removeSheet: null
    property SettingsView settingsSheet: null
    readonly property bool settingsWanted: WindowContext.settings !== null && WindowContext.settings.presented
    onSettingsWantedChanged: makeSheets()
    readonly property bool notificationsWanted: root.shell.showNotifications
    readonly property bool updatePromptWanted: root.clientUpdates.isPromptPresented
    onNotificationsWantedChanged: makeSheets()
    readonly property bool removeWanted: WindowContext.removal.asking
    onUpdatePromptWantedChanged: makeSheets()
    onRemoveWantedChanged: makeSheets()
    Component.onCompleted: root.makeSheets()
    // Once the shell is in the window.
    Timer {
        running: true
        interval: 0
        onTriggered: root.focusStart()
    }

    function makeSheets() {
        if (root.notificationsWanted && !root.notificationsSheet)
            root.notificationsSheet = notificationsComponent.createObject(root) as NotificationsPanelView;
        if (root.updatePromptWanted && !root.updatePromptSheet)
            root.updatePromptSheet = updatePromptComponent.createObject(root) as ClientUpdatePromptView;
        if (root.removeWanted && !root.removeSheet)
            root.removeSheet = removeComponent.createObject(root) as RemoveAppSheet;
        if (root.settingsWanted && !root.settingsSheet)
            root.settingsSheet = settingsComponent.createObject(root) as SettingsView;
    }

    Component {
        id: notificationsComponent
        NotificationsPanelView {
            shell: root.shell
            rows: root.shell.notificationRows
            reduceMotion: root.shell.reduceMotion
            presented: root.shell.showNotifications
            onClosed: root.shell.showNotifications = false
        }
    }

    Component {
        id: updatePromptComponent
        ClientUpdatePromptView {
            clientUpdates: root.clientUpdates
            presented: root.clientUpdates.isPromptPresented
            onUpdate: root.shell.installClientUpdate()
            onLater: root.clientUpdates.dismissPromptForNow()
            onClosed: root.clientUpdates.isPromptPresented = false
        }
    }

    Component {
        id: settingsComponent
        SettingsView {
            settings: WindowContext.settings
        }
    }

    Component {
        id: removeComponent
        RemoveAppSheet {
            removal: WindowContext.removal
        }
    }
}
