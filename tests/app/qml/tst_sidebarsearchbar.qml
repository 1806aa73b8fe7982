import QtQuick
import QtTest
import Quorvane
import QuorvaneTest

// The search field: typing searches at once, Escape clears, another row empties it.
TestCase {
    id: test
    name: "SidebarSearchBar"
    when: windowShown
    width: 240
    height: 60

    SidebarSearchBar {
        id: bar
        width: 220
        navigation: Fixture.navigation
    }

    function init() {
        Fixture.reset();
        bar.field.forceActiveFocus();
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
