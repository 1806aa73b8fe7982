import QtQuick
import QtQuick.Templates as T

// The focus of a popup from the keyboard: as it opens, its control marked `focus: true`, or else its
// first control, takes the focus with its ring (made and opened in one go, the popup's own item
// would keep it), so that Return and Escape work at once and a person sees where; when it closes, the focus goes back to the control that had it when the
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

    // The first visible control under `item` that is a Tab stop, marked `focus: true` if `markedOnly`.
    function stop(item: Item, markedOnly: bool): Item {
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i];
            if (!child.visible || !child.enabled)
                continue;
            if (child.activeFocusOnTab && (child.focus || !markedOnly))
                return child;
            const inner = root.stop(child, markedOnly);
            if (inner)
                return inner;
        }
        return null;
    }

    Connections {
        target: root.popup
        function onOpened() {
            const content = root.popup.contentItem;
            const wanted = root.stop(content, true) ?? root.stop(content, false);
            if (wanted)
                wanted.forceActiveFocus(Qt.TabFocusReason);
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
