import QtQuick
import QtTest
import Quorvane
import QuorvaneTest

// The explore screen's pieces as a person sees them: the hero cards, the carousel's controls and
// the paged shelves.
TestCase {
    id: test
    name: "Explore"
    when: windowShown
    // The views under test are shown, so that their buttons can be seen and clicked.
    visible: true
    width: 1000
    height: 800

    // The views take their apps by binding, as on the screen.
    property int appCount: 0
    property bool plainApps: false

    Component {
        id: carouselComponent
        PromotionalBannerCarouselView {
            apps: Fixture.sampleApps(test.appCount, test.plainApps)
            width: 976
            reduceMotion: true
        }
    }

    Component {
        id: shelfComponent
        AppsShelfSection {
            apps: Fixture.sampleApps(test.appCount, false)
            width: 900
            title: "Quorvane Apps"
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

    function findAllNamed(item, name, into) {
        if (!item)
            return into;
        if (item.objectName === name)
            into.push(item);
        for (let i = 0; i < item.children.length; ++i)
            findAllNamed(item.children[i], name, into);
        return into;
    }

    function test_heroCardSizeAndDrawnTexts() {
        test.appCount = 3;
        test.plainApps = true;
        const view = createTemporaryObject(carouselComponent, test);
        const cards = findNamed(view, "bannerCards");
        waitForRendering(view);
        const card = cards.itemAtIndex(0);
        compare(card.width, 920);
        compare(card.height, 300);
        compare(findNamed(card, "heroHeadline").text, card.app.tagline);
        compare(findNamed(card, "heroCaption").text, "Discover " + card.app.name + " on Quorvane →");
        compare(findNamed(card, "heroRating").text, card.app.ratingPercent + " % of members like it · Linux");
        verify(!findNamed(card, "heroInstall").visible);
        compare(findNamed(card, "heroTagline").text, card.app.tagline);
    }

    function test_heroShowsItsOwnTextsAndInstall() {
        test.appCount = 2;
        test.plainApps = false;
        const view = createTemporaryObject(carouselComponent, test);
        waitForRendering(view);
        const card = findNamed(view, "bannerCards").itemAtIndex(0);
        verify(findNamed(card, "heroHeadline").text !== card.app.tagline);
        verify(findNamed(card, "heroInstall").visible);
    }

    // The buttons move the cards; the dots carry their banners' names.
    function test_carouselControls() {
        test.appCount = 7;
        test.plainApps = false;
        const view = createTemporaryObject(carouselComponent, test);
        const cards = findNamed(view, "bannerCards");
        const previous = findNamed(view, "previousBanner");
        const next = findNamed(view, "nextBanner");
        waitForRendering(view);
        compare(cards.count, 8);
        verify(!previous.visible);
        verify(next.visible);
        compare(next.Accessible.name, "Next banner");
        mouseClick(next);
        compare(view.carousel.selectedIndex, 1);
        compare(cards.currentIndex, 1);
        verify(previous.visible);
        compare(previous.Accessible.name, "Previous banner");
        // Each click lands where the row has been laid out after the last change.
        waitForRendering(view);
        mouseClick(next);
        waitForRendering(view);
        mouseClick(next);
        compare(view.carousel.windowStart, 3);
        waitForRendering(view);
        mouseClick(previous);
        compare(cards.currentIndex, 2);
        compare(view.carousel.windowStart, 2);
        // The dots are buttons named after their banners.
        const names = [];
        const walk = item => {
            if (item.Accessible.role === Accessible.Button && item.Accessible.name.startsWith("Banner "))
                names.push(item.Accessible.name + (item.Accessible.selected ? " (selected)" : ""));
            for (let i = 0; i < item.children.length; ++i)
                walk(item.children[i]);
        };
        walk(view);
        compare(names, ["Banner 3 of 7 (selected)", "Banner 4 of 7", "Banner 5 of 7", "Banner 6 of 7"]);
    }

    // A hand scroll settles on a card and selects it.
    function test_handScrollSelects() {
        test.appCount = 4;
        test.plainApps = false;
        const view = createTemporaryObject(carouselComponent, test);
        const cards = findNamed(view, "bannerCards");
        waitForRendering(view);
        cards.currentIndex = 2;
        compare(view.carousel.selectedIndex, 2);
    }

    function test_shelfPagesAndHairlines() {
        test.appCount = 7;
        test.plainApps = false;
        const shelf = createTemporaryObject(shelfComponent, test);
        const pages = findNamed(shelf, "shelfPages");
        waitForRendering(shelf);
        compare(shelf.pageCount, 2);
        compare(pages.currentIndex, 0);
        const first = pages.itemAtIndex(0);
        compare(first.width, 900 - 56);
        compare(findAllNamed(first, "appName", []).length, 6);
        compare(findAllNamed(first, "rowDivider", []).filter(line => line.visible).length, 4);
        verify(!findNamed(first, "shelfFiller").visible);
        const second = pages.itemAtIndex(1);
        verify(findNamed(second, "shelfFiller").visible);
        // The lone app takes the left half, as a column of a full page.
        const lone = findAllNamed(second, "appName", [])[0];
        const full = findAllNamed(first, "appName", [])[0];
        compare(lone.width, full.width);
    }

    // A sideways wheel pages; the page stays through a new list of apps.
    function test_wheelPagesAndPageIsKept() {
        test.appCount = 20;
        test.plainApps = false;
        const shelf = createTemporaryObject(shelfComponent, test);
        const pages = findNamed(shelf, "shelfPages");
        waitForRendering(shelf);
        mouseWheel(pages, 100, 50, -120, 0);
        compare(pages.currentIndex, 1);
        mouseWheel(pages, 100, 50, -120, 0);
        compare(shelf.selectedPage, 2);
        test.appCount = 19;
        compare(shelf.selectedPage, 2);
        mouseWheel(pages, 100, 50, 120, 0);
        compare(pages.currentIndex, 1);
    }

    function rectIn(item, ancestor) {
        const p = item.mapToItem(ancestor, 0, 0);
        return { x: p.x, y: p.y, width: item.width, height: item.height };
    }

    function within(inner, outer) {
        return inner.x >= outer.x - 0.5 && inner.y >= outer.y - 0.5 && inner.x + inner.width <= outer.x + outer.width + 0.5
               && inner.y + inner.height <= outer.y + outer.height + 0.5;
    }

    function overlaps(a, b) {
        return Math.min(a.x + a.width, b.x + b.width) - Math.max(a.x, b.x) > 0.5
               && Math.min(a.y + a.height, b.y + b.height) - Math.max(a.y, b.y) > 0.5;
    }

    // Card widths from the smallest window (980 less the sidebar and the margins) to the widest
    // page, and narrower still.
    function test_drawnBannerKeepsItsCopyWhole_data() {
        return [
            { tag: "560", card: 560 },
            { tag: "704, the smallest window", card: 704 },
            { tag: "904, the first start", card: 904 },
            { tag: "1124", card: 1124 },
            { tag: "1424, the widest page", card: 1424 }
        ];
    }

    function test_drawnBannerKeepsItsCopyWhole(data) {
        test.appCount = 7;
        test.plainApps = false;
        const view = createTemporaryObject(carouselComponent, test, { width: data.card + 56 });
        const cards = findNamed(view, "bannerCards");
        waitForRendering(view);
        let drawn = 0;
        for (let i = 0; i < cards.count; ++i) {
            cards.positionViewAtIndex(i, ListView.Beginning);
            const card = cards.itemAtIndex(i);
            verify(card, "card " + i);
            compare(card.width, data.card);
            const copy = findNamed(card, "heroCopy");
            if (!copy || !copy.visible)
                continue;
            drawn += 1;
            const whole = { x: 0, y: 0, width: card.width, height: card.height };
            const parts = ["heroHeadline", "heroCaption", "heroInstall", "heroRating"]
                .map(name => findNamed(card, name)).filter(item => item && item.visible);
            verify(parts.some(item => item.objectName === "heroCaption"), "the caption shows");
            for (const item of parts) {
                verify(within(rectIn(item, card), whole), card.app.name + ": " + item.objectName + " is cut");
                if (item.contentHeight !== undefined)
                    verify(item.height >= item.contentHeight - 0.5, item.objectName + " shows all its lines");
            }
            // The mock-up and the pill give way: never over the copy, nor over each other.
            const yielding = ["heroPreview", "heroTaglinePill"].map(name => findNamed(card, name))
                .filter(item => item && item.visible);
            for (const item of yielding) {
                verify(within(rectIn(item, card), whole), item.objectName + " is cut");
                for (const part of parts)
                    verify(!overlaps(rectIn(item, card), rectIn(part, card)),
                           card.app.name + ": " + item.objectName + " covers " + part.objectName);
            }
            if (yielding.length === 2)
                verify(!overlaps(rectIn(yielding[0], card), rectIn(yielding[1], card)), "the pill covers the mock-up");
        }
        verify(drawn > 0, "some cards are drawn");
    }

    // A wider shelf shows more columns, each no narrower than the narrowest column (but two at least),
    // no more than its apps fill, and none wider than the widest.
    function test_shelfAddsColumns_data() {
        return [
            { tag: "760", width: 760, columns: 2 },
            { tag: "900", width: 900, columns: 2 },
            { tag: "1180", width: 1180, columns: 3 },
            { tag: "1480", width: 1480, columns: 3 },
            { tag: "2340: the sample apps fill 5 columns", width: 2340, columns: 5 },
            { tag: "3620: no column wider than the widest", width: 3620, columns: 7 }
        ];
    }

    function test_shelfAddsColumns(data) {
        test.appCount = 20;
        const shelf = createTemporaryObject(shelfComponent, test, { width: data.width });
        const pages = findNamed(shelf, "shelfPages");
        waitForRendering(shelf);
        compare(shelf.columnsPerPage, data.columns);
        const first = pages.itemAtIndex(0);
        verify(first.columnWidth >= shelf.narrowestColumn || data.columns === shelf.minimumColumns,
               "columns of " + first.columnWidth + " on a page of " + first.width);
        verify(first.columnWidth <= shelf.widestColumn, "columns of " + first.columnWidth);
        const apps = Fixture.sampleApps(20).length;
        compare(findAllNamed(first, "appName", []).length, Math.min(apps, 3 * data.columns));
        // The tagline has the room of its column, far more than a few letters.
        const tagline = findAllNamed(first, "appTagline", [])[0];
        verify(tagline.width > 140, "the tagline is " + tagline.width + " wide");
    }
}
