import QtQuick
import QtQuick.Controls.Basic
import Quorvane

// The client's new-version sheet, in the updater window's words: "Install Update" (also Return, it
// has the focus when the sheet opens) goes on to the download in that window, "Later" (also Escape)
// puts the update off. Closed, it hands the focus back to where it was.
QuestionSheet {
    id: root

    required property ClientUpdateManager clientUpdates
    required presented

    signal update
    signal later

    // Escape is "Cancel", which also remembers the update as put off.
    closePolicy: Popup.CloseOnPressOutside
    title: root.clientUpdates.offerTitle
    message: root.clientUpdates.offerMessage
    confirmTitle: qsTr("Install Update")
    // A copy updated by the package manager has nothing to install here: the message says how,
    // and the one button only closes the prompt.
    confirmShown: root.clientUpdates.selfInstalls
    cancelTitle: root.clientUpdates.selfInstalls ? qsTr("Later") : qsTr("OK")
    onConfirmed: root.update()
    onDismissed: root.later()
}
