import QtQuick
import QtTest
import Quorvane

// The window's tooltip: made on the first hover and shown after the delay in the window's colours
// and type, under its control; its words follow the state they describe, and it goes with its control.
TestCase {
    id: test
    name: "ThemedToolTip"
    when: windowShown
    visible: true
    width: 400
    height: 300

    Component {
        id: buttonComponent
        SymbolButton {
            x: 180
            y: 100
            hoverEnabled: true
            symbol: "bell"
            accessibleName: help
            help: "Notifications"
        }
    }

    // The control's tooltip holder, and the tooltip it made.
    function holderOf(control) {
        for (let i = 0; i < control.data.length; ++i) {
            if (control.data[i].shown !== undefined)
                return control.data[i];
        }
        return null;
    }

    function toolTipOf(control) {
        return holderOf(control)?.item ?? null;
    }

    function hoveredButton() {
        const button = createTemporaryObject(buttonComponent, test);
        verify(button);
        verify(holderOf(button));
        // Nobody has asked for it yet: not made.
        compare(toolTipOf(button), null);
        mouseMove(button, button.width / 2, button.height / 2);
        tryCompare(button, "hovered", true);
        verify(toolTipOf(button));
        return button;
    }

    function test_shownInTheWindowsLook() {
        const button = hoveredButton();
        const tip = toolTipOf(button);
        // Not at once: after the hover delay.
        compare(tip.visible, false);
        tryCompare(tip, "visible", true);
        compare(tip.text, "Notifications");
        compare(tip.background.color, ShelfTheme.surfaceElevated);
        compare(tip.background.border.color, ShelfTheme.border);
        compare(tip.contentItem.font.family, TypeScale.family);
        verify(tip.contentItem.color.hslLightness > 0.85, "light text on the dark surface");
        // Under its control, centred.
        const box = tip.contentItem.mapToItem(button, 0, 0);
        verify(box.y > button.height, "below the control");
        fuzzyCompare(tip.x + tip.width / 2, button.width / 2, 1);
    }

    function test_followsTheState_data() {
        return [
            {tag: "the words change with the state", change: b => b.help = "3 unread notifications",
             shown: true, text: "3 unread notifications"},
            {tag: "gone with its control", change: b => b.visible = false, shown: false},
            {tag: "gone when there is nothing to say", change: b => b.help = "", shown: false},
            {tag: "gone when the pointer leaves", change: b => mouseMove(test, 5, 5), shown: false}
        ];
    }

    function test_followsTheState(data) {
        const button = hoveredButton();
        const tip = toolTipOf(button);
        tryCompare(tip, "visible", true);
        data.change(button);
        tryCompare(tip, "visible", data.shown);
        if (data.shown) {
            compare(tip.text, data.text);
            compare(tip.contentItem.text, data.text);
        }
    }
}
