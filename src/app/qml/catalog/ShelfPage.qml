pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts

// One page of a shelf: its columns side by side, each an equal share of the width, and a filler
// after them when the page is short, so that a lone column keeps a column's width.
Item {
    id: root

    required property var columns
    required property bool hasFiller
    required property int index
    property real columnSpacing: 36

    implicitHeight: row.implicitHeight
    clip: true
    Accessible.role: Accessible.Grouping
    Accessible.name: "Page " + (index + 1)

    RowLayout {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        spacing: root.columnSpacing

        Repeater {
            model: root.columns
            delegate: ColumnLayout {
                id: column
                required property var modelData
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.minimumWidth: 0
                Layout.alignment: Qt.AlignTop
                spacing: 0
                clip: true

                Repeater {
                    model: column.modelData
                    delegate: DownloadedAppRow {
                        required property var modelData
                        Layout.fillWidth: true
                        app: modelData.app
                        showsDivider: modelData.showsDivider
                    }
                }
            }
        }
        Item {
            objectName: "shelfFiller"
            visible: root.hasFiller
            Layout.fillWidth: true
            Layout.preferredWidth: 1
        }
    }
}
