import QtQuick
import QtTest
import Quorvane
import QuorvaneTest

// The search field: typing searches at once, Escape clears (and on an empty field goes on to the
// window), Down asks for the results, Return opens the first result's page, another row empties it.
TestCase {
    id: test
    name: "SidebarSearchBar"
    when: windowShown
    width: 240
    height: 60

    // What reaches the window around the field.
    property int escapesPassedOn: 0
    Keys.onEscapePressed: test.escapesPassedOn += 1

    SidebarSearchBar {
        id: bar
        width: 220
        navigation: Fixture.navigation
    }
    SignalSpy {
        id: resultsSpy
        target: bar
        signalName: "resultsRequested"
    }

    function init() {
        Fixture.reset();
        Fixture.navigation.closePage();
        test.escapesPassedOn = 0;
        resultsSpy.clear();
        bar.field.forceActiveFocus();
    }

    function test_escapeOnAnEmptyFieldGoesOn() {
        keyClick(Qt.Key_A);
        keyClick(Qt.Key_Escape);
        compare(bar.field.text, "");
        compare(test.escapesPassedOn, 0);
        keyClick(Qt.Key_Escape);
        compare(test.escapesPassedOn, 1);
        verify(bar.field.activeFocus);
    }

    function test_downAsksForTheResults() {
        keyClick(Qt.Key_Down);
        compare(resultsSpy.count, 1);
    }

    function test_returnOpensTheFirstResult() {
        const first = Fixture.catalog.apps[0];
        for (const c of first.name)
            keyClick(c);
        keyClick(Qt.Key_Return);
        compare(Fixture.navigation.selectionId, "search-" + first.name);
        compare(Fixture.navigation.pageSlug, Fixture.navigation.apps.list[0].id);
        Fixture.navigation.closePage();
        // Nothing found: no page.
        keyClick(Qt.Key_A, Qt.ControlModifier);
        keyClick(Qt.Key_Z);
        keyClick(Qt.Key_Z);
        keyClick(Qt.Key_Z);
        keyClick(Qt.Key_Return);
        compare(Fixture.navigation.apps.count, 0);
        compare(Fixture.navigation.pageSlug, "");
    }

    function test_typingSearchesAndEscapeClears() {
        keyClick(Qt.Key_A);
        keyClick(Qt.Key_B);
        compare(Fixture.navigation.selectionId, "search-ab");
        compare(Fixture.navigation.subtitle, "Matching “ab”");
        keyClick(Qt.Key_Escape);
        compare(bar.field.text, "");
        compare(Fixture.navigation.selectionId, "explore");
    }

    function test_pickingARowEmptiesTheField() {
        keyClick(Qt.Key_X);
        Fixture.navigation.select("category-Privacy");
        compare(bar.field.text, "");
    }
}
