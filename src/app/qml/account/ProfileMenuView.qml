import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvane

// The account entry at the bottom of the sidebar: avatar and name; pressing it opens the account
// popover.
AbstractButton {
    id: root

    required property AccountPresenter account

    signal checkForUpdates

    implicitHeight: 40
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Account")
    Accessible.description: account.displayName
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    onClicked: popover.visible ? popover.close() : popover.open()

    background: Item {
        FocusRing {
            shown: root.visualFocus
            cornerRadius: Metrics.controlRadius
        }
    }
    contentItem: RowLayout {
        spacing: 10
        Rectangle {
            implicitWidth: 32
            implicitHeight: 32
            radius: height / 2
            gradient: Gradient {
                GradientStop {
                    position: 0
                    color: ShelfTheme.avatarTop
                }
                GradientStop {
                    position: 1
                    color: ShelfTheme.avatarBottom
                }
            }
            StaticLabel {
                anchors.centerIn: parent
                text: root.account.initials
                font: TypeScale.withWeight(TypeScale.caption, Font.Bold)
            }
        }
        StaticLabel {
            Layout.fillWidth: true
            text: root.account.displayName
            font: TypeScale.withWeight(TypeScale.callout, Font.DemiBold)
            elide: Text.ElideRight
        }
    }
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
    ThemedToolTip {
        shown: root.hovered && !popover.visible
        text: qsTr("Account")
    }

    AccountPopover {
        id: popover
        y: -implicitHeight - 8
        account: root.account
        onCheckForUpdates: root.checkForUpdates()
    }
}
