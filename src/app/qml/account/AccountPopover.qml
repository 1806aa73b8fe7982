import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvane

// The account popover: the account's state by phase, sign-in, sign-out and "Check for Updates…".
Popup {
    id: root

    required property AccountPresenter account

    signal checkForUpdates

    width: 280
    padding: 16
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    // What it says of the membership is read again as it opens.
    onOpened: root.account.readAgainSoon()

    background: Rectangle {
        radius: Metrics.buttonRadius
        color: ShelfTheme.surfaceElevated
        border.width: 1
        border.color: ShelfTheme.border
    }

    contentItem: ColumnLayout {
        spacing: 14

        FocusReturn {
            popup: root
        }
        DialogTitle {
            popup: root
            title: qsTr("Account")
        }

        StaticLabel {
            text: qsTr("Account")
            font: TypeScale.headline
        }

        RowLayout {
            visible: root.account.phase === AccountPresenter.Loading
            spacing: 10
            BusyIndicator {
                implicitWidth: 18
                implicitHeight: 18
                running: parent.visible
                // The style's spinner is dark: light on the popover's dark surface.
                palette.dark: ShelfTheme.messageText
            }
            StaticLabel {
                text: qsTr("Checking session…")
                color: ShelfTheme.secondaryText
            }
        }

        ColumnLayout {
            visible: root.account.phase === AccountPresenter.SignedOut
            spacing: 10
            StaticLabel {
                Layout.fillWidth: true
                text: root.account.signInPrompt
                font: TypeScale.callout
                color: ShelfTheme.secondaryText
                wrapMode: Text.Wrap
            }
            StaticLabel {
                Layout.fillWidth: true
                visible: text !== ""
                text: root.account.errorMessage
                font: TypeScale.caption
                color: ShelfTheme.destructiveText
                wrapMode: Text.Wrap
            }
            PopoverButton {
                objectName: "signInButton"
                // Return signs in: the popover opens with this button focused.
                focus: root.account.phase === AccountPresenter.SignedOut
                Layout.fillWidth: true
                text: qsTr("Sign in with browser")
                prominent: true
                onClicked: {
                    root.close();
                    root.account.signIn();
                }
            }
        }

        ColumnLayout {
            visible: root.account.phase === AccountPresenter.Authenticating
            spacing: 10
            RowLayout {
                spacing: 10
                BusyIndicator {
                    objectName: "signInSpinner"
                    implicitWidth: 18
                    implicitHeight: 18
                    running: parent.visible
                    palette.dark: ShelfTheme.messageText
                }
                StaticLabel {
                    Layout.fillWidth: true
                    text: qsTr("Finish signing in in your browser…")
                    font: TypeScale.callout
                    wrapMode: Text.Wrap
                }
            }
            AddressHint {
                Layout.fillWidth: true
                visible: root.account.authorizeURLHint !== ""
                address: root.account.authorizeURLHint
            }
            PopoverButton {
                text: qsTr("Cancel")
                onClicked: root.account.cancelSignIn()
            }
        }

        ColumnLayout {
            visible: root.account.phase === AccountPresenter.SignedIn
            spacing: 4
            StaticLabel {
                text: root.account.email
                font: TypeScale.withWeight(TypeScale.callout, Font.DemiBold)
            }
            StaticLabel {
                visible: text !== ""
                text: root.account.secondaryName
                font: TypeScale.caption
                color: ShelfTheme.secondaryText
            }
            StaticLabel {
                visible: text !== ""
                text: root.account.membershipLine
                font: TypeScale.caption
                color: ShelfTheme.secondaryText
            }
        }

        // The buttons wrap onto a second line where their words are long (German).
        Flow {
            Layout.fillWidth: true
            spacing: 8
            PopoverButton {
                visible: root.account.phase === AccountPresenter.SignedIn
                text: qsTr("Sign out")
                destructive: true
                onClicked: {
                    root.account.signOut();
                    root.close();
                }
            }
            PopoverButton {
                objectName: "settingsButton"
                visible: WindowContext.settings !== null
                text: qsTr("Settings")
                onClicked: {
                    root.close();
                    WindowContext.settings.presented = true;
                }
            }
            PopoverButton {
                text: qsTr("Check for Updates…")
                onClicked: {
                    root.close();
                    root.checkForUpdates();
                }
            }
        }
    }
}
