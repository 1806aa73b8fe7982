import QtQuick
import Quorvane

// A text a person reads, exposed to screen readers with its words.
Text {
    textFormat: Text.PlainText
    color: ShelfTheme.primaryText
    font: TypeScale.body
    Accessible.role: Accessible.StaticText
    Accessible.name: text
    // Nothing to hear: no node without a name.
    Accessible.ignored: text === ""
}
