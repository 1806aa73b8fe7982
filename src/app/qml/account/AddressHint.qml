import QtQuick
import Quorvane

// An address a person may want to copy, selectable, in whole lines: at most `maximumLines`, the
// last one ending in an ellipsis when the address is longer. Screen readers hear it whole.
TextEdit {
    id: root

    required property string address
    property int maximumLines: 3

    objectName: "addressHint"
    text: metrics.elidedText
    readOnly: true
    selectByMouse: true
    wrapMode: TextEdit.WrapAnywhere
    font: TypeScale.caption2
    color: ShelfTheme.tertiaryText
    Accessible.role: Accessible.StaticText
    Accessible.name: root.address

    // Lines wrap anywhere, so each line leaves less than one character's width empty: the address
    // elided to that many widths less one character each fills no more lines.
    TextMetrics {
        id: metrics
        font: root.font
        text: root.address
        elide: Text.ElideRight
        elideWidth: Math.max(0, root.maximumLines * (root.width - widths.widestCharacter))
    }
    FontMetrics {
        id: widths
        // The widest of the characters an address is made of.
        readonly property real widestCharacter: Math.max(advanceWidth("W"), advanceWidth("M"), advanceWidth("%"),
                                                         advanceWidth("m"), advanceWidth("@"), advanceWidth("…"))
        font: root.font
    }
}
