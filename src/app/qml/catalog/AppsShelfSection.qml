pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quorvane

// A horizontally paged grid of apps: columns of rows, pages of columns, one page per visible width
// less the side margins so that the neighbouring pages peek in. Paging is by scrolling, or by
// moving the keyboard focus: the shelf is one Tab stop, the arrow keys move between its cells
// (Left and Right across columns and pages, Up and Down along a column), Home and End to the first
// and last app. A wide shelf shows more columns rather than wider ones, each wide enough for its
// name and tagline.
ColumnLayout {
    id: root

    property string title
    // What a screen reader calls the shelf: its title, or the screen's when the shelf shows none.
    property string accessibleName: root.title
    property alias apps: pager.apps
    property alias rowsPerColumn: pager.rowsPerColumn
    // At least `minimumColumns`, and as many more as keep each column at least `narrowestColumn`
    // wide, so that names and taglines keep their room; no more than the apps fill, unless that
    // would make a column wider than `widestColumn`.
    property int minimumColumns: 2
    property real narrowestColumn: 340
    property real widestColumn: 540
    readonly property alias columnsPerPage: pager.columnsPerPage
    property real columnSpacing: 36
    property real peekInset: Metrics.pageMargin
    property real pageSpacing: 14
    // The page at the scroll position; kept while the section stays in the window.
    readonly property alias selectedPage: pages.currentIndex
    readonly property alias pageCount: pager.count
    property bool reduceMotion
    // The app whose cell has the keyboard focus while the shelf holds it, as an index in `apps`.
    property int focusIndex: 0
    // The apps of a full page, asked when needed (a binding would see the layout change under it).
    function appsPerPage(): int {
        return pager.rowsPerColumn * pager.columnsPerPage;
    }

    // "See All" beside the title: the whole list on a screen of its own.
    property bool showsSeeAll: false
    signal seeAllRequested()

    spacing: 12

    // Shows page `page` (clamped to the pages there are); its first app takes the focus while the
    // shelf holds it.
    function showPage(page: int) {
        const target = Math.max(0, Math.min(pages.count - 1, page));
        if (target === pages.currentIndex)
            return;
        pages.currentIndex = target;
        pages.followPage();
    }

    // Back to the first page, for a list of another kind.
    function showFirstPage() {
        root.focusIndex = 0;
        if (pages.count > 0) {
            pages.currentIndex = 0;
            pages.positionViewAtIndex(0, ListView.SnapPosition);
        }
    }

    // The app the key `key` moves the focus to from app `index`: apps fill the columns top to
    // bottom, so a column of the whole shelf is `rowsPerColumn` apps in a row.
    function neighbourOf(index: int, key: int): int {
        const count = root.apps.length;
        const rows = pager.rowsPerColumn;
        const row = index % rows;
        const column = Math.floor(index / rows);
        switch (key) {
        case Qt.Key_Home:
            return 0;
        case Qt.Key_End:
            return count - 1;
        case Qt.Key_Up:
            return row > 0 ? index - 1 : index;
        case Qt.Key_Down:
            return row < rows - 1 && index + 1 < count ? index + 1 : index;
        case Qt.Key_Left:
            return column > 0 ? index - rows : index;
        case Qt.Key_Right:
            return (column + 1) * rows < count ? Math.min(index + rows, count - 1) : index;
        }
        return -1;
    }

    // The keyboard focus into the shelf, on the cell of `focusIndex`.
    function takeFocus(reason) {
        pages.forceActiveFocus(reason);
    }

    // Shows app `index`'s page and, while the shelf holds the keyboard focus, puts it on that cell.
    function focusApp(index: int) {
        const count = root.apps.length;
        if (count === 0)
            return;
        root.focusIndex = Math.max(0, Math.min(count - 1, index));
        const page = Math.floor(root.focusIndex / root.appsPerPage());
        if (pages.currentIndex !== page)
            pages.currentIndex = page;
        if (!pages.activeFocus)
            return;
        const within = root.focusIndex % root.appsPerPage();
        const shown = pages.currentItem as ShelfPage;
        if (shown)
            shown.focusCell(Math.floor(within / pager.rowsPerColumn), within % pager.rowsPerColumn);
    }

    // The columns the width holds, and those the apps fill.
    readonly property int fittingColumns: root.width > 0
                                          ? Math.floor((root.width - 2 * root.peekInset + root.columnSpacing)
                                                       / (root.narrowestColumn + root.columnSpacing))
                                          : root.minimumColumns
    readonly property int columnsAtWidest: root.width > 0
                                           ? Math.ceil((root.width - 2 * root.peekInset + root.columnSpacing)
                                                       / (root.widestColumn + root.columnSpacing))
                                           : root.minimumColumns
    property int filledColumns: root.minimumColumns
    onAppsChanged: root.filledColumns = Math.ceil(root.apps.length / pager.rowsPerColumn)
    Component.onCompleted: root.filledColumns = Math.ceil(root.apps.length / pager.rowsPerColumn)

    readonly property AppsShelfPager pager: AppsShelfPager {
        id: pager
        // As many as fit, but no more than the apps fill: a short shelf gives its columns the room,
        // up to `widestColumn`, so that a row's button stays near its app's name.
        columnsPerPage: Math.max(root.minimumColumns, Math.min(root.fittingColumns, root.filledColumns),
                                 root.columnsAtWidest)
    }

    // The heading: the title, then "See All" and the page arrows, for the pointer (the keyboard
    // pages with the arrow keys inside the shelf).
    RowLayout {
        visible: root.title !== "" || root.showsSeeAll || pages.count > 1
        Layout.fillWidth: true
        Layout.leftMargin: root.peekInset
        Layout.rightMargin: root.peekInset - 4
        spacing: 6

        StaticLabel {
            objectName: "shelfTitle"
            visible: root.title !== ""
            Layout.fillWidth: true
            text: root.title
            font: TypeScale.withWeight(TypeScale.title2, Font.Bold)
            elide: Text.ElideRight
            Accessible.role: Accessible.Heading
        }
        Item {
            visible: root.title === ""
            Layout.fillWidth: true
        }
        PageLink {
            objectName: "shelfSeeAll"
            visible: root.showsSeeAll
            Layout.rightMargin: 8
            text: qsTr("See All")
            textFont: TypeScale.body
            onClicked: root.seeAllRequested()
        }
        SymbolButton {
            objectName: "shelfPreviousPage"
            visible: pages.count > 1
            enabled: pages.currentIndex > 0
            opacity: enabled ? 1 : 0.45
            focusPolicy: Qt.NoFocus
            symbol: "chevron.left"
            symbolColor: ShelfTheme.primaryText
            fill: hovered ? ShelfTheme.surfaceElevated : ShelfTheme.surface
            accessibleName: qsTr("Previous page")
            help: accessibleName
            onClicked: root.showPage(pages.currentIndex - 1)
        }
        SymbolButton {
            objectName: "shelfNextPage"
            visible: pages.count > 1
            enabled: pages.currentIndex < pages.count - 1
            opacity: enabled ? 1 : 0.45
            focusPolicy: Qt.NoFocus
            symbol: "chevron.right"
            symbolColor: ShelfTheme.primaryText
            fill: hovered ? ShelfTheme.surfaceElevated : ShelfTheme.surface
            accessibleName: qsTr("Next page")
            help: accessibleName
            onClicked: root.showPage(pages.currentIndex + 1)
        }
    }

    ListView {
        id: pages
        objectName: "shelfPages"
        Layout.fillWidth: true
        // As tall as the tallest page made so far: the first page is always the fullest.
        property real pageHeight: 0
        implicitHeight: pageHeight
        orientation: ListView.Horizontal
        model: pager
        spacing: root.pageSpacing
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        preferredHighlightBegin: root.peekInset
        preferredHighlightEnd: Math.max(preferredHighlightBegin + 1, width - root.peekInset)
        // A new width (the first layout too) keeps the page at the leading margin; a new list
        // keeps the page, or the last one when it got shorter.
        onWidthChanged: if (count > 0 && width > 0) positionViewAtIndex(Math.max(currentIndex, 0), ListView.SnapPosition)
        onCountChanged: if (count > 0 && currentIndex < 0) currentIndex = 0
        // A page a hand scroll settled on takes the focus to its first app.
        onMovementEnded: pages.followPage()
        function followPage() {
            if (pages.currentIndex >= 0 && Math.floor(root.focusIndex / root.appsPerPage()) !== pages.currentIndex)
                root.focusApp(pages.currentIndex * root.appsPerPage());
        }
        highlightMoveDuration: root.reduceMotion ? 0 : 300
        boundsBehavior: Flickable.StopAtBounds
        // Neighbouring pages peek in; one page ahead is made early so that a swipe never waits.
        cacheBuffer: width
        clip: true
        interactive: count > 1
        Accessible.role: Accessible.List
        Accessible.name: root.accessibleName

        activeFocusOnTab: count > 0
        keyNavigationEnabled: false
        // Tab and Shift+Tab come back to the cell that had the focus.
        onActiveFocusChanged: if (activeFocus) root.focusApp(root.focusIndex)
        Keys.onPressed: event => {
            const next = root.neighbourOf(root.focusIndex, event.key);
            if (next < 0 || (event.modifiers & ~Qt.KeypadModifier) !== Qt.NoModifier)
                return;
            event.accepted = true;
            root.focusApp(next);
        }

        delegate: ShelfPage {
            width: Math.max(0, pages.width - 2 * root.peekInset)
            columnSpacing: root.columnSpacing
            columnsPerPage: pager.columnsPerPage
            onImplicitHeightChanged: pages.pageHeight = Math.max(pages.pageHeight, implicitHeight)
            Component.onCompleted: pages.pageHeight = Math.max(pages.pageHeight, implicitHeight)
        }
    }

    // The wheel over the shelf, either way and with Shift, moves one page per notch; past the
    // first or the last page it is the screen's again, so that the page still scrolls on.
    MouseArea {
        objectName: "shelfWheel"
        // Over the pages, not in the layout and not moving with them.
        parent: pages
        z: 2
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        enabled: pages.count > 1
        property real pending: 0
        onWheel: wheel => {
            const delta = wheel.angleDelta.x !== 0 ? wheel.angleDelta.x : wheel.angleDelta.y;
            const step = delta > 0 ? -1 : 1;
            const target = pages.currentIndex + step;
            if (delta === 0 || target < 0 || target >= pages.count) {
                pending = 0;
                wheel.accepted = false;
                return;
            }
            // A touchpad's small steps add up to a notch.
            if (pending * delta < 0)
                pending = 0;
            pending += delta;
            if (Math.abs(pending) < 120)
                return;
            pending = 0;
            root.showPage(target);
        }
    }
}
