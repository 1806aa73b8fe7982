import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvane

// The updater's own window: checking, up to date, or the new version with its notes, "Install
// Update" and "Later". Closing it in any way ends the updater's session.
Window {
    id: root

    required property UpdaterWindowPresenter presenter

    objectName: "updater"
    title: qsTr("Software Update")
    width: 480
    height: presenter.releaseNotes !== "" ? 400 : 190
    minimumWidth: 420
    minimumHeight: 170
    color: ShelfTheme.background
    visible: presenter.visible
    modality: Qt.NonModal
    // The window follows the updater: closing it ends the session, which hides it.
    onClosing: close => {
        close.accepted = false;
        presenter.close();
    }

    Shortcut {
        sequence: "Escape"
        onActivated: root.presenter.close()
    }
    FocusKeeper {}

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 12

        RowLayout {
            spacing: 14
            Image {
                Layout.alignment: Qt.AlignTop
                source: "qrc:/Quorvane/qml/components/quorvane-icon.png"
                sourceSize.width: 56
                sourceSize.height: 56
                asynchronous: true
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 6
                StaticLabel {
                    objectName: "updaterTitle"
                    Layout.fillWidth: true
                    text: root.presenter.title
                    font: TypeScale.headline
                    wrapMode: Text.Wrap
                }
                StaticLabel {
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: root.presenter.message
                    font: TypeScale.callout
                    color: ShelfTheme.secondaryText
                    wrapMode: Text.Wrap
                }
                ProgressBar {
                    Layout.fillWidth: true
                    visible: root.presenter.showsProgress
                    indeterminate: root.presenter.state === UpdaterWindowPresenter.Checking
                                   || root.presenter.state === UpdaterWindowPresenter.Installing
                    value: root.presenter.progress
                    Accessible.name: root.presenter.title
                }
            }
        }

        Rectangle {
            visible: root.presenter.releaseNotes !== ""
            Layout.fillWidth: true
            Layout.fillHeight: true
            radius: Metrics.controlRadius
            color: ShelfTheme.surface
            border.width: 1
            border.color: ShelfTheme.border
            ScrollView {
                id: notes
                anchors.fill: parent
                anchors.margins: 10
                contentWidth: availableWidth
                ScrollBar.vertical.policy: ScrollBar.AlwaysOff
                ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
                // The notes wrap at the view's width: they scroll down, never sideways.
                Text {
                    width: notes.availableWidth
                    text: root.presenter.releaseNotes
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: ShelfTheme.primaryText
                    font: TypeScale.callout
                    Accessible.role: Accessible.StaticText
                    Accessible.name: root.presenter.releaseNotes
                }
            }
        }

        Item {
            Layout.fillHeight: root.presenter.releaseNotes === ""
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8
            PopoverButton {
                text: root.presenter.closeTitle
                onClicked: root.presenter.close()
            }
            PopoverButton {
                visible: root.presenter.canInstall
                text: qsTr("Install Update")
                prominent: true
                onClicked: root.presenter.install()
            }
            PopoverButton {
                visible: root.presenter.canRelaunch
                text: qsTr("Relaunch Quorvane")
                prominent: true
                onClicked: root.presenter.relaunch()
            }
        }
    }
}
