pragma ComponentBehavior: Bound

import QtQuick
import Quorvane

// The detail area's screen for a destination other than explore: the category and search lists,
// or the updates screen.
Item {
    id: root

    required property ShellNavigation navigation

    readonly property bool showsUpdates: root.navigation.kind === ShellNavigation.Updates
    readonly property bool showsList: root.navigation.kind === ShellNavigation.Category
                                      || root.navigation.kind === ShellNavigation.Search

    UpdatesAppsView {
        anchors.fill: parent
        visible: root.showsUpdates
        updates: root.navigation.updates
        updateAll: root.navigation.updateAll
    }

    CategoryAppsView {
        anchors.fill: parent
        visible: root.showsList
        title: root.navigation.title
        subtitle: root.navigation.subtitle
        apps: root.navigation.apps
    }
}
