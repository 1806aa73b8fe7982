import QtQuick
import QtQuick.Layouts
import Quorvane

// Where the shelves will be while no shelf of the service's has arrived: rows of grey cards (an
// icon square and two text bars, nothing to press, no Tab stop), read out once as "Loading the
// shelf…". When the first load failed, its sentence and "Retry" instead.
ColumnLayout {
    id: root

    // Why no shelf could be had; empty while it loads.
    property string failure: ""
    property int rows: 3
    property int columns: 3

    signal retry

    spacing: 18

    // Read once as it appears, not as a list of empty cards.
    Item {
        Layout.fillWidth: true
        implicitHeight: 1
        visible: root.failure === ""
        Accessible.role: Accessible.StaticText
        Accessible.name: qsTr("Loading the shelf…")
    }

    GridLayout {
        objectName: "shelfPlaceholder"
        Layout.fillWidth: true
        Layout.leftMargin: Metrics.pageMargin
        Layout.rightMargin: Metrics.pageMargin
        visible: root.failure === ""
        columns: root.columns
        columnSpacing: 24
        rowSpacing: 18
        Accessible.ignored: true

        Repeater {
            model: root.rows * root.columns
            RowLayout {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                spacing: 12
                Accessible.ignored: true
                Rectangle {
                    implicitWidth: 56
                    implicitHeight: 56
                    radius: Metrics.cardRadius
                    color: ShelfTheme.surfaceElevated
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    Rectangle {
                        Layout.fillWidth: true
                        Layout.maximumWidth: 160
                        implicitHeight: 12
                        radius: height / 2
                        color: ShelfTheme.surfaceElevated
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        Layout.maximumWidth: 110
                        implicitHeight: 10
                        radius: height / 2
                        color: ShelfTheme.surface
                    }
                }
            }
        }
    }

    ColumnLayout {
        objectName: "shelfFailure"
        visible: root.failure !== ""
        Layout.leftMargin: Metrics.pageMargin
        Layout.rightMargin: Metrics.pageMargin
        Layout.topMargin: 24
        spacing: 12

        StaticLabel {
            Layout.fillWidth: true
            text: root.failure
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: TypeScale.body
            color: ShelfTheme.secondaryText
        }
        PopoverButton {
            objectName: "shelfRetry"
            text: qsTr("Retry")
            onClicked: root.retry()
        }
    }
}
