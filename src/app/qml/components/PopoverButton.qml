import QtQuick
import QtQuick.Controls.Basic
import Quorvane

// A text button of the popovers and sheets: plain, prominent (accent fill) or destructive.
Button {
    id: root

    property bool prominent: false
    property bool destructive: false

    focusPolicy: Qt.StrongFocus
    font: TypeScale.withWeight(TypeScale.body, Font.DemiBold)
    padding: 8
    horizontalPadding: 14
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: Text {
        textFormat: Text.PlainText
        text: root.text
        font: root.font
        color: root.prominent ? ShelfTheme.darkText : root.destructive ? ShelfTheme.destructiveText : ShelfTheme.primaryText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        Accessible.ignored: true
    }
    background: Rectangle {
        radius: Metrics.controlRadius
        color: root.prominent ? (root.down ? ShelfTheme.accentDeep : ShelfTheme.accent)
                              : root.down ? ShelfTheme.buttonDownFill : root.hovered ? ShelfTheme.buttonHoverFill : ShelfTheme.selectedFill
        // Also when its popover opened with it focused.
        FocusRing {
            shown: root.visualFocus || root.activeFocus && root.focusReason === Qt.PopupFocusReason
            cornerRadius: Metrics.controlRadius
        }
    }
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
}
