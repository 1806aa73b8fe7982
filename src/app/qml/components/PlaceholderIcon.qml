import QtQuick
import QtQuick.Shapes
import Qt5Compat.GraphicalEffects as Effects
import Quorvane
import "ContinuousCorners.js" as Corners

// A continuous-corner square filled with the app's gradient, with its symbol on top.
Item {
    id: root

    property var colors: []
    property string symbol
    property real size: 64
    readonly property real radius: 0.22 * size

    width: size
    height: size

    Shape {
        anchors.fill: parent
        antialiasing: true
        layer.enabled: true
        layer.samples: 4

        ShapePath {
            strokeWidth: -1
            fillGradient: LinearGradient {
                x1: 0
                y1: 0
                x2: root.size
                y2: root.size
                GradientStop { position: 0; color: root.colors.length > 0 ? root.colors[0] : "transparent" }
                GradientStop {
                    position: 1
                    color: root.colors.length > 1 ? root.colors[root.colors.length - 1]
                                                  : (root.colors.length > 0 ? root.colors[0] : "transparent")
                }
            }
            PathSvg { path: Corners.path(0, 0, root.size, root.size, root.radius) }
        }
        // The inside stroke: 1 point within the edge.
        ShapePath {
            fillColor: "transparent"
            strokeColor: Qt.rgba(1, 1, 1, 0.15)
            strokeWidth: 1
            PathSvg { path: Corners.path(0.5, 0.5, root.size - 1, root.size - 1, root.radius - 0.5) }
        }
    }

    Text {
        id: glyph
        anchors.centerIn: parent
        text: Symbols.glyph(root.symbol)
        visible: text !== ""
        font.family: Symbols.fontFamily
        font.pixelSize: 0.42 * root.size
        color: "white"
    }

    Effects.DropShadow {
        anchors.fill: glyph
        source: glyph
        visible: glyph.visible
        horizontalOffset: 0
        verticalOffset: 1
        radius: 2
        samples: 5
        color: Qt.rgba(0, 0, 0, 0.25)
    }
}
