import QtQuick
import QtQuick.Shapes
import Quorvane

// A hero card's background: its colours from the top-leading to the bottom-trailing corner, in a
// rounded rectangle of radius 18.
Shape {
    id: root

    required property list<color> colors

    // A rounded rectangle as an SVG path.
    function roundedRect(w: real, h: real, r: real): string {
        return "M " + r + " 0 H " + (w - r) + " A " + r + " " + r + " 0 0 1 " + w + " " + r
            + " V " + (h - r) + " A " + r + " " + r + " 0 0 1 " + (w - r) + " " + h
            + " H " + r + " A " + r + " " + r + " 0 0 1 0 " + (h - r)
            + " V " + r + " A " + r + " " + r + " 0 0 1 " + r + " 0 Z";
    }

    antialiasing: true
    layer.enabled: true
    layer.samples: 4

    ShapePath {
        strokeWidth: -1
        fillGradient: LinearGradient {
            x1: 0
            y1: 0
            x2: root.width
            y2: root.height
            GradientStop {
                position: 0
                color: root.colors.length > 0 ? root.colors[0] : ShelfTheme.accentDeep
            }
            GradientStop {
                position: 1
                color: root.colors.length > 1 ? root.colors[root.colors.length - 1] : ShelfTheme.violet
            }
        }
        PathSvg {
            path: root.roundedRect(root.width, root.height, 18)
        }
    }
}
