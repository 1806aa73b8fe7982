pragma ComponentBehavior: Bound

import QtQuick
import Quorvane

// The main window. Its first frame shows the window's backdrop only, drawn by plain items: what the
// window holds is built right after that frame, when the composition root hands it over.
Window {
    id: window

    required property WindowPlacement placement

    objectName: "main"
    title: "Quorvane"
    // The composition root starts the window with the last run's frame, or this size centred.
    width: 1180
    height: 760
    minimumWidth: 980
    minimumHeight: 640
    visible: true
    color: ShelfTheme.background
    palette.window: ShelfTheme.background
    palette.windowText: ShelfTheme.primaryText
    palette.text: ShelfTheme.primaryText
    palette.highlight: ShelfTheme.accent
    palette.button: ShelfTheme.surface
    palette.buttonText: ShelfTheme.primaryText

    // The sidebar's place, until the sidebar itself shows.
    Rectangle {
        visible: content.status !== Loader.Ready && window.placement.sidebarVisible
        width: 220
        height: parent.height
        color: ShelfTheme.sidebar
    }

    // From its file: the window's first load reads none of what it holds. `properties`: the
    // shell, the catalog and the rest that WindowContent requires.
    Loader {
        id: content
        objectName: "windowContent"
        anchors.fill: parent
        focus: true
    }

    function showContent(properties: var) {
        if (content.status === Loader.Null)
            content.setSource("shell/WindowContent.qml", properties);
    }
}
