import QtQuick
import QtQuick.Layouts
import Quorvane

// One cell of a shelf: the icon, the name over the tagline, the compact install button, and a
// hairline under the texts unless the row ends its column. An installed app's cell has a context
// menu (right click, or the Menu key while its button has the focus). A click anywhere but on its
// button, or Return, opens the app's page. Its shelf moves the keyboard focus from cell to cell: to
// the button, or to the cell itself while the button is disabled.
Item {
    id: root

    required property var app
    required property bool showsDivider
    property real iconSize: 62
    readonly property bool holdsFocus: root.activeFocus || button.holdsFocus

    function takeFocus(reason) {
        if (button.canTakeFocus)
            button.takeFocus(reason);
        else
            root.forceActiveFocus(reason);
    }

    implicitWidth: cell.implicitWidth
    implicitHeight: cell.implicitHeight
    Accessible.role: Accessible.ListItem
    Accessible.name: root.app.name
    Accessible.description: root.app.tagline

    FocusRing {
        shown: root.activeFocus
        inside: true
        cornerRadius: Metrics.tileRadius
    }

    function openPage() {
        WindowContext.navigation?.openPage(root.app.id);
    }
    TapHandler {
        onTapped: root.openPage()
    }
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
    Keys.onReturnPressed: root.openPage()
    Keys.onEnterPressed: root.openPage()

    TapHandler {
        acceptedButtons: Qt.RightButton
        enabled: contextMenu.available
        onTapped: contextMenu.popup()
    }
    Keys.onMenuPressed: contextMenu.popupUnder(button)
    AppContextMenu {
        id: contextMenu
        appName: root.app.name
        available: button.installed
    }

    RowLayout {
        id: cell
        anchors.fill: parent
        spacing: 16

        AppIconView {
            app: root.app
            size: root.iconSize
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.minimumWidth: 0
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 20
                Layout.bottomMargin: 20
                spacing: 12

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.minimumWidth: 0
                    spacing: 3

                    StaticLabel {
                        objectName: "appName"
                        Layout.fillWidth: true
                        text: root.app.name
                        font.family: TypeScale.family
                        font.pixelSize: 17
                        font.weight: Font.DemiBold
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    StaticLabel {
                        objectName: "appTagline"
                        Layout.fillWidth: true
                        text: root.app.tagline
                        font.family: TypeScale.family
                        font.pixelSize: 13
                        color: ShelfTheme.secondaryText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }

                InstallButton {
                    id: button
                    slug: root.app.id
                    appearance: InstallButtonBackend.Shelf
                    compact: true
                    returnOpensPage: true
                    onPageRequested: root.openPage()
                    // Room for its focus ring inside the clipping column.
                    Layout.rightMargin: 6
                    Layout.preferredWidth: implicitWidth
                    Layout.minimumWidth: implicitWidth
                    onContextMenuRequested: contextMenu.popup()
                }
            }

            Rectangle {
                objectName: "rowDivider"
                Layout.fillWidth: true
                implicitHeight: 0.5
                color: ShelfTheme.buttonFill
                visible: root.showsDivider
            }
        }
    }
}
