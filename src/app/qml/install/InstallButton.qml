pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Quorvane

// The control through which a person gets, installs, updates and opens a shelf app. Shelf is a
// light capsule with a blue title (hero banners, shelf cells); Filled a teal capsule with a
// symbol, a progress bar and a status line under it (update rows). What it says and does comes
// from its backend; how each of its states looks is decided here. It always lies in a list (a
// shelf, the carousel, the updates), which takes one Tab stop and hands the focus to it with
// `takeFocus`, so it is not a Tab stop of its own.
Column {
    id: root

    // The app's id at the service.
    property string slug
    // InstallButtonBackend.Shelf or InstallButtonBackend.Filled.
    property int appearance: InstallButtonBackend.Shelf
    property bool compact: false
    // The app's display name; the catalog's name for the slug when empty.
    property string appName: ""
    // In a row or card that opens its app's page: Return asks for the page, Space presses.
    property bool returnOpensPage: false

    readonly property bool filled: root.appearance === InstallButtonBackend.Filled
    // The app is in the install folder.
    readonly property bool installed: backend.installed
    readonly property int statusWidth: root.compact ? 140 : 220
    readonly property var look: root.lookOf(root.filled, backend.comingSoon, backend.needsUpdate, backend.disabled,
                                            backend.busy)

    // The colours, dimming and least width of a button in that state.
    function lookOf(filled, comingSoon, needsUpdate, disabled, busy) {
        return {
            labelColor: filled ? ShelfTheme.primaryText : comingSoon ? ShelfTheme.capsuleMutedLabel : ShelfTheme.capsuleLabel,
            background: filled ? (comingSoon ? ShelfTheme.surfaceElevated : ShelfTheme.actionFill) : ShelfTheme.capsule,
            // Never dimmed: "Coming soon" says itself in its grey title, and a dimmed title would
            // no longer read.
            opacity: 1.0,
            minimumWidth: filled ? 0 : comingSoon ? 108 : needsUpdate ? 86 : 70
        };
    }
    // The status line's colour: orange for what needs the person's attention.
    function statusColorOf(kind) {
        return kind === InstallButtonBackend.Attention ? ShelfTheme.attention : ShelfTheme.secondaryText;
    }

    // The cancel control of the progress row, while there is one.
    property Item cancelControl: null
    // Where the keyboard focus goes in this button: the button itself, or while a filled button
    // works, its cancel control.
    readonly property Item focusTarget: {
        if (root.cancelControl)
            return root.cancelControl;
        return button;
    }
    readonly property bool holdsFocus: button.activeFocus || (root.cancelControl?.activeFocus ?? false)
    // A disabled button ("Coming soon") cannot hold the focus: its row or card takes it instead.
    readonly property bool canTakeFocus: root.visible && root.focusTarget.enabled

    // A right click on the button: the row or card around it shows its context menu.
    signal contextMenuRequested()
    // Return while `returnOpensPage`.
    signal pageRequested()

    function takeFocus(reason) {
        root.focusTarget.forceActiveFocus(reason);
    }

    // The shelf look holds nothing under its button but the progress a reader hears.
    spacing: root.filled ? 6 : 0

    InstallButtonBackend {
        id: backend
        environment: WindowContext.installs
        slug: root.slug
        appName: root.appName
        appearance: root.appearance
        compact: root.compact
    }

    AbstractButton {
        id: button
        objectName: "installButton"
        x: root.filled ? root.width - width : (root.width - width) / 2
        // A busy shelf button stays pressable: a second click cancels.
        enabled: !backend.disabled || (backend.busy && !root.filled)
        opacity: root.look.opacity
        focusPolicy: Qt.NoFocus
        leftPadding: root.filled ? (root.compact ? 10 : 14) : 16
        rightPadding: leftPadding
        topPadding: root.filled ? (root.compact ? 6 : 8) : 5
        bottomPadding: topPadding
        // A busy button keeps the width it had at rest: its row does not jump while it works.
        readonly property real naturalWidth: Math.max(root.look.minimumWidth,
                                                      implicitContentWidth + leftPadding + rightPadding)
        property real restingWidth: 0
        onNaturalWidthChanged: if (!backend.busy) button.restingWidth = button.naturalWidth
        Component.onCompleted: button.restingWidth = button.naturalWidth
        implicitWidth: backend.busy ? Math.max(button.restingWidth, button.naturalWidth) : button.naturalWidth
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        font: root.filled ? (root.compact ? TypeScale.withWeight(TypeScale.caption, Font.Bold)
                                          : TypeScale.withWeight(TypeScale.callout, Font.DemiBold))
                          : TypeScale.withWeight(TypeScale.body, Font.Bold)
        Accessible.role: Accessible.Button
        Accessible.name: backend.accessibleName
        Accessible.description: backend.status
        Keys.onReturnPressed: root.returnOpensPage ? root.pageRequested() : clicked()
        Keys.onEnterPressed: root.returnOpensPage ? root.pageRequested() : clicked()
        onClicked: backend.click()

        // Taken here, before the button, which would otherwise swallow it.
        TapHandler {
            acceptedButtons: Qt.RightButton
            onTapped: root.contextMenuRequested()
        }

        contentItem: Item {
            implicitWidth: children[0].implicitWidth
            implicitHeight: Math.max(children[0].implicitHeight, 16)

            Row {
                anchors.centerIn: parent
                spacing: 5
                // The parts of a state are made when the button enters it: most buttons never work.
                Repeater {
                    model: backend.busy ? 1 : 0
                    ShelfBusySpinner {
                        anchors.verticalCenter: parent?.verticalCenter
                        tint: root.filled ? ShelfTheme.primaryText : ShelfTheme.capsuleLabel
                    }
                }
                SymbolText {
                    anchors.verticalCenter: parent.verticalCenter
                    // A locked app shows its lock in either look.
                    visible: (root.filled || backend.locked) && !backend.busy
                    symbol: backend.symbol
                    pointSize: root.compact ? 13 : 15
                    color: root.look.labelColor
                }
                Text {
                    textFormat: Text.PlainText
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !backend.busy
                    text: backend.title
                    font: button.font
                    color: root.look.labelColor
                    Accessible.ignored: true
                }
            }
        }
        background: Rectangle {
            radius: height / 2
            color: root.look.background
            border.width: root.filled ? 1 : 0
            border.color: ShelfTheme.accentRing
            opacity: button.down ? 0.85 : 1

            // Only the keyboard gives it the focus (through its list).
            FocusRing {
                shown: button.activeFocus
            }
        }
        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
    }

    // The shelf look's progress while busy, for screen readers: a button hides what it holds, the
    // spinner among it.
    Repeater {
        model: !root.filled && backend.busy ? 1 : 0
        Item {
            readonly property real value: backend.progress
            width: button.width
            Accessible.role: Accessible.ProgressBar
            Accessible.name: backend.progressName
        }
    }

    // The filled look's progress while busy: the bar, the cancel control and the phase.
    Repeater {
        id: progress
        model: root.filled && backend.busy ? 1 : 0
        ProgressRow {}
    }
    // It hands its cancel control to the button while it is there.
    component ProgressRow: Row {
        Component.onCompleted: root.cancelControl = cancelButton
        Component.onDestruction: if (root.cancelControl === cancelButton) root.cancelControl = null
        x: root.width - width
        spacing: 6
        InstallProgressBar {
            anchors.verticalCenter: parent.verticalCenter
            width: root.compact ? 120 : 160
            indeterminate: !backend.progressKnown
            value: backend.progress
            Accessible.name: backend.progressName
        }
        SymbolButton {
            id: cancelButton
            objectName: "cancelInstallation"
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: 18
            implicitHeight: 18
            symbol: "xmark.circle.fill"
            symbolSize: 14
            focusPolicy: Qt.NoFocus
            accessibleName: backend.cancelName
            help: qsTr("Cancel installation")
            onClicked: backend.cancel()
        }
    }

    // Only the filled look has a status line.
    Repeater {
        model: root.filled ? 1 : 0
        StaticLabel {
            id: statusLine
            objectName: "installStatus"
            visible: backend.status !== ""
            x: root.width - width
            width: Math.min(implicitWidth, root.statusWidth)
            text: backend.status
            font: TypeScale.caption2
            color: backend.busy ? ShelfTheme.secondaryText : root.statusColorOf(backend.statusKind)
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignRight
            opacity: statusLine.visible ? 1 : 0
            Behavior on opacity {
                NumberAnimation {
                    duration: 200
                    easing.type: Easing.InOutQuad
                }
            }
        }
    }
}
