import QtQuick
import Quorvane

// Rounds the corners of what lies beneath: four small pieces in the colour of the surface behind
// it, each filling what lies outside its corner's arc. Painted once, with no shader.
Item {
    id: root

    property real radius: 18
    property color color: ShelfTheme.background

    Repeater {
        model: 4

        Canvas {
            required property int index

            width: root.radius
            height: root.radius
            x: index % 2 === 0 ? 0 : root.width - width
            y: index < 2 ? 0 : root.height - height
            // The top-left piece, turned into each corner.
            rotation: [0, 90, 270, 180][index]
            onPaint: {
                const context = getContext("2d");
                context.reset();
                context.fillStyle = root.color;
                context.beginPath();
                context.moveTo(0, 0);
                context.lineTo(width, 0);
                context.arc(width, height, width, -Math.PI / 2, Math.PI, true);
                context.closePath();
                context.fill();
            }
        }
    }
}
