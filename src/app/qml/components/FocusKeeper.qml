import QtQuick

// Keeps the keyboard focus on what a person sees: when the control that has it hides (a button a
// new state does away with), the focus moves to its neighbour in the Tab order, the one before it
// first. Declared once in a window.
Item {
    id: root

    visible: false

    readonly property Item focused: root.Window.activeFocusItem

    // Untyped: the linter of Qt 6.4 crashes on a typed call of nextItemInFocusChain.
    function neighbour(item, forward) {
        const next = item.nextItemInFocusChain(forward);
        return next && next !== item && next.visible && next.enabled ? next : null;
    }

    function rescue() {
        const item = root.focused;
        if (!item || item.visible)
            return;
        const next = root.neighbour(item, false) ?? root.neighbour(item, true);
        if (next)
            next.forceActiveFocus(Qt.TabFocusReason);
    }

    Connections {
        target: root.focused
        function onVisibleChanged() {
            later.restart();
        }
    }
    // Once the new state is laid out.
    Timer {
        id: later
        interval: 0
        onTriggered: root.rescue()
    }
}
