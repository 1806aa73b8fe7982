import QtQuick
import QtQuick.Templates as T

// What a screen reader calls a popup, which it hears as a dialog: the title of the popup's page.
// Declared inside the popup.
QtObject {
    id: root

    required property T.Popup popup
    required property string title

    function apply() {
        const page = root.popup.contentItem?.parent as T.Page;
        if (page)
            page.title = root.title;
    }

    onTitleChanged: root.apply()
    readonly property Connections showing: Connections {
        target: root.popup
        function onAboutToShow() {
            root.apply();
        }
    }
}
