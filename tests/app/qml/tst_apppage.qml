import QtQuick
import QtTest
import Quorvane
import QuorvaneTest

// An app's page as a person uses it: the sections it shows for a full page and for one without
// the shelf's optional keys, back by Escape, Alt+Left and the back control, the category link, and
// the screenshots' larger view from a click and from the keyboard, and what the response cache
// holds for a screenshot that does not load.
TestCase {
    id: test
    name: "AppPage"
    when: windowShown
    visible: true
    width: 1000
    height: 700

    Component {
        id: pageComponent
        AppPageView {
            width: 1000
            height: 700
            catalog: Fixture.catalog
            reduceMotion: true
        }
    }

    SignalSpy {
        id: backSpy
        signalName: "back"
    }
    SignalSpy {
        id: destinationSpy
        signalName: "destinationRequested"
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

    function makePage(slug) {
        const page = createTemporaryObject(pageComponent, test, { slug: slug });
        backSpy.clear();
        backSpy.target = page;
        destinationSpy.clear();
        destinationSpy.target = page;
        page.forceActiveFocus();
        waitForRendering(page);
        return page;
    }

    function sectionsShown(page) {
        return ["appPageScreenshots", "appPageDescription", "appPageWhatsNew", "appPageInformation"].filter(name => {
            let item = findNamed(page, name);
            // The strip lies inside its section.
            while (item && item.parent && item.objectName === "appPageScreenshots")
                item = item.parent;
            return item && item.visible;
        });
    }

    function test_sections_data() {
        const apps = Fixture.catalog.apps;
        return [
            { tag: "full page", slug: apps[0].id,
              sections: ["appPageScreenshots", "appPageDescription", "appPageWhatsNew", "appPageInformation"] },
            // The shelf's version is all it knows.
            { tag: "no optional keys", slug: apps[1].id, sections: ["appPageInformation"] }
        ];
    }
    function test_sections(data) {
        const page = makePage(data.slug);
        compare(sectionsShown(page), data.sections);
        compare(findNamed(page, "appPageName").text, Fixture.catalog.apps.find(app => app.id === data.slug).name);
        // Not installed: nothing to show in files or remove.
        verify(!findNamed(page, "appPageInstalledActions").visible);
    }

    // From the smallest window's detail area to a 4K screen: the page keeps its margins and, wide,
    // a largest readable width, centred; the install button stays at the content's trailing edge.
    function test_widths_data() {
        return [
            { tag: "smallest window", width: 760, content: 704 },
            { tag: "default window", width: 960, content: 904 },
            { tag: "4K", width: 3620, content: 1000 }
        ];
    }
    function test_widths(data) {
        const page = createTemporaryObject(pageComponent, test, { slug: Fixture.catalog.apps[0].id, width: data.width });
        waitForRendering(page);
        const name = findNamed(page, "appPageName");
        const install = findNamed(page, "appPageInstall");
        const left = name.mapToItem(page, 0, 0).x - 96 - 20;
        const right = install.mapToItem(page, install.width, 0).x;
        fuzzyCompare(right - left, data.content, 1);
        fuzzyCompare(left, data.width - right, 1);
    }

    function test_back_data() {
        return [
            { tag: "Escape", key: Qt.Key_Escape, modifiers: Qt.NoModifier },
            { tag: "Alt+Left", key: Qt.Key_Left, modifiers: Qt.AltModifier },
            { tag: "Back key", key: Qt.Key_Back, modifiers: Qt.NoModifier }
        ];
    }
    function test_back(data) {
        const page = makePage(Fixture.catalog.apps[0].id);
        keyClick(data.key, data.modifiers);
        compare(backSpy.count, 1);
    }

    // Opened, the page's first control takes the focus; its Back, title and install button stay at
    // the top while the rest scrolls.
    function test_firstFocusAndFixedHeader() {
        const page = makePage(Fixture.catalog.apps[0].id);
        page.focusFirst(Qt.TabFocusReason);
        compare(test.Window.activeFocusItem, findNamed(page, "appPageBack"));
        const back = findNamed(page, "appPageBack");
        const install = findNamed(page, "appPageInstall");
        const before = [back.mapToItem(page, 0, 0).y, install.mapToItem(page, 0, 0).y];
        page.scrollByPage(1);
        const flick = findNamed(page, "appPageFlickable");
        tryVerify(() => flick.contentY > 0);
        compare([back.mapToItem(page, 0, 0).y, install.mapToItem(page, 0, 0).y], before);
        verify(findNamed(page, "appPageDescription").mapToItem(page, 0, 0).y > before[1]);
    }

    function test_backControlAndCategoryLink() {
        const page = makePage(Fixture.catalog.apps[0].id);
        mouseClick(findNamed(page, "appPageBack"));
        compare(backSpy.count, 1);
        // The mouse's back button, anywhere on the page.
        mouseClick(page, 500, 600, Qt.BackButton);
        compare(backSpy.count, 2);
        mouseClick(findNamed(page, "appPageCategory"));
        compare(destinationSpy.count, 1);
        compare(destinationSpy.signalArguments[0][0], "category-" + Fixture.catalog.apps[0].categoryTitle);
    }

    // The Tab stops in reading order, and back again with Shift+Tab, without a stop twice.
    function test_tabOrder() {
        const page = makePage(Fixture.catalog.apps[0].id);
        const expected = ["appPageBack", "appPageCategory", "installButton", "screenshotTile", "appPageWebsite"];
        const seen = [];
        for (let i = 0; i < expected.length; ++i) {
            keyClick(Qt.Key_Tab);
            seen.push(test.Window.activeFocusItem ? test.Window.activeFocusItem.objectName : "");
        }
        compare(seen, expected);
        const back = [];
        for (let i = 0; i < expected.length - 1; ++i) {
            keyClick(Qt.Key_Tab, Qt.ShiftModifier);
            back.push(test.Window.activeFocusItem ? test.Window.activeFocusItem.objectName : "");
        }
        compare(back, expected.slice(0, -1).reverse());
    }

    SignalSpy {
        id: revertSpy
        signalName: "finished"
    }

    // An installed app with an earlier version kept: "Revert to <version>" with what it keeps. The
    // fixture's kept copy carries no signature: the revert refuses it, and the button goes with it.
    function test_revert() {
        const app = Fixture.catalog.apps[0];
        verify(Fixture.installOutdated(1));
        verify(Fixture.keepEarlierVersion(0, "0.0.0", 12300));
        const page = makePage(app.id);
        const button = findNamed(page, "revertApp");
        verify(button.visible);
        compare(button.text, "Revert to 0.0.0");
        compare(findNamed(page, "revertSize").text, "12.3 kB kept");
        verify(button.enabled);
        revertSpy.clear();
        revertSpy.target = WindowContext.revert;
        mouseClick(button);
        revertSpy.wait(10000);
        compare(revertSpy.signalArguments[0][0], false);
        compare(revertSpy.signalArguments[0][1],
                "The kept version of " + app.name + " no longer passes its signature check. It was deleted; the installed version stays.");
        tryCompare(button, "visible", false);
        verify(!findNamed(page, "revertSize").visible);
        // Still installed: its other actions stay.
        verify(findNamed(page, "removeApp").visible);
        Fixture.removeInstalled();
    }

    function test_screenshotViewer() {
        const page = makePage(Fixture.catalog.apps[0].id);
        const strip = findNamed(page, "appPageScreenshots");
        compare(strip.count, 5);
        // A click on the second tile opens it large.
        mouseClick(strip.itemAtIndex(1));
        const large = findNamed(test.Window.window.contentItem, "screenshotLarge");
        verify(large, "the larger view opened");
        tryCompare(large, "visible", true);
        compare(large.Accessible.name, "Screenshot 2 of 5 of " + Fixture.catalog.apps[0].name);
        // Right and Left step, within the list.
        keyClick(Qt.Key_Right);
        keyClick(Qt.Key_Right);
        compare(large.Accessible.name, "Screenshot 4 of 5 of " + Fixture.catalog.apps[0].name);
        keyClick(Qt.Key_Right);
        keyClick(Qt.Key_Right);
        compare(large.Accessible.name, "Screenshot 5 of 5 of " + Fixture.catalog.apps[0].name);
        // Escape closes the view, not the page; the strip keeps the focus on the last one shown.
        keyClick(Qt.Key_Escape);
        tryCompare(large, "visible", false);
        compare(backSpy.count, 0);
        verify(strip.activeFocus);
        compare(strip.currentIndex, 4);
        // From the keyboard: Left, then Return opens that one.
        keyClick(Qt.Key_Left);
        keyClick(Qt.Key_Return);
        tryCompare(large, "visible", true);
        compare(large.Accessible.name, "Screenshot 4 of 5 of " + Fixture.catalog.apps[0].name);
        keyClick(Qt.Key_Escape);
        tryCompare(large, "visible", false);
    }

    function imageFrom(item, prefix) {
        if (item instanceof Image && String(item.source).startsWith(prefix))
            return item;
        for (let i = 0; i < item.children.length; ++i) {
            const found = imageFrom(item.children[i], prefix);
            if (found)
                return found;
        }
        return null;
    }

    function test_cachedScreenshot() {
        const app = Fixture.catalog.apps[0];
        // The first screenshot (the fixture's addresses never answer) was shown before at 1,600 × 1,000.
        verify(Fixture.cacheImage("http://127.0.0.1:9/screenshots/1.png", 1600, 1000));
        const page = makePage(app.id);
        const strip = findNamed(page, "appPageScreenshots");
        const tile = strip.itemAtIndex(0);
        const cached = imageFrom(tile, "image://httpcache/");
        verify(cached, "the tile asks the response cache");
        tryCompare(cached, "status", Image.Ready);
        verify(cached.visible);
        // Read at twice the tile's width, its proportions kept.
        compare(cached.implicitWidth, Math.ceil(tile.width * 2));
        compare(cached.implicitHeight, Math.round(Math.ceil(tile.width * 2) * 1000 / 1600));
        // The other tiles have nothing cached: their placeholders.
        compare(imageFrom(strip.itemAtIndex(1), "image://httpcache/"), null);
    }
}
