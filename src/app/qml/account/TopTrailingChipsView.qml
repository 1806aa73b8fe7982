import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvane

// The membership chip and the bell, at the top right of the detail area.
RowLayout {
    id: root

    required property AccountPresenter account

    signal showNotifications

    spacing: 10

    AbstractButton {
        id: membership

        // A payment issue takes the warning colour even while the membership still runs.
        readonly property bool memberLook: root.account.isMember && !root.account.needsAttention
        readonly property color stateColor: membership.memberLook ? ShelfTheme.membership
                                          : root.account.needsAttention ? ShelfTheme.attention : ShelfTheme.trial
        readonly property color glowColor: membership.memberLook ? ShelfTheme.membershipGlow
                                         : root.account.needsAttention ? ShelfTheme.attentionGlow : ShelfTheme.trialGlow
        readonly property color edgeColor: membership.memberLook ? ShelfTheme.membershipEdge
                                         : root.account.needsAttention ? ShelfTheme.attentionEdge : ShelfTheme.trialEdge
        readonly property var fill: membership.memberLook ? ShelfTheme.membershipPillFill : ShelfTheme.trialPillFill

        focusPolicy: Qt.StrongFocus
        leftPadding: 6
        rightPadding: 10
        topPadding: 5
        bottomPadding: 5
        Accessible.role: Accessible.Button
        Accessible.name: root.account.membershipTitle
        Accessible.description: root.account.membershipHelp
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        onClicked: root.account.membershipTapped()

        contentItem: RowLayout {
            spacing: 8
            Rectangle {
                implicitWidth: 18
                implicitHeight: 18
                radius: height / 2
                gradient: Gradient {
                    GradientStop {
                        position: 0
                        color: membership.stateColor
                    }
                    GradientStop {
                        position: 1
                        color: membership.memberLook ? ShelfTheme.membershipDeep : ShelfTheme.trialDeep
                    }
                }
                SymbolText {
                    anchors.centerIn: parent
                    symbol: membership.memberLook ? "checkmark.seal.fill"
                          : root.account.needsAttention ? "exclamationmark.triangle" : "clock.fill"
                    pointSize: 12
                }
            }
            StaticLabel {
                objectName: "membershipTitle"
                text: root.account.membershipTitle
                font: TypeScale.withWeight(TypeScale.caption, Font.DemiBold)
                color: ShelfTheme.brightText
            }
            Text {
                textFormat: Text.PlainText
                visible: root.account.membershipSubtitle !== ""
                text: "·"
                font: TypeScale.withWeight(TypeScale.caption, Font.Medium)
                color: ShelfTheme.separatorText
                Accessible.ignored: true
            }
            StaticLabel {
                objectName: "membershipSubtitle"
                visible: text !== ""
                text: root.account.membershipSubtitle
                font: TypeScale.caption
                color: ShelfTheme.secondaryText
            }
        }
        background: Item {
            SoftShadow {
                anchors.fill: parent
                cornerRadius: height / 2
                blur: 8
                offsetY: 1
                color: membership.glowColor
            }
            Rectangle {
                anchors.fill: parent
                radius: height / 2
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop {
                        position: 0
                        color: membership.fill[0]
                    }
                    GradientStop {
                        position: 1
                        color: membership.fill[1]
                    }
                }
                border.width: 1
                border.color: membership.edgeColor
            }
            FocusRing {
                shown: membership.visualFocus
            }
        }
        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
        // Its own tool tip, bound to the state the chip shows.
        ThemedToolTip {
            shown: membership.hovered
            text: root.account.membershipHelp
        }
    }

    SymbolButton {
        id: bell
        implicitWidth: 30
        implicitHeight: 30
        symbol: root.account.hasUnread ? "bell.fill" : "bell"
        symbolSize: 16
        symbolColor: root.account.hasUnread ? ShelfTheme.brightText : ShelfTheme.secondaryText
        fill: ShelfTheme.surface
        accessibleName: root.account.bellHelp
        help: root.account.bellHelp
        onClicked: root.showNotifications()

        Rectangle {
            visible: root.account.badgeText !== ""
            x: parent.width - width + 4
            y: -3
            implicitWidth: Math.max(badge.implicitWidth + 8, height)
            implicitHeight: badge.implicitHeight + 2
            radius: height / 2
            color: ShelfTheme.accent
            StaticLabel {
                id: badge
                anchors.centerIn: parent
                text: root.account.badgeText
                font.family: TypeScale.family
                font.pixelSize: 9
                font.bold: true
                color: ShelfTheme.darkText
            }
        }
    }
}
