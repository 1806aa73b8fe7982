pragma ComponentBehavior: Bound

import QtQuick
import Quorvane

// The main window. Its first frame shows the window's backdrop only, drawn by plain items: what the
// window holds is built right after that frame, when the composition root sets contentWanted.
Window {
    id: window

    required property CatalogStore catalog
    required property ClientUpdateManager clientUpdates
    required property ToastCenter toast
    required property MainShellBackend shell
    required property UpdaterWindowPresenter updaterWindow
    required property WindowPlacement placement
    property bool contentWanted: false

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
    palette.windowText: "white"
    palette.text: "white"
    palette.highlight: ShelfTheme.accent
    palette.button: ShelfTheme.surface
    palette.buttonText: "white"

    // The sidebar's place, until the sidebar itself shows.
    Rectangle {
        visible: content.status !== Loader.Ready && window.placement.sidebarVisible
        width: 220
        height: parent.height
        color: ShelfTheme.sidebar
    }

    // From its file: the window's first load reads none of what it holds.
    Loader {
        id: content
        objectName: "windowContent"
        anchors.fill: parent
        focus: true
    }
    onContentWantedChanged: {
        if (window.contentWanted && content.status === Loader.Null)
            content.setSource("shell/WindowContent.qml", {
                shell: window.shell,
                clientUpdates: window.clientUpdates,
                catalog: window.catalog,
                toast: window.toast,
                updaterWindow: window.updaterWindow,
                placement: window.placement
            });
    }
}
