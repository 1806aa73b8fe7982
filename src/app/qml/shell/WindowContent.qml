pragma ComponentBehavior: Bound

import QtQuick
import Quorvane

// What the main window holds: the shell, the toast over it, the window's one command and the
// updater's window.
Item {
    id: root

    required property MainShellBackend shell
    required property ClientUpdateManager clientUpdates
    required property CatalogStore catalog
    required property ToastCenter toast
    required property UpdaterWindowPresenter updaterWindow
    required property WindowPlacement placement

    FocusKeeper {}

    // "Check for Updates…".
    Shortcut {
        sequence: "Ctrl+U"
        context: Qt.ApplicationShortcut
        onActivated: root.shell.checkForUpdates()
    }

    MainShellView {
        anchors.fill: parent
        shell: root.shell
        clientUpdates: root.clientUpdates
        catalog: root.catalog
        placement: root.placement
    }

    ToastOverlayView {
        anchors.fill: parent
        toast: root.toast
        reduceMotion: root.shell.reduceMotion
    }

    // The updater's window is made on the first check the person starts, and kept.
    property UpdaterWindow updaterWindowView: null
    readonly property bool updaterWindowWanted: root.updaterWindow.visible
    onUpdaterWindowWantedChanged: makeUpdaterWindow()
    Component.onCompleted: makeUpdaterWindow()

    function makeUpdaterWindow() {
        if (root.updaterWindowWanted && !root.updaterWindowView)
            root.updaterWindowView = updaterWindowComponent.createObject(root) as UpdaterWindow;
    }

    Component {
        id: updaterWindowComponent
        UpdaterWindow {
            presenter: root.updaterWindow
            transientParent: root.Window.window
        }
    }
}
