import QtQuick
import QtQuick.Controls.Basic
import Quorvane

// The context menu of an installed app's row or card: "Remove", which asks before anything goes.
// Made by AppContextMenu when it first opens.
Menu {
    id: root

    required property string appName

    // From the keyboard: under `item`, which has the focus, with the first command chosen so that
    // Return runs it.
    function popupUnder(item: Item) {
        root.popup(item, 0, item.height + 4);
        root.currentIndex = 0;
    }

    padding: 5
    background: Rectangle {
        implicitWidth: 180
        radius: Metrics.tileRadius
        color: ShelfTheme.surface
        border.width: 1
        border.color: ShelfTheme.border
    }

    MenuItem {
        id: removeItem
        objectName: "removeApp"
        text: qsTr("Remove")
        Accessible.name: qsTr("Remove")
        onTriggered: WindowContext.removal.ask(root.appName)
        contentItem: Text {
            textFormat: Text.PlainText
            leftPadding: 10
            text: removeItem.text
            font: TypeScale.body
            color: ShelfTheme.primaryText
            verticalAlignment: Text.AlignVCenter
            Accessible.ignored: true
        }
        background: Rectangle {
            implicitHeight: 28
            radius: Metrics.rowRadius
            color: removeItem.highlighted ? ShelfTheme.accent : "transparent"
        }
    }
}
