import QtQuick
import QtQuick.Layouts
import Quorvane

// The slim bar under the chips while the service cannot be reached: why nothing new loads, and a
// way to try again at once. It goes away by itself when a request gets through.
Rectangle {
    id: root

    required property MainShellBackend shell

    visible: root.shell.serviceMessage !== ""
    // Announced once as it shows; its Retry button lies inside.
    Accessible.role: Accessible.AlertMessage
    Accessible.name: root.shell.serviceMessage
    implicitHeight: row.implicitHeight + 12
    radius: Metrics.controlRadius
    color: ShelfTheme.offlineWash
    border.width: 1
    border.color: ShelfTheme.offlineEdge

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 6
        spacing: 10

        SymbolText {
            symbol: "exclamationmark.triangle"
            color: ShelfTheme.trial
        }
        StaticLabel {
            objectName: "offlineText"
            Layout.fillWidth: true
            text: root.shell.serviceMessage
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: TypeScale.callout
            // The bar says it.
            Accessible.ignored: true
        }
        PopoverButton {
            objectName: "retryButton"
            text: qsTr("Retry")
            padding: 4
            onClicked: root.shell.retryService()
        }
    }
}
