pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Quorvane

ApplicationWindow {
    id: window

    required property CatalogStore catalog
    required property ClientUpdateManager clientUpdates
    required property ToastCenter toast
    required property MainShellBackend shell
    required property UpdaterWindowPresenter updaterWindow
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
    palette.windowText: "white"
    palette.text: "white"
    palette.highlight: ShelfTheme.accent
    palette.button: ShelfTheme.surface
    palette.buttonText: "white"

    // "Check for Updates…": the window's one command.
    Shortcut {
        sequence: "Ctrl+U"
        context: Qt.ApplicationShortcut
        onActivated: window.shell.checkForUpdates()
    }

    MainShellView {
        anchors.fill: parent
        shell: window.shell
        clientUpdates: window.clientUpdates
        catalog: window.catalog
        placement: window.placement
    }

    ToastOverlayView {
        anchors.fill: parent
        toast: window.toast
        reduceMotion: window.shell.reduceMotion
    }

    // The updater's window is made on the first check the person starts, and kept.
    property UpdaterWindow updaterWindowView: null
    readonly property bool updaterWindowWanted: window.updaterWindow.visible
    onUpdaterWindowWantedChanged: makeUpdaterWindow()
    Component.onCompleted: makeUpdaterWindow()

    function makeUpdaterWindow() {
        if (window.updaterWindowWanted && !window.updaterWindowView)
            window.updaterWindowView = updaterWindowComponent.createObject(window) as UpdaterWindow;
    }

    Component {
        id: updaterWindowComponent
        UpdaterWindow {
            presenter: window.updaterWindow
            transientParent: window
        }
    }
}
