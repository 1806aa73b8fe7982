import QtQuick
import QtQuick.Templates as T

// Gives the focus back, when `popup` closes, to the control that had it when the popup opened,
// unless a person has meanwhile put it on another control. Declared inside the popup.
Item {
    id: root

    required property T.Popup popup
    property Item previous: null

    visible: false

    function holds(item: Item): bool {
        for (let step = item; step; step = step.parent) {
            if (step === root.popup.contentItem.parent)
                return true;
        }
        return false;
    }

    Connections {
        target: root.popup
        function onAboutToShow() {
            const current = root.Window.activeFocusItem;
            root.previous = current && !root.holds(current) ? current : null;
        }
        function onClosed() {
            const back = root.previous;
            root.previous = null;
            const now = root.Window.activeFocusItem;
            if (back && back.visible && back.enabled && (!now || root.holds(now) || !now.activeFocusOnTab))
                back.forceActiveFocus(Qt.PopupFocusReason);
        }
    }
}
