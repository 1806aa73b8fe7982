import QtQuick
import QtQuick.Shapes
import Quorvane
import "../components/ContinuousCorners.js" as Corners

// A hero card's background: its colours from the top-leading to the bottom-trailing corner, in a
// rounded rectangle of radius 18.
Shape {
    id: root

    required property list<color> colors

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
            path: Corners.path(0, 0, root.width, root.height, 18)
        }
    }
}
