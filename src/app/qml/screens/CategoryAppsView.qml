pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quorvane

// A titled list of apps: a category of the sidebar or the search results, as a grid that fills the
// width, row by row, with more columns as the window grows. Each app has its shelf install button
// and, once installed, its context menu; with no apps, one line says so. The grid is one Tab stop:
// the arrow keys move between its cells, Home and End to the first and last app.
Rectangle {
    id: root

    // "Apps" when empty.
    property string title: ""
    property string subtitle: ""
    // The line shown when there are no apps.
    property string emptyText: qsTr("No apps match this view yet.")
    required property AppListModel apps
    // Until a shelf of the service's has arrived the list shows placeholders; none: never.
    property CatalogStore catalog: null
    readonly property bool waitsForShelf: root.catalog !== null && !root.catalog.hasShelf
    property bool reduceMotion
    // As many columns as keep each one at least `narrowestColumn` wide, at least two, as the
    // shelves of the explore screen; no more than there are apps, unless a column would get wider
    // than `widestColumn`.
    property real narrowestColumn: 340
    // A column is never wider, so that a row's button stays near its app's name.
    property real widestColumn: 540
    property real columnSpacing: 36
    property real sideInset: Metrics.pageMargin
    readonly property int columns: Math.max(2, Math.min(Math.floor((grid.width - 2 * root.sideInset + root.columnSpacing)
                                                                    / (root.narrowestColumn + root.columnSpacing)),
                                                         grid.count),
                                            Math.ceil((grid.width - 2 * root.sideInset + root.columnSpacing)
                                                      / (root.widestColumn + root.columnSpacing)))
    // The app whose cell has the keyboard focus while the grid holds it.
    property int focusIndex: 0

    color: ShelfTheme.background
    clip: true

    function scrollByPage(direction: int) {
        scroller.scrollByPage(direction);
    }

    // Back to the first app, for a list of another kind.
    function showFirstPage() {
        root.focusIndex = 0;
        grid.currentIndex = grid.count > 0 ? 0 : -1;
        grid.positionViewAtBeginning();
    }

    // The app the key `key` moves the focus to from app `index`, in reading order.
    function neighbourOf(index: int, key: int): int {
        const count = grid.count;
        const columns = root.columns;
        switch (key) {
        case Qt.Key_Home:
            return 0;
        case Qt.Key_End:
            return count - 1;
        case Qt.Key_Left:
            return index % columns > 0 ? index - 1 : index;
        case Qt.Key_Right:
            return index % columns < columns - 1 && index + 1 < count ? index + 1 : index;
        case Qt.Key_Up:
            return index >= columns ? index - columns : index;
        case Qt.Key_Down:
            return index + columns < count ? index + columns : index;
        }
        return -1;
    }

    // Shows app `index` and, while the grid holds the keyboard focus (or `takeFocus`), puts it on
    // that cell. A key moves the focus even when its cell scrolled away and was unmade.
    function focusApp(index: int, takeFocus: bool) {
        if (grid.count === 0)
            return;
        root.focusIndex = Math.max(0, Math.min(grid.count - 1, index));
        grid.currentIndex = root.focusIndex;
        grid.positionViewAtIndex(root.focusIndex, GridView.Contain);
        if (!grid.activeFocus && !takeFocus)
            return;
        root.cellFocusRequested(root.focusIndex);
    }

    // The cell of app `index` takes the keyboard focus.
    signal cellFocusRequested(int index)

    // Down in the search field: the keyboard focus to the first app.
    function focusResults() {
        if (grid.count === 0)
            return;
        root.showFirstPage();
        root.focusApp(0, true);
    }

    // Another category, or the search after one: its apps from the top.
    onTitleChanged: root.showFirstPage()

    // The header and, with no apps, the line that says so, above the cells; it scrolls with them
    // (a view's own header is not used: Qt 6.4 cannot make one in a bound component).
    ColumnLayout {
        id: header
        z: 1
        x: root.sideInset
        y: 24 - (grid.contentY + grid.topMargin)
        width: root.width - 2 * root.sideInset
        spacing: 6

        StaticLabel {
            objectName: "destinationTitle"
            Layout.fillWidth: true
            text: root.title !== "" ? root.title : qsTr("Apps")
            font: TypeScale.withWeight(TypeScale.largeTitle, Font.Bold)
            elide: Text.ElideRight
            Accessible.role: Accessible.Heading
        }
        StaticLabel {
            objectName: "destinationSubtitle"
            visible: root.subtitle !== ""
            Layout.fillWidth: true
            text: root.subtitle
            font: TypeScale.callout
            color: ShelfTheme.secondaryText
            wrapMode: Text.Wrap
        }
        StaticLabel {
            objectName: "categoryEmpty"
            visible: grid.count === 0 && !root.waitsForShelf
            Layout.topMargin: 14
            Layout.fillWidth: true
            text: root.emptyText
            color: ShelfTheme.secondaryText
            wrapMode: Text.Wrap
        }
        ShelfPlaceholder {
            visible: root.waitsForShelf
            Layout.topMargin: 14
            Layout.leftMargin: -Metrics.pageMargin
            Layout.fillWidth: true
            columns: 2
            failure: root.catalog?.shelfFailure ?? ""
            onRetry: root.catalog.loadRemote()
        }
    }

    GridView {
        id: grid
        objectName: "categoryShelf"
        anchors.fill: parent
        // Half a column gap on either side of every cell: the outer halves lie in the side inset.
        leftMargin: root.sideInset - root.columnSpacing / 2
        rightMargin: leftMargin
        // The cells start below the header, which lies over this margin and scrolls with them.
        readonly property HeaderMargin headerMargin: HeaderMargin {
            flickable: grid
            margin: 24 + header.height + 20
        }
        bottomMargin: 24
        cellWidth: Math.floor((width - leftMargin - rightMargin) / root.columns)
        // As tall as the tallest cell made so far.
        cellHeight: 80
        model: root.apps
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        // One screen of rows ahead is made early, so that scrolling never waits.
        cacheBuffer: height
        keyNavigationEnabled: false
        highlightFollowsCurrentItem: false
        currentIndex: -1
        activeFocusOnTab: count > 0
        Accessible.role: Accessible.List
        Accessible.name: root.title !== "" ? root.title : qsTr("Apps")
        onCountChanged: if (root.focusIndex >= count) root.focusIndex = Math.max(0, count - 1)
        // Tab and Shift+Tab come back to the cell that had the focus.
        onActiveFocusChanged: if (activeFocus) root.focusApp(root.focusIndex, false)
        Keys.onPressed: event => {
            const next = root.neighbourOf(root.focusIndex, event.key);
            if (next < 0 || (event.modifiers & ~Qt.KeypadModifier) !== Qt.NoModifier)
                return;
            event.accepted = true;
            root.focusApp(next, true);
        }

        delegate: GridCell {}

        ScreenScroller {
            id: scroller
            parent: grid
            flickable: grid
            reduceMotion: root.reduceMotion
        }
    }

    component GridCell: Item {
        id: cell
        required property var app
        required property int index
        readonly property alias row: appRow
        width: grid.cellWidth
        height: grid.cellHeight

        DownloadedAppRow {
            id: appRow
            x: root.columnSpacing / 2
            width: cell.width - root.columnSpacing
            app: cell.app
            // A hairline under every row of cells but the last.
            showsDivider: cell.index < grid.count - ((grid.count - 1) % root.columns + 1)
            onImplicitHeightChanged: grid.cellHeight = Math.max(grid.cellHeight, Math.ceil(implicitHeight))
            Component.onCompleted: grid.cellHeight = Math.max(grid.cellHeight, Math.ceil(implicitHeight))
        }
        Connections {
            target: root
            function onCellFocusRequested(index: int) {
                if (index === cell.index)
                    appRow.takeFocus(Qt.TabFocusReason);
            }
        }
    }
}
