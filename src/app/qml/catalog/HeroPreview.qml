pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quorvane

// A decorative app window drawn from shapes: a title bar, three tiles with the app's symbol (the
// middle one highlighted) and a bottom bar.
Rectangle {
    id: root

    required property string symbol

    radius: Metrics.cardRadius
    color: ShelfTheme.artworkPill
    border.width: 1
    border.color: ShelfTheme.sheetBorder
    Accessible.ignored: true

    ColumnLayout {
        anchors.fill: parent
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 14
            spacing: 8
            Rectangle {
                implicitWidth: 48
                implicitHeight: 8
                radius: height / 2
                color: ShelfTheme.dotHoverFill
            }
            Rectangle {
                implicitWidth: 72
                implicitHeight: 8
                radius: height / 2
                color: ShelfTheme.buttonFill
            }
            Item {
                Layout.fillWidth: true
            }
            Rectangle {
                implicitWidth: 10
                implicitHeight: 10
                radius: height / 2
                color: ShelfTheme.accentGlow
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            spacing: 10
            Repeater {
                model: 3
                delegate: Rectangle {
                    id: tile
                    required property int index
                    readonly property bool highlighted: index === 1
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    implicitHeight: 88
                    radius: Metrics.tileRadius
                    color: tile.highlighted ? ShelfTheme.buttonDownFill : ShelfTheme.fieldFill
                    SymbolText {
                        anchors.centerIn: parent
                        symbol: root.symbol
                        pointSize: 17
                        color: tile.highlighted ? ShelfTheme.artworkTitle : ShelfTheme.previewSymbol
                    }
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.bottomMargin: 14
            implicitHeight: 28
            radius: Metrics.controlRadius
            color: ShelfTheme.fieldFill
        }
    }
}
