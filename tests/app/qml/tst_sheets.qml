import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Quorvane
import QuorvaneTest

// The new-version prompt from the keyboard: it takes the focus as it opens, with its ring, so that
// Escape and Return answer at once, and gives the focus back where it was when it closes; a screen
// reader hears it by its title. A focused control that hides hands the focus to its neighbour. The
// sign-in address in whole lines.
TestCase {
    id: test
    name: "Sheets"
    when: windowShown
    visible: true
    width: 800
    height: 600

    // Bound to the prompt's presentation, as the shell binds it.
    property bool wanted: false
    property int laterCount: 0
    property int updateCount: 0

    Button {
        id: before
        text: "Before"
        focusPolicy: Qt.StrongFocus
    }
    Row {
        y: 40
        Button {
            id: closeButton
            text: "Close"
            focusPolicy: Qt.StrongFocus
        }
        Button {
            id: installButton
            text: "Install Update"
            focusPolicy: Qt.StrongFocus
        }
    }
    FocusKeeper {}

    function test_hiddenControlHandsTheFocusOn() {
        installButton.forceActiveFocus();
        installButton.visible = false;
        tryVerify(() => closeButton.activeFocus, 1000, "the focus moved to the control before it");
        installButton.visible = true;
    }

    Component {
        id: promptComponent
        ClientUpdatePromptView {
            id: prompt
            clientUpdates: Fixture.clientUpdates
            presented: test.wanted
            // As the shell answers: either button hides the prompt.
            onLater: {
                test.laterCount += 1;
                test.wanted = false;
            }
            onUpdate: {
                test.updateCount += 1;
                test.wanted = false;
            }
        }
    }

    function findNamed(item, name) {
        if (!item)
            return null;
        if (item.objectName === name)
            return item;
        for (let i = 0; i < item.children.length; ++i) {
            const found = findNamed(item.children[i], name);
            if (found)
                return found;
        }
        return null;
    }

    function test_promptAnswersAtOnce_data() {
        // The shell makes the sheet when it is first asked for, so it opens as it is made; later
        // it opens again from the same sheet.
        return [
            { tag: "Escape puts it off", key: Qt.Key_Escape, later: 1, update: 0, atCreation: true },
            { tag: "Return updates", key: Qt.Key_Return, later: 0, update: 1, atCreation: true },
            { tag: "Enter updates", key: Qt.Key_Enter, later: 0, update: 1, atCreation: true },
            { tag: "Escape, opened again", key: Qt.Key_Escape, later: 1, update: 0, atCreation: false },
            { tag: "Return, opened again", key: Qt.Key_Return, later: 0, update: 1, atCreation: false }
        ];
    }

    function test_promptAnswersAtOnce(data) {
        test.laterCount = 0;
        test.updateCount = 0;
        before.forceActiveFocus();
        verify(before.activeFocus);
        test.wanted = data.atCreation;
        const prompt = createTemporaryObject(promptComponent, test);
        const closed = createTemporaryObject(signalSpyComponent, test, { target: prompt, signalName: "closed" });
        test.wanted = true;
        tryVerify(() => prompt.opened);
        // No Tab first: the default button has the focus.
        const update = findNamed(prompt.contentItem, "sheetConfirm");
        verify(update.activeFocus, "the Update button has the focus");
        verify(update.visualFocus || update.focusReason === Qt.PopupFocusReason, "with its ring");
        compare(prompt.contentItem.parent.title, Fixture.clientUpdates.offerTitle);
        verify(prompt.contentItem.parent.title !== "");
        keyClick(data.key);
        compare(test.laterCount, data.later);
        compare(test.updateCount, data.update);
        closed.wait();
        verify(!prompt.visible);
        verify(before.activeFocus, "the focus is back where it was");
    }

    Component {
        id: signalSpyComponent
        SignalSpy {}
    }

    Component {
        id: hintComponent
        AddressHint {
            width: 248
        }
    }

    function test_addressHintInWholeLines_data() {
        const longAddress = "http://127.0.0.1:8745/oauth/authorize?response_type=code&client_id=quorvane-desktop"
                     + "&redirect_uri=http%3A%2F%2F127.0.0.1%3A8745%2Fcallback&scope=profile%20apps"
                     + "&state=QnVsbGV0cHJvb2ZTdGF0ZVZhbHVlMTIzNDU2Nzg5MA&code_challenge=WWWWWWWWWWWWMMMMMMMM"
                     + "&code_challenge_method=S256";
        return [
            { tag: "short: whole", address: "http://127.0.0.1:8745/authorize", elided: false },
            { tag: "long: three lines and an ellipsis", address: longAddress, elided: true },
            { tag: "wide letters only", address: "W".repeat(200), elided: true }
        ];
    }

    function test_addressHintInWholeLines(data) {
        const hint = createTemporaryObject(hintComponent, test, { address: data.address });
        waitForRendering(hint);
        verify(hint.lineCount >= 1);
        verify(hint.lineCount <= 3, "at most three lines, not " + hint.lineCount);
        compare(hint.text.endsWith("…"), data.elided);
        if (data.elided)
            verify(hint.lineCount >= 2, "the lines are used, not " + hint.lineCount);
        else
            compare(hint.text, data.address);
        // Whole lines: the text's height is its lines', nothing cut.
        compare(hint.height, hint.contentHeight);
        compare(hint.Accessible.name, data.address);
    }
}
