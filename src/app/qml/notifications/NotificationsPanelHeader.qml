import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvane

// The panel's header: the bell tile, the title and subtitle, "Mark all read", the close button
// and, with unread notifications, the "new for you" banner.
ColumnLayout {
    id: root

    required property NotificationListModel rows

    signal close

    spacing: 14

    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 20
        Layout.rightMargin: 20
        Layout.topMargin: 18
        spacing: 12

        Rectangle {
            implicitWidth: 36
            implicitHeight: 36
            radius: height / 2
            gradient: Gradient {
                GradientStop {
                    position: 0
                    color: ShelfTheme.accent
                }
                GradientStop {
                    position: 1
                    color: ShelfTheme.violetFade
                }
            }
            SymbolText {
                anchors.centerIn: parent
                symbol: "bell.fill"
                pointSize: 15
            }
        }
        ColumnLayout {
            spacing: 2
            StaticLabel {
                text: qsTr("Notifications")
                font: TypeScale.withWeight(TypeScale.title3, Font.Bold)
            }
            StaticLabel {
                objectName: "panelSubtitle"
                text: root.rows.subtitle
                font: TypeScale.caption
                color: ShelfTheme.secondaryText
            }
        }
        Item {
            Layout.fillWidth: true
        }
        Button {
            id: markAll
            visible: root.rows.unreadCount > 0
            text: qsTr("Mark all read")
            focusPolicy: Qt.StrongFocus
            Accessible.name: text
            Keys.onReturnPressed: clicked()
            leftPadding: 10
            rightPadding: 10
            topPadding: 6
            bottomPadding: 6
            onClicked: root.rows.markAllRead()
            contentItem: Text {
                textFormat: Text.PlainText
                text: markAll.text
                font: TypeScale.withWeight(TypeScale.caption, Font.DemiBold)
                color: ShelfTheme.accent
                Accessible.ignored: true
            }
            background: Rectangle {
                radius: height / 2
                color: ShelfTheme.accentWash
                border.width: 1
                border.color: ShelfTheme.accentEdge
                FocusRing {
                    shown: markAll.visualFocus
                }
            }
            HoverHandler {
                cursorShape: Qt.PointingHandCursor
            }
            ThemedToolTip {
                shown: markAll.hovered
                text: qsTr("Mark every notification as read")
            }
        }
        SymbolButton {
            implicitWidth: 28
            implicitHeight: 28
            symbol: "xmark"
            symbolSize: 13
            fill: ShelfTheme.surfaceElevated
            accessibleName: qsTr("Close")
            help: qsTr("Close")
            onClicked: root.close()
        }
    }

    Rectangle {
        visible: root.rows.unreadCount > 0
        Layout.fillWidth: true
        Layout.leftMargin: 20
        Layout.rightMargin: 20
        implicitHeight: banner.implicitHeight + 16
        radius: Metrics.tileRadius
        border.width: 1
        border.color: ShelfTheme.accentBannerEdge
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop {
                position: 0
                color: ShelfTheme.accentBannerWash
            }
            GradientStop {
                position: 1
                color: ShelfTheme.violetBannerWash
            }
        }
        RowLayout {
            id: banner
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            spacing: 8
            SymbolText {
                symbol: "sparkles"
                pointSize: 12
                color: ShelfTheme.accent
            }
            StaticLabel {
                Layout.fillWidth: true
                text: qsTr("%Ln new for you", "", root.rows.unreadCount)
                font: TypeScale.withWeight(TypeScale.caption, Font.DemiBold)
                color: ShelfTheme.countText
            }
        }
    }

    Item {
        implicitHeight: 0
        Layout.bottomMargin: 0
    }
}
