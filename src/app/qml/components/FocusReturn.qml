import QtQuick
import QtQuick.Templates as T

// The focus of a popup from the keyboard: as it opens, its control marked `focus: true` takes the
// focus (made and opened in one go, the popup's own item would keep it), so that Return and
// Escape work at once; when it closes, the focus goes back to the control that had it when the
// popup opened, unless a person has meanwhile put it on another control. Declared inside the popup.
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

    function marked(item: Item): Item {
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i];
            if (!child.visible)
                continue;
            if (child.focus && child.activeFocusOnTab)
                return child;
            const inner = root.marked(child);
            if (inner)
                return inner;
        }
        return null;
    }

    Connections {
        target: root.popup
        function onOpened() {
            const wanted = root.marked(root.popup.contentItem);
            if (wanted && !wanted.activeFocus)
                wanted.forceActiveFocus(Qt.PopupFocusReason);
        }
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
