import QtQuick
import QtQuick.Controls.Basic
import Quorvane

// Stand-in until the real install button lands: the shelf's cells and hero cards need one.
Button {
    id: root

    property string slug
    property string appearance: "shelf"
    property bool compact

    text: "Get"
    font: TypeScale.headline
    Accessible.name: text
}
