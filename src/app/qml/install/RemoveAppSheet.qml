import QtQuick
import QtQuick.Controls.Basic
import Quorvane

// The question before an app is removed: "Remove <Name>?" with "Move to Trash" and "Cancel"
// (also Escape); when the trash cannot take it, "Delete <Name> permanently?" with "Delete".
QuestionSheet {
    id: root

    required property AppRemovalAction removal

    readonly property bool removing: root.removal.stage === AppRemovalAction.Removing

    presented: root.removal.asking
    closePolicy: Popup.NoAutoClose
    title: root.removal.title
    message: root.removal.message
    confirmTitle: root.removal.confirmTitle
    confirmFill: ShelfTheme.destructiveFill
    cancelTitle: qsTr("Cancel")
    answersEnabled: !root.removing
    onConfirmed: root.removal.confirm()
    onDismissed: root.removal.dismiss()
}
