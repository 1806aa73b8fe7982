pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quorvane

// A decorative app window drawn from shapes: a title bar, three tiles with the app's symbol (the
// middle one highlighted) and a bottom bar.
Rectangle {
    id: root

    required property string symbol

    radius: 14
    color: Qt.rgba(0, 0, 0, 0.28)
    border.width: 1
    border.color: Qt.rgba(1, 1, 1, 0.12)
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
                radius: 4
                color: Qt.rgba(1, 1, 1, 0.2)
            }
            Rectangle {
                implicitWidth: 72
                implicitHeight: 8
                radius: 4
                color: Qt.rgba(1, 1, 1, 0.12)
            }
            Item {
                Layout.fillWidth: true
            }
            Rectangle {
                implicitWidth: 10
                implicitHeight: 10
                radius: 5
                color: Qt.rgba(ShelfTheme.accent.r, ShelfTheme.accent.g, ShelfTheme.accent.b, 0.7)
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
                    radius: 10
                    color: Qt.rgba(1, 1, 1, tile.highlighted ? 0.18 : 0.08)
                    SymbolText {
                        anchors.centerIn: parent
                        symbol: root.symbol
                        pointSize: 17
                        color: Qt.rgba(1, 1, 1, tile.highlighted ? 0.9 : 0.35)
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
            radius: 8
            color: Qt.rgba(1, 1, 1, 0.08)
        }
    }
}
