import QtQuick
import QtQuick.Layouts
import Quorvane

// A section of an app's page: its heading over what it holds.
ColumnLayout {
    id: root

    required property string title
    default property alias body: column.data

    Layout.fillWidth: true
    spacing: 10

    StaticLabel {
        text: root.title
        font: TypeScale.withWeight(TypeScale.title2, Font.Bold)
        Accessible.role: Accessible.Heading
    }
    ColumnLayout {
        id: column
        Layout.fillWidth: true
        spacing: 10
    }
}
