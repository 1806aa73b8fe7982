import QtQuick
import QtQuick.Controls.Basic
import Quorvane

// A full-width button of a sheet.
Button {
    id: root

    required property color fill

    focusPolicy: Qt.StrongFocus
    topPadding: 11
    bottomPadding: 11
    font: TypeScale.withWeight(TypeScale.body, Font.DemiBold)
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: Text {
        textFormat: Text.PlainText
        text: root.text
        font: root.font
        color: ShelfTheme.primaryText
        horizontalAlignment: Text.AlignHCenter
        Accessible.ignored: true
    }
    background: Rectangle {
        radius: Metrics.buttonRadius
        color: root.fill
        opacity: root.down ? 0.8 : 1
        // Also the answer a sheet focuses as it opens: Return presses it.
        FocusRing {
            shown: root.visualFocus || root.activeFocus && root.focusReason === Qt.PopupFocusReason
            cornerRadius: Metrics.buttonRadius
        }
    }
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
}
