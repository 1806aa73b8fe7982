import QtQuick
import QtTest
import Quorvane
import QuorvaneTest

// Texts from the shelf are words, whatever they hold: markup in an app's name, tagline, hero
// texts, description, release notes and facts shows as the characters it is, and its image is
// never asked for.
TestCase {
    id: test
    name: "Markup"
    when: windowShown
    visible: true
    width: 1200
    height: 800

    Component {
        id: pageComponent
        AppPageView {
            width: 1200
            height: 800
            catalog: Fixture.markupCatalog
            reduceMotion: true
        }
    }
    Component {
        id: exploreComponent
        ExploreHomeView {
            width: 1200
            height: 800
            catalog: Fixture.markupCatalog
            reduceMotion: true
        }
    }

    // Every text item under `item` that shows some of the markup.
    function markupTexts(item, found) {
        if (!item)
            return found;
        if (item.textFormat !== undefined && typeof item.text === "string" && item.text.indexOf("<b>Big</b>") >= 0)
            found.push(item);
        for (let i = 0; i < item.children.length; ++i)
            markupTexts(item.children[i], found);
        if (item.contentItem && item.contentItem !== item && item.contentItem.parent !== item)
            markupTexts(item.contentItem, found);
        return found;
    }

    function test_shownAsWords_data() {
        return [
            { tag: "app page", component: pageComponent, properties: { slug: Fixture.markupCatalog.apps[0].id } },
            { tag: "explore", component: exploreComponent, properties: {} }
        ];
    }

    function test_shownAsWords(data) {
        const view = createTemporaryObject(data.component, test, data.properties);
        waitForRendering(view);
        const texts = markupTexts(view, []);
        verify(texts.length > 0, "the markup is on screen");
        for (const text of texts) {
            compare(text.textFormat, Text.PlainText, text + " reads " + text.text);
            verify(text.text.indexOf(Fixture.markup) >= 0, text + " shows the characters as they came");
        }
        // An image asked for would have arrived by now.
        wait(300);
        compare(Fixture.markupHostConnections(), 0);
    }
}
