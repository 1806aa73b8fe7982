import QtQuick
import QtTest
import Quorvane
import QuorvaneTest

// The updates screen as a person scrolls it: the title, the summary and "Update All" move up with
// the rows instead of staying over them; from the keyboard the rows are one Tab stop, and the
// screen follows the row with the focus.
TestCase {
    id: test
    name: "UpdatesView"
    when: windowShown
    visible: true
    width: 900
    height: 500

    Component {
        id: viewComponent
        UpdatesAppsView {
            width: 900
            height: 500
            updates: Fixture.navigation.updates
            updateAll: Fixture.navigation.updateAll
            navigation: Fixture.navigation
        }
    }

    function findNamed(item, name) {
        if (!item)
            return null;
        if (item.objectName === name)
            return item;
        for (let i = 0; i < item.children.length; ++i) {
            const found = findNamed(item.children[i], name);
            if (found)
                return found;
        }
        if (item.contentItem && item.contentItem !== item)
            return findNamed(item.contentItem, name);
        return null;
    }

    function test_headerScrollsWithTheRows() {
        verify(Fixture.installOutdated(10));
        const view = createTemporaryObject(viewComponent, test);
        const list = findNamed(view, "updatesList");
        tryCompare(list, "count", 10);
        const title = findNamed(view, "updatesTitle");
        const summary = findNamed(view, "updatesSummary");
        compare(summary.text, "10 updates available.");
        waitForRendering(view);

        const titleTop = title.mapToItem(view, 0, 0).y;
        const summaryBottom = summary.mapToItem(view, 0, summary.height).y;
        verify(titleTop >= 20 && titleTop <= 40, "title at " + titleTop);
        // The first row starts below the header.
        const firstRow = list.itemAtIndex(0);
        verify(firstRow.mapToItem(view, 0, 0).y >= summaryBottom + 8, "first row under the summary");

        // The wheel over a row, then over the header itself: both scroll the screen.
        const before = list.contentY;
        mouseWheel(view, 450, 400, 0, -240);
        tryVerify(() => !list.moving && list.contentY > before + 50, 2000, "the rows scrolled");
        const moved = list.contentY - before;
        fuzzyCompare(title.mapToItem(view, 0, 0).y, titleTop - moved, 0.5);
        verify(firstRow.mapToItem(view, 0, 0).y >= summary.mapToItem(view, 0, summary.height).y + 8,
               "the rows keep their distance from the header");
        const scrolled = list.contentY;
        mouseWheel(view, 450, Math.max(5, title.mapToItem(view, 0, title.height / 2).y), 0, -120);
        tryVerify(() => !list.moving && list.contentY > scrolled, 2000, "the wheel over the header scrolls too");

        // Back to the top: the header is whole again.
        mouseWheel(view, 450, 400, 0, 2400);
        tryVerify(() => !list.moving && list.atYBeginning, 2000, "back at the top");
        fuzzyCompare(title.mapToItem(view, 0, 0).y, titleTop, 0.5);
    }

    // Tab goes from "Update All" to "Check Now" and then to the rows; Down, End and Home move the
    // focus between the rows' buttons, and each focused row scrolls wholly into the screen.
    function test_keyboardMovesThroughTheRows() {
        verify(Fixture.installOutdated(10));
        const view = createTemporaryObject(viewComponent, test, { reduceMotion: true });
        const list = findNamed(view, "updatesList");
        tryCompare(list, "count", 10);
        waitForRendering(view);
        const updateAll = findNamed(view, "updateAll");
        updateAll.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Tab);
        compare(test.Window.activeFocusItem.objectName, "checkNow");
        keyClick(Qt.Key_Tab);
        const onScreen = () => {
            const item = test.Window.activeFocusItem;
            const box = item.mapToItem(view, 0, 0, item.width, item.height);
            return box.y >= 0 && box.y + box.height <= view.height;
        };
        const rowOfFocus = () => {
            for (let node = test.Window.activeFocusItem; node; node = node.parent) {
                if (node.appId !== undefined)
                    return list.indexAt(node.x + 1, node.y + 1);
            }
            return -1;
        };
        compare(rowOfFocus(), 0);
        compare(test.Window.activeFocusItem.Accessible.role, Accessible.Button);
        keyClick(Qt.Key_Down);
        compare(rowOfFocus(), 1);
        keyClick(Qt.Key_End);
        compare(rowOfFocus(), 9);
        tryVerify(onScreen, 2000, "the last row scrolls in");
        keyClick(Qt.Key_Home);
        compare(rowOfFocus(), 0);
        tryVerify(onScreen, 2000, "the first row scrolls back in");
        keyClick(Qt.Key_Up);
        compare(rowOfFocus(), 0);
        // One stop: Shift+Tab from any row goes back to "Check Now", then "Update All".
        keyClick(Qt.Key_End);
        keyClick(Qt.Key_Backtab);
        compare(test.Window.activeFocusItem.objectName, "checkNow", "Shift+Tab leaves the rows");
        keyClick(Qt.Key_Backtab);
        verify(updateAll.activeFocus, "Shift+Tab reaches Update All");
    }

    // However wide the window, the rows keep a readable width, centred, with the header above them.
    function test_rowsKeepAReadableWidth_data() {
        return [
            { tag: "smallest", width: 760, rowWidth: 720 },
            { tag: "just readable", width: 1040, rowWidth: 1000 },
            { tag: "wide", width: 2400, rowWidth: 1000 },
            { tag: "4K", width: 3600, rowWidth: 1000 },
        ];
    }

    function test_rowsKeepAReadableWidth(data) {
        verify(Fixture.installOutdated(2));
        const view = createTemporaryObject(viewComponent, test, { width: data.width });
        const list = findNamed(view, "updatesList");
        tryVerify(() => list.count >= 2, 5000, "rows to show");
        waitForRendering(view);
        const row = list.itemAtIndex(0);
        const box = row.mapToItem(view, 0, 0, row.width, row.height);
        compare(box.width, data.rowWidth);
        fuzzyCompare(box.x, (data.width - data.rowWidth) / 2, 1);
        const title = findNamed(view, "updatesTitle");
        fuzzyCompare(title.mapToItem(view, 0, 0).x, box.x + 8, 1);
    }
}
