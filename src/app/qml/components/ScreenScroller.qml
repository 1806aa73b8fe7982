import QtQuick

// The keyboard's scrolling of a vertical screen: the control that takes the keyboard focus inside
// `flickable` scrolls into view whole, its focus ring included, and Page Up / Page Down move the
// screen by a page. It glides unless reduce motion is on. Its flickable is the one it lies in
// unless told.
Item {
    id: root

    property Flickable flickable: null
    Component.onCompleted: {
        for (let node = root.parent; node && !root.flickable; node = node.parent) {
            if (node instanceof Flickable)
                root.flickable = node as Flickable;
        }
    }
    property bool reduceMotion
    // Room left above and below the revealed control.
    property real margin: 16

    readonly property Item focusItem: root.Window.activeFocusItem
    onFocusItemChanged: root.reveal(root.focusItem)

    function holds(item: Item): bool {
        for (let node = item; node; node = node.parent) {
            if (node === root.flickable.contentItem)
                return true;
        }
        return false;
    }

    function clamped(y: real): real {
        const flick = root.flickable;
        return Math.max(flick.originY - flick.topMargin,
                        Math.min(y, flick.originY + flick.contentHeight + flick.bottomMargin - flick.height));
    }

    function scrollTo(y: real) {
        const target = root.clamped(y);
        glide.stop();
        if (root.reduceMotion || Math.abs(target - root.flickable.contentY) < 1) {
            root.flickable.contentY = target;
            return;
        }
        glide.to = target;
        glide.start();
    }

    // Scrolls the least distance that shows `item` whole (or its top, when it is taller than the
    // screen).
    function reveal(item: Item) {
        if (!item || !root.flickable || !root.flickable.visible || !root.holds(item))
            return;
        const box = item.mapToItem(root.flickable.contentItem, 0, 0, item.width, item.height);
        const top = box.y - root.margin;
        const bottom = box.y + box.height + root.margin;
        const current = glide.running ? glide.to : root.flickable.contentY;
        let y = current;
        if (bottom > y + root.flickable.height)
            y = bottom - root.flickable.height;
        if (top < y)
            y = top;
        if (y !== current)
            root.scrollTo(y);
    }

    // One page up (-1) or down (1), keeping a line of the last page in view.
    function scrollByPage(direction: int) {
        if (!root.flickable)
            return;
        const from = glide.running ? glide.to : root.flickable.contentY;
        root.scrollTo(from + direction * Math.max(root.flickable.height - 48, root.flickable.height / 2));
    }

    NumberAnimation {
        id: glide
        target: root.flickable
        property: "contentY"
        duration: 260
        easing.type: Easing.OutCubic
    }
}
