import QtQuick
import QtQuick.Layouts
import Quorvane

// A question in a sheet: its title and message, centred, over its two answers, one under the
// other. The first, when shown, has the focus as the sheet opens (else the second has it); the
// second and Escape answer `dismissed`.
ModalSheet {
    id: root

    // Its heading, and what a screen reader calls it.
    property string title
    property string message
    property string confirmTitle
    property color confirmFill: ShelfTheme.actionFill
    property bool confirmShown: true
    property string cancelTitle
    // Both answers wait while the first one's work runs.
    property bool answersEnabled: true

    signal confirmed
    signal dismissed

    contentItem: ColumnLayout {
        spacing: 0
        Keys.onEscapePressed: root.dismissed()

        FocusReturn {
            popup: root
        }
        DialogTitle {
            popup: root
            title: root.title
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Metrics.sheetMargin
            Layout.rightMargin: Metrics.sheetMargin
            Layout.topMargin: Metrics.sheetMargin
            Layout.bottomMargin: Metrics.sheetButtonMargin
            spacing: Metrics.sheetSpacing
            StaticLabel {
                objectName: "sheetTitle"
                Layout.fillWidth: true
                text: root.title
                font: TypeScale.headline
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
            StaticLabel {
                objectName: "sheetMessage"
                Layout.fillWidth: true
                text: root.message
                font: TypeScale.callout
                color: ShelfTheme.messageText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Metrics.sheetButtonMargin
            Layout.rightMargin: Metrics.sheetButtonMargin
            Layout.bottomMargin: Metrics.sheetButtonMargin
            spacing: Metrics.sheetSpacing
            SheetButton {
                objectName: "sheetConfirm"
                visible: root.confirmShown
                focus: visible
                Layout.fillWidth: true
                enabled: root.answersEnabled
                text: root.confirmTitle
                fill: root.confirmFill
                onClicked: root.confirmed()
            }
            SheetButton {
                objectName: "sheetCancel"
                focus: !root.confirmShown
                Layout.fillWidth: true
                enabled: root.answersEnabled
                text: root.cancelTitle
                fill: ShelfTheme.buttonFill
                onClicked: root.dismissed()
            }
        }
    }
}
