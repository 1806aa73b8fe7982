pragma ComponentBehavior: Bound

import QtQuick
import Quorvane

// The detail area's screen for a destination other than explore: the category and search lists,
// or the updates screen.
Item {
    id: root

    required property ShellNavigation navigation
    property bool reduceMotion
    // Drawn once behind another screen: the list shows whatever it holds.
    property bool warming

    // Page Up / Page Down on the screen shown.
    function scrollByPage(direction: int) {
        if (root.showsUpdates)
            updates.scrollByPage(direction);
        else if (root.showsList)
            list.scrollByPage(direction);
    }

    // The keyboard focus to the first app of the list shown.
    function focusResults() {
        if (root.showsList)
            list.focusResults();
    }

    readonly property bool showsUpdates: root.navigation.kind === ShellNavigation.Updates
    readonly property bool showsList: root.navigation.kind === ShellNavigation.Category
                                      || root.navigation.kind === ShellNavigation.Search

    UpdatesAppsView {
        id: updates
        anchors.fill: parent
        reduceMotion: root.reduceMotion
        visible: root.showsUpdates
        updates: root.navigation.updates
        updateAll: root.navigation.updateAll
        navigation: root.navigation
    }

    CategoryAppsView {
        id: list
        anchors.fill: parent
        reduceMotion: root.reduceMotion
        visible: root.showsList || root.warming
        title: root.navigation.title
        subtitle: root.navigation.subtitle
        emptyText: root.navigation.emptyText
        apps: root.navigation.apps
        catalog: root.navigation.catalog
    }
}
