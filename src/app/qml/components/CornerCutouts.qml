pragma ComponentBehavior: Bound

import QtQuick
import Quorvane

// Rounds the corners of what lies beneath: four small pieces in the colour of the surface behind
// it, each filling what lies outside its corner's arc. Painted once, with no shader.
Item {
    id: root

    property real radius: Metrics.heroRadius
    property color color: ShelfTheme.background

    Repeater {
        model: 4

        Canvas {
            id: piece

            required property int index

            width: root.radius
            height: root.radius
            x: piece.index % 2 === 0 ? 0 : root.width - piece.width
            y: piece.index < 2 ? 0 : root.height - piece.height
            // The top-left piece, turned into each corner.
            rotation: [0, 90, 270, 180][piece.index]
            onPaint: {
                const context = piece.getContext("2d");
                context.reset();
                context.fillStyle = root.color;
                context.beginPath();
                context.moveTo(0, 0);
                context.lineTo(piece.width, 0);
                context.arc(piece.width, piece.height, piece.width, -Math.PI / 2, Math.PI, true);
                context.closePath();
                context.fill();
            }
        }
    }
}
