import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvane

// The search field at the top of the sidebar: search as you type, Return, and the clear button.
Rectangle {
    id: root

    required property ShellNavigation navigation
    property alias field: field

    // Down in the field: the keyboard focus to the results.
    signal resultsRequested()

    implicitHeight: 34
    radius: height / 2
    color: ShelfTheme.fieldFill
    border.width: 1
    border.color: ShelfTheme.controlBorder

    // The field's focus, by any means: a text field takes the typing wherever its focus came from.
    FocusRing {
        shown: field.activeFocus
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 8

        SymbolText {
            symbol: "magnifyingglass"
            pointSize: 15
            color: ShelfTheme.secondaryText
        }
        TextField {
            id: field
            Layout.fillWidth: true
            placeholderText: qsTr("Search")
            placeholderTextColor: ShelfTheme.secondaryText
            color: ShelfTheme.primaryText
            font: TypeScale.body
            background: null
            leftPadding: 0
            rightPadding: 0
            text: root.navigation.searchText
            Accessible.name: qsTr("Search")
            onTextEdited: root.navigation.searchText = text
            onAccepted: root.navigation.openFirstResult()
            Keys.onDownPressed: root.resultsRequested()
            // An empty field leaves Escape to the window (it closes an app's page).
            Keys.onEscapePressed: event => {
                event.accepted = text !== "";
                root.navigation.searchText = "";
            }
        }
        SymbolButton {
            objectName: "clearSearch"
            visible: field.text !== ""
            implicitWidth: 18
            implicitHeight: 18
            symbol: "xmark.circle.fill"
            symbolSize: 14
            symbolColor: ShelfTheme.tertiaryText
            fill: "transparent"
            accessibleName: qsTr("Clear search")
            help: qsTr("Clear search")
            onClicked: root.navigation.searchText = ""
        }
    }
}
