import QtQuick
import QtTest
import Quorvane

// How each state of an install button looks: the shelf's light capsule with its blue title and the
// update rows' teal one, a grey title (never dimmed) while the app is coming soon; and the status
// line's colours.
TestCase {
    id: test
    name: "InstallButtonLook"

    InstallButton {
        id: button
    }

    readonly property color blue: ShelfTheme.capsuleLabel
    readonly property color grey: Qt.rgba(0.9, 0.9, 0.9, 1)

    function test_look_data() {
        const shelf = { filled: false, label: test.blue, background: test.grey };
        const shelfSoon = { filled: false, label: ShelfTheme.capsuleMutedLabel, background: test.grey };
        const filled = { filled: true, label: "white", background: ShelfTheme.actionFill };
        const filledSoon = { filled: true, label: "white", background: ShelfTheme.surfaceElevated };
        function row(tag, look, comingSoon, needsUpdate, disabled, busy, opacity, minimumWidth) {
            return { tag: tag, filled: look.filled, label: look.label, background: look.background,
                     comingSoon: comingSoon, needsUpdate: needsUpdate, disabled: disabled, busy: busy,
                     opacity: opacity, minimumWidth: minimumWidth };
        }
        return [
            row("shelf", shelf, false, false, false, false, 1.0, 70),
            row("filled", filled, false, false, false, false, 1.0, 0),
            row("filled, outdated", filled, false, true, false, false, 1.0, 0),
            row("shelf, outdated", shelf, false, true, false, false, 1.0, 86),
            row("coming soon, shelf", shelfSoon, true, false, true, false, 1.0, 108),
            row("coming soon, filled", filledSoon, true, false, true, false, 1.0, 0),
            row("coming soon over Update, shelf", shelfSoon, true, true, true, false, 1.0, 108),
            row("coming soon over Update, filled", filledSoon, true, true, true, false, 1.0, 0),
            row("busy, not dimmed", filled, false, false, true, true, 1.0, 0),
            row("busy update keeps its width", shelf, false, true, true, true, 1.0, 86),
        ];
    }

    function test_look(data) {
        const look = button.lookOf(data.filled, data.comingSoon, data.needsUpdate, data.disabled, data.busy);
        compare(look.opacity, data.opacity);
        compare(look.minimumWidth, data.minimumWidth);
        verify(Qt.colorEqual(look.labelColor, data.label), "label " + look.labelColor);
        verify(Qt.colorEqual(look.background, data.background), "background " + look.background);
    }

    function test_statusColour_data() {
        return [
            { tag: "attention", kind: InstallButtonBackend.Attention, orange: true },
            { tag: "failed", kind: InstallButtonBackend.Failed, orange: false },
            { tag: "hint", kind: InstallButtonBackend.Hint, orange: false },
            { tag: "done", kind: InstallButtonBackend.Done, orange: false },
            { tag: "progress", kind: InstallButtonBackend.Progress, orange: false },
            { tag: "none", kind: InstallButtonBackend.None, orange: false },
        ];
    }

    function test_statusColour(data) {
        const colour = button.statusColorOf(data.kind);
        verify(Qt.colorEqual(colour, data.orange ? Qt.rgba(1.0, 0.584, 0.0, 0.95) : ShelfTheme.secondaryText));
    }

}
