pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quorvane

// The updates screen: "Updates" with "Update All" when two or more are pending, the summary line,
// one row per installed shelf app whose installed version differs from the shelf's, each with both
// versions, an update button and a context menu; or, with nothing pending, the empty texts naming
// the install folder. The rows are one Tab stop: Up and Down move between them, Home and End to
// the first and last.
Rectangle {
    id: root

    required property UpdatesListModel updates
    required property UpdateAllAction updateAll
    // "Last checked …", "Check Now" and the way to explore.
    required property ShellNavigation navigation
    property bool reduceMotion

    color: ShelfTheme.background

    // The rows keep a largest readable width, centred, so that a row's button stays near its name.
    readonly property real readableWidth: 1000
    readonly property real sideMargin: Math.max(20, Math.round((root.width - root.readableWidth) / 2))

    function scrollByPage(direction: int) {
        scroller.scrollByPage(direction);
    }

    // How far the rows have scrolled: the header and the empty state move up with them.
    readonly property real scrolled: list.contentY + list.topMargin
    clip: true

    // The header and, with nothing pending, the empty state, above the rows.
    ColumnLayout {
        id: header
        z: 1
        x: root.sideMargin
        y: 28 - root.scrolled
        width: root.width - 2 * root.sideMargin
        spacing: 6
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            spacing: 12
            StaticLabel {
                objectName: "updatesTitle"
                Layout.fillWidth: true
                text: qsTr("Updates")
                font: TypeScale.withWeight(TypeScale.largeTitle, Font.Bold)
                Accessible.role: Accessible.Heading
            }
            // Two or more pending: one click updates them one after another.
            SheetButton {
                objectName: "updateAll"
                Layout.alignment: Qt.AlignVCenter
                visible: root.updateAll.offered || root.updateAll.running
                enabled: !root.updateAll.running
                leftPadding: 16
                rightPadding: 16
                topPadding: 6
                bottomPadding: 6
                text: qsTr("Update All")
                fill: root.updateAll.running ? ShelfTheme.accentBusyFill : ShelfTheme.accentStrong
                onClicked: root.updateAll.start()
            }
        }
        StaticLabel {
            objectName: "updatesSummary"
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            text: root.updates.summary
            color: ShelfTheme.secondaryText
        }
        RowLayout {
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            spacing: 10
            StaticLabel {
                objectName: "updatesLastChecked"
                visible: text !== ""
                text: root.navigation.checkingUpdates ? qsTr("Checking for updates…") : root.navigation.lastChecked
                font: TypeScale.caption
                color: ShelfTheme.secondaryText
            }
            PopoverButton {
                objectName: "checkNow"
                text: qsTr("Check Now")
                enabled: !root.navigation.checkingUpdates
                padding: 4
                onClicked: root.navigation.checkForAppUpdates()
            }
        }
    }

    ColumnLayout {
        id: emptyState
        x: root.sideMargin
        y: header.y + header.height + 20
        width: root.width - 2 * root.sideMargin
        visible: root.updates.count === 0
        spacing: 10
        StaticLabel {
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            Layout.topMargin: 8
            text: root.updates.nothingInstalled ? qsTr("Get your first app") : qsTr("Nothing to update")
            font: TypeScale.withWeight(TypeScale.title3, Font.DemiBold)
        }
        StaticLabel {
            objectName: "updatesEmptyExplanation"
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            text: root.updates.nothingInstalled ? qsTr("Apps you get from the shelf show up here when they have an update.")
                                                : root.updates.emptyExplanation
            font: TypeScale.callout
            color: ShelfTheme.secondaryText
            wrapMode: Text.Wrap
        }
        PopoverButton {
            objectName: "exploreApps"
            Layout.leftMargin: 8
            visible: root.updates.nothingInstalled
            prominent: true
            text: qsTr("Explore Apps")
            onClicked: root.navigation.select("explore")
        }
    }

    // What the update runs installed, below the rows (below the empty state when none are pending); it
    // scrolls with them, in the room the list leaves at its end.
    RecentlyUpdatedSection {
        id: recent
        z: 1
        x: root.sideMargin
        y: root.updates.count === 0 ? emptyState.y + emptyState.height + 28
                                    : list.topMargin + list.contentHeight + 28 - root.scrolled
        width: root.width - 2 * root.sideMargin
        recent: WindowContext.recentUpdates
    }

    ListView {
        id: list
        objectName: "updatesList"
        anchors.fill: parent
        spacing: 10
        leftMargin: root.sideMargin
        rightMargin: root.sideMargin
        // The rows start below the header, which lies over this margin and scrolls with it.
        readonly property HeaderMargin headerMargin: HeaderMargin {
            flickable: list
            margin: 28 + header.height + 20
        }
        bottomMargin: 24 + (recent.visible ? recent.height + 28 : 0)
        boundsBehavior: Flickable.StopAtBounds
        model: root.updates

        Accessible.role: Accessible.List
        Accessible.name: qsTr("Updates")
        activeFocusOnTab: count > 0
        keyNavigationEnabled: false
        // The highlight does not move the rows: the scroller shows the focused one.
        highlightFollowsCurrentItem: false
        onActiveFocusChanged: if (activeFocus) list.focusCurrentRow()
        // A row's button that stops taking the focus (it starts working, it finished) leaves it on
        // the list: the row's other control or the row itself takes it back.
        readonly property bool focusOnList: list.Window.activeFocusItem === list
                                            || (list.currentItem !== null && list.Window.activeFocusItem === list.currentItem)
        onFocusOnListChanged: if (focusOnList) refocus.restart()
        Timer {
            id: refocus
            interval: 0
            onTriggered: list.focusCurrentRow()
        }
        // The current row puts the focus on its button.
        signal rowFocusRequested()
        Keys.onPressed: event => {
            if ((event.modifiers & ~Qt.KeypadModifier) !== Qt.NoModifier)
                return;
            const last = list.count - 1;
            const target = event.key === Qt.Key_Up ? Math.max(0, list.currentIndex - 1)
                         : event.key === Qt.Key_Down ? Math.min(last, list.currentIndex + 1)
                         : event.key === Qt.Key_Home ? 0
                         : event.key === Qt.Key_End ? last : -1;
            if (target < 0)
                return;
            event.accepted = true;
            list.currentIndex = target;
            list.focusCurrentRow();
        }

        function focusCurrentRow() {
            if (list.count === 0 || !list.activeFocus)
                return;
            if (list.currentIndex < 0 || list.currentIndex >= list.count)
                list.currentIndex = Math.max(0, Math.min(list.count - 1, list.currentIndex));
            list.rowFocusRequested();
        }

        ScreenScroller {
            id: scroller
            parent: list
            flickable: list
            reduceMotion: root.reduceMotion
        }

        delegate: Rectangle {
            id: row
            required property var app
            required property string appId
            required property string name
            required property string versions

            width: list.width - list.leftMargin - list.rightMargin
            implicitHeight: content.implicitHeight + 28
            radius: Metrics.buttonRadius
            color: ShelfTheme.surface
            border.width: 1
            border.color: ShelfTheme.border
            Accessible.role: Accessible.ListItem
            Accessible.name: row.name
            Accessible.description: row.versions

            // The keyboard focus on the row's button, or on the row while the button cannot take it.
            function takeFocus(reason) {
                if (rowButton.canTakeFocus)
                    rowButton.takeFocus(reason);
                else
                    row.forceActiveFocus(reason);
            }

            FocusRing {
                shown: row.activeFocus
                inside: true
                cornerRadius: Metrics.buttonRadius
            }
            Connections {
                target: list
                function onRowFocusRequested() {
                    if (row.ListView.isCurrentItem)
                        row.takeFocus(Qt.TabFocusReason);
                }
            }

            // A click anywhere but on its button, or Return, opens the app's page.
            function openPage() {
                WindowContext.navigation?.openPage(row.appId);
            }
            TapHandler {
                onTapped: row.openPage()
            }
            HoverHandler {
                cursorShape: Qt.PointingHandCursor
            }
            Keys.onReturnPressed: row.openPage()
            Keys.onEnterPressed: row.openPage()
            TapHandler {
                acceptedButtons: Qt.RightButton
                onTapped: rowMenu.popup()
            }
            Keys.onMenuPressed: rowMenu.popupUnder(rowButton)
            AppContextMenu {
                id: rowMenu
                appName: row.name
            }

            RowLayout {
                id: content
                anchors.fill: parent
                anchors.margins: 14
                spacing: 14
                AppIconView {
                    Layout.alignment: Qt.AlignVCenter
                    app: row.app
                    size: 48
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    spacing: 4
                    StaticLabel {
                        Layout.fillWidth: true
                        text: row.name
                        font: TypeScale.headline
                        elide: Text.ElideRight
                    }
                    StaticLabel {
                        objectName: "updateVersions"
                        text: row.versions
                        font: TypeScale.caption
                        color: ShelfTheme.secondaryText
                    }
                }
                InstallButton {
                    id: rowButton
                    Layout.alignment: Qt.AlignVCenter
                    slug: row.appId
                    appName: row.name
                    compact: true
                    appearance: InstallButtonBackend.Filled
                    returnOpensPage: true
                    onPageRequested: row.openPage()
                    onContextMenuRequested: rowMenu.popup()
                }
            }
        }
    }
}
