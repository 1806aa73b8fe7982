import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvane

// The settings: the four switches, the install folder with "Show in Files", and, where no service
// manager starts the update runs, that they need the window open. "Done" or Escape closes it.
ModalSheet {
    id: root

    required property SettingsBackend settings

    presented: root.settings.presented
    width: 440
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onClosed: root.settings.presented = false
    // The first switch takes the keyboard as the sheet opens.
    onOpened: root.contentItem.forceActiveFocus(Qt.PopupFocusReason)

    // A scope of its own, so that the switch marked with the focus takes it as the sheet opens.
    contentItem: FocusScope {
        implicitHeight: childrenRect.height

        ColumnLayout {
            width: parent.width
            spacing: 4

            FocusReturn {
                popup: root
            }

            StaticLabel {
                objectName: "settingsTitle"
                Layout.leftMargin: Metrics.sheetMargin
                Layout.topMargin: 24
                Layout.bottomMargin: 8
                text: qsTr("Settings")
                font: TypeScale.withWeight(TypeScale.title2, Font.Bold)
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                spacing: 2
                SettingSwitch {
                    objectName: "autoUpdateSwitch"
                    focus: true
                    Layout.fillWidth: true
                    text: root.settings.autoUpdateLabel
                    checked: root.settings.autoUpdate
                    onToggled: root.settings.setAutoUpdate(checked)
                }
                SettingSwitch {
                    objectName: "meteredUpdatesSwitch"
                    Layout.fillWidth: true
                    enabled: root.settings.autoUpdate
                    text: root.settings.meteredUpdatesLabel
                    checked: root.settings.meteredUpdates
                    onToggled: root.settings.setMeteredUpdates(checked)
                }
                SettingSwitch {
                    objectName: "updateNotificationsSwitch"
                    Layout.fillWidth: true
                    text: root.settings.updateNotificationsLabel
                    checked: root.settings.updateNotifications
                    onToggled: root.settings.setUpdateNotifications(checked)
                }
                SettingSwitch {
                    objectName: "clientUpdateChecksSwitch"
                    Layout.fillWidth: true
                    text: root.settings.clientUpdateChecksLabel
                    checked: root.settings.clientUpdateChecks
                    onToggled: root.settings.setClientUpdateChecks(checked)
                }
                StaticLabel {
                    objectName: "settingsScheduleNote"
                    Layout.fillWidth: true
                    Layout.leftMargin: 8
                    Layout.rightMargin: 8
                    visible: text !== ""
                    text: root.settings.scheduleNote
                    font: TypeScale.caption
                    color: ShelfTheme.secondaryText
                    wrapMode: Text.Wrap
                }
                StaticLabel {
                    objectName: "settingsStatus"
                    Layout.fillWidth: true
                    Layout.leftMargin: 8
                    Layout.rightMargin: 8
                    visible: text !== ""
                    text: root.settings.statusMessage
                    font: TypeScale.caption
                    color: ShelfTheme.destructiveText
                    wrapMode: Text.Wrap
                }
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: Metrics.sheetMargin
                Layout.rightMargin: Metrics.sheetMargin
                Layout.topMargin: 14
                spacing: 12
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    StaticLabel {
                        text: qsTr("Install folder")
                        font: TypeScale.withWeight(TypeScale.callout, Font.DemiBold)
                    }
                    StaticLabel {
                        objectName: "settingsInstallFolder"
                        Layout.fillWidth: true
                        text: root.settings.installFolder
                        font: TypeScale.callout
                        color: ShelfTheme.secondaryText
                        elide: Text.ElideMiddle
                    }
                }
                SheetButton {
                    objectName: "showInstallFolder"
                    leftPadding: 14
                    rightPadding: 14
                    topPadding: 6
                    bottomPadding: 6
                    text: qsTr("Show in Files")
                    fill: ShelfTheme.buttonFill
                    onClicked: root.settings.showInstallFolder()
                }
            }

            SheetButton {
                objectName: "settingsDone"
                Layout.alignment: Qt.AlignRight
                Layout.rightMargin: Metrics.sheetButtonMargin
                Layout.topMargin: 18
                Layout.bottomMargin: Metrics.sheetButtonMargin
                leftPadding: 22
                rightPadding: 22
                text: qsTr("Done")
                fill: ShelfTheme.accentStrong
                onClicked: root.close()
            }
        }
    }
}
