import QtQuick
import QtQuick.Layouts
import Quorvane

// The banner of a featured app without artwork: icon and name, headline, caption, the install
// button and rating, and a window mock-up; the tagline as a pill in the bottom-trailing corner.
Item {
    id: root

    required property var app
    required property string headline
    required property string caption
    required property string ratingLine
    required property bool showsInstall
    readonly property InstallButton installButton: heroInstall

    // A right click on the install button.
    signal contextMenuRequested()

    RowLayout {
        anchors.fill: parent
        anchors.margins: 28
        spacing: 28

        // A column, not a layout: a wrapped text's height follows its width only when the width is
        // its own, so the headline and caption take the lines they need.
        Column {
            id: copy
            Layout.preferredWidth: 360
            Layout.maximumWidth: 360
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
            spacing: 14

            Row {
                spacing: 12
                AppIconView {
                    app: root.app
                    size: 52
                }
                StaticLabel {
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.app.name
                    font: TypeScale.withWeight(TypeScale.title3, Font.DemiBold)
                    color: Qt.rgba(1, 1, 1, 0.9)
                }
            }
            StaticLabel {
                objectName: "heroHeadline"
                width: copy.width
                text: root.headline
                font.family: TypeScale.family
                font.pixelSize: 28
                font.weight: Font.Bold
                wrapMode: Text.WordWrap
            }
            StaticLabel {
                objectName: "heroCaption"
                width: copy.width
                text: root.caption
                font: TypeScale.body
                color: Qt.rgba(1, 1, 1, 0.72)
                wrapMode: Text.WordWrap
            }
            Row {
                topPadding: 4
                spacing: 12
                InstallButton {
                    id: heroInstall
                    objectName: "heroInstall"
                    visible: root.showsInstall
                    slug: root.app.id
                    appearance: InstallButtonBackend.Shelf
                    compact: false
                    onContextMenuRequested: root.contextMenuRequested()
                }
                StaticLabel {
                    objectName: "heroRating"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.ratingLine
                    font: TypeScale.caption
                    color: Qt.rgba(1, 1, 1, 0.55)
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.minimumWidth: 12
        }

        HeroPreview {
            Layout.preferredHeight: 168
            Layout.maximumWidth: 420
            Layout.preferredWidth: 420
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            symbol: root.app.iconSymbol
        }
    }

    // The tagline pill, 16 points from the bottom-trailing edges.
    Rectangle {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        implicitWidth: pill.implicitWidth + 20
        implicitHeight: pill.implicitHeight + 12
        radius: height / 2
        color: Qt.rgba(0, 0, 0, 0.28)

        StaticLabel {
            id: pill
            objectName: "heroTagline"
            anchors.centerIn: parent
            text: root.app.tagline
            font: TypeScale.withWeight(TypeScale.caption, Font.Medium)
            color: Qt.rgba(1, 1, 1, 0.85)
        }
    }
}
