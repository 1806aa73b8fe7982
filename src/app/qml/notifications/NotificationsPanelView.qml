pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvane

// The notifications sheet: header with "Mark all read" and the close button, then the rows or
// the empty state.
ModalSheet {
    id: root

    required property MainShellBackend shell
    required property NotificationListModel rows
    required property bool reduceMotion
    required presented
    property bool appeared: false

    width: 440
    height: 520
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onAboutToShow: {
        rows.refreshTimes();
        appeared = false;
    }
    onOpened: appeared = true
    onClosed: appeared = false

    background: Rectangle {
        radius: Metrics.panelRadius
        color: ShelfTheme.background
        clip: true
        Rectangle {
            anchors.fill: parent
            radius: Metrics.panelRadius
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop {
                    position: 0
                    color: "transparent"
                }
                GradientStop {
                    position: 0.7
                    color: ShelfTheme.violetWash
                }
                GradientStop {
                    position: 1
                    color: ShelfTheme.accentWash
                }
            }
        }
    }

    contentItem: ColumnLayout {
        spacing: 0

        FocusReturn {
            popup: root
        }
        DialogTitle {
            popup: root
            title: qsTr("Notifications")
        }

        NotificationsPanelHeader {
            Layout.fillWidth: true
            rows: root.rows
            onClose: root.close()
        }

        // One Tab stop: Up and Down move between the notifications, Home and End to the first
        // and last; the list scrolls to the one with the focus.
        ListView {
            visible: root.rows.count > 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 10
            leftMargin: 16
            rightMargin: 16
            // Room for the focus ring of the first row.
            topMargin: 6
            bottomMargin: 12
            boundsBehavior: Flickable.StopAtBounds
            model: root.rows
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Notifications")
            activeFocusOnTab: count > 0
            keyNavigationEnabled: false
            highlightFollowsCurrentItem: false
            onActiveFocusChanged: if (activeFocus) focusCurrentRow()
            Keys.onPressed: event => {
                if ((event.modifiers & ~Qt.KeypadModifier) !== Qt.NoModifier)
                    return;
                const last = count - 1;
                const target = event.key === Qt.Key_Up ? Math.max(0, currentIndex - 1)
                             : event.key === Qt.Key_Down ? Math.min(last, currentIndex + 1)
                             : event.key === Qt.Key_Home ? 0
                             : event.key === Qt.Key_End ? last : -1;
                if (target < 0)
                    return;
                event.accepted = true;
                currentIndex = target;
                focusCurrentRow();
            }

            function focusCurrentRow() {
                if (count === 0 || !activeFocus)
                    return;
                currentIndex = Math.max(0, Math.min(count - 1, currentIndex));
                if (currentItem)
                    currentItem.forceActiveFocus(Qt.TabFocusReason);
            }

            ScreenScroller {
                reduceMotion: root.reduceMotion
                margin: 6
            }

            delegate: NotificationRow {
                width: ListView.view.width - ListView.view.leftMargin - ListView.view.rightMargin
                appeared: root.appeared
                reduceMotion: root.reduceMotion
                onPicked: id => root.shell.pickNotification(id)
            }
        }

        ColumnLayout {
            visible: root.rows.count === 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: 28
            spacing: 14
            Item {
                Layout.fillHeight: true
            }
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: 72
                implicitHeight: 72
                radius: height / 2
                color: ShelfTheme.surface
                SymbolText {
                    anchors.centerIn: parent
                    symbol: "bell.badge"
                    pointSize: 30
                    color: ShelfTheme.accent
                }
            }
            StaticLabel {
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("You’re all caught up")
                font: TypeScale.withWeight(TypeScale.title3, Font.DemiBold)
            }
            StaticLabel {
                Layout.alignment: Qt.AlignHCenter
                Layout.maximumWidth: 260
                text: qsTr("New apps, updates, and membership notes will land here.")
                font: TypeScale.subheadline
                color: ShelfTheme.secondaryText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
            Item {
                Layout.fillHeight: true
            }
        }
    }
}
