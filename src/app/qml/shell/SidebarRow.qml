import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvane

// One destination of the sidebar: symbol, title and an optional count badge.
AbstractButton {
    id: root

    required property string title
    required property string symbol
    required property string badge
    required property bool selected

    implicitHeight: 30
    // Its focus ring reaches over the neighbouring rows.
    z: visualFocus ? 1 : 0
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.ListItem
    Accessible.name: title
    Accessible.selected: selected
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        radius: Metrics.rowRadius
        color: root.selected ? ShelfTheme.selectedFill : root.hovered ? ShelfTheme.hoverFill : "transparent"
        FocusRing {
            shown: root.visualFocus
            cornerRadius: Metrics.rowRadius
        }
    }
    contentItem: RowLayout {
        spacing: 8
        SymbolText {
            Layout.leftMargin: 8
            Layout.preferredWidth: 18
            symbol: root.symbol
            pointSize: 16
            color: root.selected ? ShelfTheme.accent : ShelfTheme.secondaryText
        }
        Text {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: root.title
            color: ShelfTheme.primaryText
            font: TypeScale.body
            elide: Text.ElideRight
            Accessible.ignored: true
        }
        // The count badge: a capsule at least as wide as it is high.
        StaticLabel {
            visible: root.badge !== ""
            Layout.rightMargin: 8
            Layout.preferredWidth: Math.max(18, implicitWidth + 10)
            Layout.preferredHeight: 16
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: root.badge
            font: TypeScale.withWeight(TypeScale.caption, Font.DemiBold)
            Rectangle {
                z: -1
                anchors.fill: parent
                radius: Metrics.controlRadius
                color: ShelfTheme.buttonHoverFill
            }
        }
    }
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
}
