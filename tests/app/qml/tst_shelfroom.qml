import QtQuick
import QtTest
import Quorvane
import QuorvaneTest

// How shelves and category grids use the room: the wheel and the arrows page a shelf, "See All"
// asks for the whole list, and a category grid fills the width with more columns as it grows.
TestCase {
    id: test
    name: "ShelfRoom"
    when: windowShown
    visible: true
    width: 1400
    height: 900

    property int appCount: 20

    // A shelf on a screen that scrolls, as on the explore screen.
    Component {
        id: screenComponent
        Flickable {
            id: screen
            property alias shelf: shelf
            width: 900
            height: 400
            contentWidth: width
            contentHeight: 1600
            boundsBehavior: Flickable.StopAtBounds
            AppsShelfSection {
                id: shelf
                y: 40
                width: screen.width
                title: "Quorvane Apps"
                apps: Fixture.sampleApps(test.appCount, false)
                reduceMotion: true
            }
        }
    }

    Component {
        id: gridComponent
        CategoryAppsView {
            title: "All"
            apps: Fixture.navigation.apps
            height: 700
            reduceMotion: true
        }
    }

    function findNamed(item, name) {
        if (!item)
            return null;
        if (item.objectName === name)
            return item;
        const children = item.children;
        for (let i = 0; i < children.length; ++i) {
            const found = findNamed(children[i], name);
            if (found)
                return found;
        }
        if (item.contentItem && item.contentItem !== item) {
            const found = findNamed(item.contentItem, name);
            if (found)
                return found;
        }
        return null;
    }

    function cleanup() {
        Fixture.reset();
    }

    // One notch either way pages the shelf; past its ends the screen scrolls instead.
    function test_wheelOverTheShelf_data() {
        return [
            { tag: "vertical", dx: 0, dy: -120 },
            { tag: "sideways", dx: -120, dy: 0 }
        ];
    }

    function test_wheelOverTheShelf(data) {
        const screen = createTemporaryObject(screenComponent, test);
        const shelf = screen.shelf;
        const pages = findNamed(shelf, "shelfPages");
        waitForRendering(screen);
        const pageCount = shelf.pageCount;
        verify(pageCount >= 3, "the shelf has " + pageCount + " pages");

        // Backwards on the first page: the screen's.
        mouseWheel(pages, 100, 50, -data.dx, -data.dy);
        compare(pages.currentIndex, 0);

        for (let page = 1; page < pageCount; ++page) {
            mouseWheel(pages, 100, 50, data.dx, data.dy);
            compare(pages.currentIndex, page);
            compare(screen.contentY, 0);
        }
        // Past the last page the screen moves on (a vertical wheel), and the shelf stays.
        mouseWheel(pages, 100, 50, data.dx, data.dy);
        compare(pages.currentIndex, pageCount - 1);
        if (data.dy !== 0)
            tryVerify(() => screen.contentY > 0, 2000, "the screen did not scroll past the shelf");

        mouseWheel(pages, 100, 50, -data.dx, -data.dy);
        compare(pages.currentIndex, pageCount - 2);
    }

    // A touchpad's small steps page once they add up to a notch; a turn back starts over.
    function test_touchpadStepsAddUp() {
        const screen = createTemporaryObject(screenComponent, test);
        const pages = findNamed(screen.shelf, "shelfPages");
        waitForRendering(screen);
        for (let i = 0; i < 3; ++i)
            mouseWheel(pages, 100, 50, 0, -40);
        compare(pages.currentIndex, 1);
        mouseWheel(pages, 100, 50, 0, -80);
        mouseWheel(pages, 100, 50, 0, 40);
        mouseWheel(pages, 100, 50, 0, -80);
        compare(pages.currentIndex, 1);
    }

    function test_pageArrows() {
        const screen = createTemporaryObject(screenComponent, test);
        const shelf = screen.shelf;
        const pages = findNamed(shelf, "shelfPages");
        const previous = findNamed(shelf, "shelfPreviousPage");
        const next = findNamed(shelf, "shelfNextPage");
        waitForRendering(screen);
        verify(previous.visible && next.visible);
        verify(!previous.enabled, "previous on the first page");
        mouseClick(next);
        compare(pages.currentIndex, 1);
        verify(previous.enabled);
        mouseClick(previous);
        compare(pages.currentIndex, 0);
        for (let i = 0; i < shelf.pageCount; ++i)
            mouseClick(next);
        compare(pages.currentIndex, shelf.pageCount - 1);
        verify(!next.enabled, "next on the last page");
        // The arrows are for the pointer: the keyboard pages with the arrow keys in the shelf.
        compare(next.focusPolicy, Qt.NoFocus);
    }

    // One page of apps: no arrows, nowhere to go.
    function test_onePageHasNoArrows() {
        test.appCount = 3;
        const screen = createTemporaryObject(screenComponent, test);
        waitForRendering(screen);
        compare(screen.shelf.pageCount, 1);
        verify(!findNamed(screen.shelf, "shelfNextPage").visible);
        verify(!findNamed(screen.shelf, "shelfPreviousPage").visible);
        test.appCount = 20;
    }

    // A shelf of few apps on a wide screen: its columns take the room rather than leave it empty.
    function test_shortShelfWidensItsColumns() {
        test.appCount = 10;
        const screen = createTemporaryObject(screenComponent, test, { width: 2340 });
        const shelf = screen.shelf;
        const pages = findNamed(shelf, "shelfPages");
        waitForRendering(screen);
        compare(shelf.pageCount, 1);
        // Four columns of apps would be 544 wide: five of 428, the fifth empty, keep each button
        // near its name.
        compare(shelf.columnsPerPage, 5);
        const page = pages.itemAtIndex(0);
        verify(page.columnWidth > 400 && page.columnWidth <= shelf.widestColumn, "columns of " + page.columnWidth);
        test.appCount = 20;
    }

    function test_seeAll() {
        const screen = createTemporaryObject(screenComponent, test);
        const shelf = screen.shelf;
        const link = findNamed(shelf, "shelfSeeAll");
        waitForRendering(screen);
        verify(!link.visible, "only a shelf that asks for it has See All");
        shelf.showsSeeAll = true;
        verify(link.visible);
        compare(link.Accessible.role, Accessible.Link);
        const asked = signalSpy.createObject(test, { target: shelf, signalName: "seeAllRequested" });
        mouseClick(link);
        compare(asked.count, 1);
        link.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Return);
        compare(asked.count, 2);
    }

    Component {
        id: signalSpy
        SignalSpy {}
    }

    // The grid's columns for the detail area's width at 980, 1,180 and 2,560 wide windows (less
    // the 220-point sidebar), and wider.
    function test_gridFillsTheWidth_data() {
        return [
            { tag: "760", width: 760, columns: 2 },
            { tag: "1000", width: 1000, columns: 2 },
            { tag: "1180", width: 1180, columns: 3 },
            { tag: "2340", width: 2340, columns: 6 }
        ];
    }

    function test_gridFillsTheWidth(data) {
        Fixture.navigation.showAll();
        const view = createTemporaryObject(gridComponent, test, { width: data.width });
        const grid = findNamed(view, "categoryShelf");
        waitForRendering(view);
        compare(view.columns, data.columns);
        verify(grid.count > data.columns, "the fixture has " + grid.count + " apps");
        // The first row: the columns side by side from inset to inset, none wider than the widest.
        const first = grid.itemAtIndex(0).row;
        const last = grid.itemAtIndex(data.columns - 1).row;
        const left = first.mapToItem(view, 0, 0);
        const right = last.mapToItem(view, last.width, 0);
        verify(Math.abs(left.x - 28) <= 1, "the grid starts at " + left.x);
        verify(Math.abs(right.x - (data.width - 28)) <= data.columns + 1, "the grid ends at " + right.x);
        verify(first.width >= view.narrowestColumn || data.columns === 2, "columns of " + first.width);
        verify(first.width <= view.widestColumn, "columns of " + first.width);
        compare(left.y, last.mapToItem(view, 0, 0).y);
        // Row by row: the next app begins the second row, under the first.
        const below = grid.itemAtIndex(data.columns).row.mapToItem(view, 0, 0);
        verify(Math.abs(below.x - left.x) < 1 && below.y > left.y, "the second row starts under the first");
        // The tagline has the room of its column, far more than a few letters.
        const tagline = findNamed(first, "appTagline");
        verify(tagline.width > 140, "the tagline is " + tagline.width + " wide");
    }

    // The arrow keys move in reading order; Down goes a row down, Home and End to the ends.
    function test_gridKeys() {
        Fixture.navigation.showAll();
        const view = createTemporaryObject(gridComponent, test, { width: 1180 });
        const grid = findNamed(view, "categoryShelf");
        waitForRendering(view);
        grid.forceActiveFocus(Qt.TabFocusReason);
        compare(view.focusIndex, 0);
        keyClick(Qt.Key_Right);
        compare(view.focusIndex, 1);
        keyClick(Qt.Key_Down);
        compare(view.focusIndex, 1 + view.columns);
        keyClick(Qt.Key_Left);
        compare(view.focusIndex, view.columns);
        keyClick(Qt.Key_Left);
        compare(view.focusIndex, view.columns, "Left stops at the row's start");
        keyClick(Qt.Key_End);
        compare(view.focusIndex, grid.count - 1);
        keyClick(Qt.Key_Home);
        compare(view.focusIndex, 0);
        verify(grid.itemAtIndex(0).row.holdsFocus, "the first cell holds the focus");
    }

    // The last row of cells has no hairline; every other row has one.
    function test_gridHairlines() {
        Fixture.navigation.showAll();
        const view = createTemporaryObject(gridComponent, test, { width: 1180 });
        const grid = findNamed(view, "categoryShelf");
        waitForRendering(view);
        const count = grid.count;
        const lastRowStart = count - ((count - 1) % view.columns + 1);
        grid.positionViewAtEnd();
        waitForRendering(view);
        for (let i = Math.max(0, lastRowStart - view.columns); i < count; ++i) {
            const cell = grid.itemAtIndex(i);
            verify(cell, "cell " + i);
            compare(cell.row.showsDivider, i < lastRowStart, "cell " + i);
        }
    }

    function test_emptySearchSaysWhat() {
        Fixture.navigation.searchText = "zzzz";
        const view = createTemporaryObject(gridComponent, test,
                                           { width: 900, emptyText: Fixture.navigation.emptyText });
        waitForRendering(view);
        const empty = findNamed(view, "categoryEmpty");
        verify(empty.visible);
        compare(empty.text, "No apps match “zzzz”.");
        Fixture.navigation.searchText = "";
    }

    // A header that grows or shrinks (a subtitle, the line of an empty search) keeps its place at the
    // top, and a scrolled grid keeps what it scrolled past: the header never slides off or away.
    function test_headerKeepsItsPlace_data() {
        return [
            { tag: "at the top, shrinks", scrolled: 0, first: "Matching “a”", then: "" },
            { tag: "at the top, grows", scrolled: 0, first: "", then: "Matching “a”" },
            { tag: "scrolled, shrinks", scrolled: 160, first: "Matching “a”", then: "" },
            { tag: "scrolled, grows", scrolled: 160, first: "", then: "Matching “a”" }
        ];
    }

    function test_headerKeepsItsPlace(data) {
        Fixture.navigation.showAll();
        const view = createTemporaryObject(gridComponent, test,
                                           { width: 1000, height: 400, subtitle: data.first });
        const grid = findNamed(view, "categoryShelf");
        const title = findNamed(view, "destinationTitle");
        waitForRendering(view);
        grid.contentY += data.scrolled;
        waitForRendering(view);
        const titleAt = title.mapToItem(view, 0, 0).y;
        compare(titleAt, 24 - data.scrolled + title.y);
        const heightBefore = grid.topMargin;
        view.subtitle = data.then;
        waitForRendering(view);
        verify(grid.topMargin !== heightBefore, "the header changed its height");
        compare(title.mapToItem(view, 0, 0).y, titleAt);
        compare(grid.contentY + grid.topMargin, data.scrolled);
    }

    // A search that finds nothing: its line comes, the title stays where it was.
    function test_headerStaysWhenTheListEmpties() {
        Fixture.navigation.showAll();
        const view = createTemporaryObject(gridComponent, test, { width: 1000, emptyText: "Nothing" });
        const title = findNamed(view, "destinationTitle");
        waitForRendering(view);
        const titleAt = title.mapToItem(view, 0, 0).y;
        Fixture.navigation.searchText = "zzzz";
        waitForRendering(view);
        verify(findNamed(view, "categoryEmpty").visible);
        compare(title.mapToItem(view, 0, 0).y, titleAt);
        Fixture.navigation.searchText = "";
        waitForRendering(view);
        compare(title.mapToItem(view, 0, 0).y, titleAt);
    }
}
