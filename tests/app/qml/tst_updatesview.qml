import QtQuick
import QtTest
import Quorvane
import QuorvaneTest

// The updates screen as a person scrolls it: the title, the summary and "Update All" move up with
// the rows instead of staying over them.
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
}
