import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvane

// One notification of the panel; picking it marks it read and runs its action.
AbstractButton {
    id: root

    required property int index
    required property string notificationId
    required property string title
    required property string body
    required property bool isRead
    required property string kindLabel
    // What it is about, by name ("appUpdate"): the theme colours it.
    required property string kind
    required property string kindSymbol
    required property string actionHint
    required property string relativeTime
    required property bool showsClientIcon
    required property bool hasRelatedApp
    required property var relatedApp
    required property bool appeared
    required property bool reduceMotion

    signal picked(string id)

    readonly property color kindColor: ShelfTheme.notificationColor(kind, ShelfTheme.Accent)

    function tint(strength: int): color {
        return ShelfTheme.notificationColor(kind, strength);
    }

    // Its list takes the Tab stop and hands the focus on with the arrow keys.
    focusPolicy: Qt.NoFocus
    Accessible.role: Accessible.Button
    Accessible.name: (isRead ? "" : qsTr("Unread") + ", ") + kindLabel + ", " + title
    Accessible.description: body
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    onClicked: picked(notificationId)

    opacity: appeared ? (down ? 0.92 : 1) : 0
    transform: Translate {
        y: root.appeared ? 0 : 10
        Behavior on y {
            enabled: !root.reduceMotion
            SequentialAnimation {
                PauseAnimation {
                    duration: 40 * root.index
                }
                NumberAnimation {
                    duration: 420
                    easing.type: Easing.OutCubic
                }
            }
        }
    }
    scale: down ? 0.985 : 1
    Behavior on opacity {
        enabled: !root.reduceMotion
        SequentialAnimation {
            PauseAnimation {
                duration: root.appeared ? 40 * root.index : 0
            }
            NumberAnimation {
                duration: 420
                easing.type: Easing.OutCubic
            }
        }
    }
    Behavior on scale {
        NumberAnimation {
            duration: 120
            easing.type: Easing.OutQuad
        }
    }

    background: Rectangle {
        radius: Metrics.cardRadius
        border.width: 1
        border.color: root.isRead ? ShelfTheme.border : root.tint(ShelfTheme.CardEdge)
        gradient: Gradient {
            GradientStop {
                position: 0
                color: root.isRead ? ShelfTheme.surface : root.tint(ShelfTheme.CardFill)
            }
            GradientStop {
                position: 0.5
                color: root.isRead ? ShelfTheme.surface : ShelfTheme.unreadCardMiddle
            }
            GradientStop {
                position: 1
                color: ShelfTheme.surface
            }
        }
        Rectangle {
            visible: !root.isRead
            x: 2
            y: 10
            width: 3
            height: parent.height - 20
            radius: 1.5
            color: root.kindColor
        }
        FocusRing {
            shown: root.activeFocus
            cornerRadius: Metrics.cardRadius
        }
    }

    contentItem: RowLayout {
        spacing: 12

        Item {
            Layout.alignment: Qt.AlignTop
            Layout.leftMargin: root.isRead ? 14 : 10
            Layout.topMargin: 13
            Layout.bottomMargin: 13
            implicitWidth: 40
            implicitHeight: 40

            Image {
                visible: root.showsClientIcon
                anchors.fill: parent
                source: root.showsClientIcon ? "qrc:/Quorvane/qml/components/quorvane-icon.png" : ""
                sourceSize.width: 80
                sourceSize.height: 80
                asynchronous: true
            }
            AppIconView {
                visible: root.hasRelatedApp
                app: root.relatedApp
                size: 40
            }
            Rectangle {
                visible: !root.showsClientIcon && !root.hasRelatedApp
                anchors.fill: parent
                radius: Metrics.buttonRadius
                border.width: 1
                border.color: root.isRead ? ShelfTheme.border : root.tint(ShelfTheme.TileTop)
                gradient: Gradient {
                    GradientStop {
                        position: 0
                        color: root.isRead ? ShelfTheme.surfaceElevated : root.tint(ShelfTheme.TileTop)
                    }
                    GradientStop {
                        position: 1
                        color: root.isRead ? ShelfTheme.surface : root.tint(ShelfTheme.TileBottom)
                    }
                }
                SymbolText {
                    anchors.centerIn: parent
                    symbol: root.kindSymbol
                    pointSize: 18
                    color: root.isRead ? ShelfTheme.secondaryText : root.kindColor
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 13
            Layout.bottomMargin: 13
            spacing: 6
            RowLayout {
                spacing: 8
                StaticLabel {
                    text: root.kindLabel
                    font: TypeScale.withWeight(TypeScale.caption2, Font.Bold)
                    color: root.kindColor
                }
                Item {
                    Layout.fillWidth: true
                }
                StaticLabel {
                    text: root.relativeTime
                    font: TypeScale.withWeight(TypeScale.caption2, Font.Medium)
                    color: ShelfTheme.secondaryText
                }
            }
            StaticLabel {
                Layout.fillWidth: true
                text: root.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: TypeScale.withWeight(TypeScale.subheadline, root.isRead ? Font.Medium : Font.DemiBold)
                color: root.isRead ? ShelfTheme.readTitle : ShelfTheme.primaryText
            }
            StaticLabel {
                Layout.fillWidth: true
                text: root.body
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
                font: TypeScale.caption
                color: ShelfTheme.secondaryText
            }
            RowLayout {
                visible: root.actionHint !== ""
                Layout.topMargin: 2
                spacing: 4
                StaticLabel {
                    text: root.actionHint
                    font: TypeScale.withWeight(TypeScale.caption, Font.DemiBold)
                    color: root.kindColor
                }
                SymbolText {
                    symbol: "arrow.right"
                    pointSize: 10
                    color: root.kindColor
                }
            }
        }

        Rectangle {
            visible: !root.isRead
            Accessible.role: Accessible.Graphic
            Accessible.name: qsTr("Unread")
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 17
            Layout.rightMargin: 14
            implicitWidth: 8
            implicitHeight: 8
            radius: height / 2
            color: root.kindColor
        }
        Item {
            visible: root.isRead
            implicitWidth: 14
        }
    }
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
}
