import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Quorvane
import QuorvaneTest

// The keyboard in the explore screen's lists: a shelf and the carousel are one Tab stop each, the
// arrow keys and Home/End move the focus inside them, and the control with the focus shows its ring.
TestCase {
    id: test
    name: "Keyboard"
    when: windowShown
    visible: true
    width: 1000
    height: 900

    // All the sample apps: three pages of 3 rows and 2 columns, the last holding one app.
    property int appCount: 13

    Component {
        id: shelfComponent
        Column {
            property alias shelf: shelf
            property alias before: before
            property alias after: after
            width: 900
            TextField {
                id: before
                objectName: "before"
            }
            AppsShelfSection {
                id: shelf
                width: 900
                title: "Quorvane Apps"
                reduceMotion: true
                apps: Fixture.sampleApps(test.appCount, false)
            }
            TextField {
                id: after
                objectName: "after"
            }
        }
    }

    Component {
        id: carouselComponent
        Column {
            property alias carousel: carousel
            property alias before: before
            property alias after: after
            width: 976
            TextField {
                id: before
            }
            PromotionalBannerCarouselView {
                id: carousel
                width: 976
                reduceMotion: true
                apps: Fixture.sampleApps(test.appCount, false)
            }
            TextField {
                id: after
            }
        }
    }

    function init() {
        test.appCount = 13;
    }

    function focusItem() {
        return test.Window.activeFocusItem;
    }

    function ringShown(item) {
        for (let node = item; node; node = node.parent) {
            const found = findRing(node);
            if (found)
                return found.visible;
        }
        return false;
    }

    // The first FocusRing under `item`, not looking into nested controls' own lists.
    function findRing(item) {
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i];
            if (child.shown !== undefined && child.inside !== undefined)
                return child;
        }
        if (item.background)
            return findRing(item.background);
        return null;
    }

    // The app of the cell or card that holds the focused control.
    function focusedApp() {
        for (let node = focusItem(); node; node = node.parent) {
            if (node.app !== undefined)
                return node.app.name;
        }
        return "";
    }

    function appName(index) {
        return Fixture.sampleApps(test.appCount, false)[index].name;
    }

    // Each key from the first app moves to the app in that row (3 rows, 2 columns a page).
    function test_shelfArrows_data() {
        return [
            { tag: "Right to the next column", keys: [Qt.Key_Right], app: 3, page: 0 },
            { tag: "Right twice onto the next page", keys: [Qt.Key_Right, Qt.Key_Right], app: 6, page: 1 },
            { tag: "Down along the column", keys: [Qt.Key_Down, Qt.Key_Down], app: 2, page: 0 },
            { tag: "Down stops at the column's end", keys: [Qt.Key_Down, Qt.Key_Down, Qt.Key_Down], app: 2, page: 0 },
            { tag: "Up and Left stop at the start", keys: [Qt.Key_Up, Qt.Key_Left], app: 0, page: 0 },
            { tag: "Left back from the next page", keys: [Qt.Key_Right, Qt.Key_Right, Qt.Key_Down, Qt.Key_Left], app: 4, page: 0 },
            { tag: "End to the last app", keys: [Qt.Key_End], app: 12, page: 2 },
            { tag: "Right into a short last column", keys: [Qt.Key_End, Qt.Key_Up, Qt.Key_Left, Qt.Key_Down, Qt.Key_Down, Qt.Key_Right], app: 12, page: 2 },
            { tag: "Right stops at the last column", keys: [Qt.Key_End, Qt.Key_Right], app: 12, page: 2 },
            { tag: "Home from the last page", keys: [Qt.Key_End, Qt.Key_Home], app: 0, page: 0 },
        ];
    }

    function test_shelfArrows(data) {
        const view = createTemporaryObject(shelfComponent, test);
        waitForRendering(view);
        view.before.forceActiveFocus();
        keyClick(Qt.Key_Tab);
        compare(focusedApp(), appName(0));
        for (const key of data.keys)
            keyClick(key);
        compare(view.shelf.focusIndex, data.app);
        compare(view.shelf.selectedPage, data.page);
        const focused = focusItem();
        compare(focusedApp(), appName(data.app));
        compare(focused.Accessible.role, Accessible.Button);
        verify(ringShown(focused), "the focused cell shows its ring");
        // The page with the focus scrolls in.
        tryVerify(() => {
            const box = focused.mapToItem(view.shelf, 0, 0, focused.width, focused.height);
            return box.x >= 0 && box.x + box.width <= view.shelf.width;
        }, 2000, "the focused cell comes on screen");
    }

    // One Tab stop: Tab leaves the shelf, Shift+Tab comes back to the same cell.
    function test_shelfIsOneTabStop() {
        const view = createTemporaryObject(shelfComponent, test);
        waitForRendering(view);
        view.before.forceActiveFocus();
        keyClick(Qt.Key_Tab);
        keyClick(Qt.Key_Right);
        keyClick(Qt.Key_Tab);
        verify(view.after.activeFocus, "Tab leaves the shelf from any cell");
        keyClick(Qt.Key_Backtab);
        compare(focusedApp(), appName(3));
        keyClick(Qt.Key_Backtab);
        verify(view.before.activeFocus, "Shift+Tab leaves the shelf");
    }

    function test_carouselArrows_data() {
        return [
            { tag: "Right", keys: [Qt.Key_Right], banner: 1 },
            { tag: "Left stops at the first", keys: [Qt.Key_Left], banner: 0 },
            { tag: "End", keys: [Qt.Key_End], banner: 6 },
            { tag: "Right stops at the last", keys: [Qt.Key_End, Qt.Key_Right], banner: 6 },
            { tag: "Home", keys: [Qt.Key_End, Qt.Key_Left, Qt.Key_Home], banner: 0 },
        ];
    }

    function test_carouselArrows(data) {
        test.appCount = 7;
        const view = createTemporaryObject(carouselComponent, test);
        waitForRendering(view);
        view.before.forceActiveFocus();
        keyClick(Qt.Key_Tab);
        compare(view.carousel.carousel.selectedIndex, 0);
        compare(focusedApp(), appName(0));
        for (const key of data.keys)
            keyClick(key);
        compare(view.carousel.carousel.selectedIndex, data.banner);
        const focused = focusItem();
        compare(focusedApp(), appName(data.banner));
        compare(focused.Accessible.role, Accessible.Button);
        verify(ringShown(focused));
        tryVerify(() => {
            const box = focused.mapToItem(view.carousel, 0, 0, focused.width, focused.height);
            return box.x >= 0 && box.x + box.width <= view.carousel.width;
        }, 2000, "the focused banner comes on screen");
        // The dots and the previous and next buttons are for the pointer: Tab leaves the carousel.
        keyClick(Qt.Key_Tab);
        verify(view.after.activeFocus, "Tab goes past the dots");
    }
}
