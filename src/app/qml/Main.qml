import QtQuick
import QtQuick.Controls.Basic
import Quorvane

ApplicationWindow {
    id: window

    required property AppListModel apps
    required property QtObject delegate

    objectName: "main"
    title: "Quorvane"
    width: 1180
    height: 760
    minimumWidth: 980
    minimumHeight: 640
    visible: true
    color: ShelfTheme.background
    palette.window: ShelfTheme.background
    palette.windowText: "white"
    palette.highlight: ShelfTheme.accent

    // "Check for Updates…": the window's one command.
    Action {
        id: checkForUpdatesAction
        text: "Check for Updates…"
        shortcut: "Ctrl+U"
        onTriggered: window.delegate.checkForUpdates()
    }

    GridView {
        id: grid
        anchors.fill: parent
        anchors.margins: 32
        cellWidth: 148
        cellHeight: 148
        model: window.apps
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        delegate: Column {
            required property var app
            width: grid.cellWidth
            spacing: 10

            AppIconView {
                anchors.horizontalCenter: parent.horizontalCenter
                app: parent.app
                size: 84
            }
            Text {
                width: parent.width - 12
                anchors.horizontalCenter: parent.horizontalCenter
                horizontalAlignment: Text.AlignHCenter
                text: parent.app.name
                color: "white"
                font: TypeScale.headline
                elide: Text.ElideRight
            }
            Text {
                width: parent.width - 12
                anchors.horizontalCenter: parent.horizontalCenter
                horizontalAlignment: Text.AlignHCenter
                text: parent.app.categoryTitle
                color: ShelfTheme.secondaryText
                font: TypeScale.subheadline
            }
        }
    }
}
