import QtQuick
import Quorvane

// The banner of a featured app without artwork: icon and name, headline, caption, the install
// button and rating, and a window mock-up; the tagline as a pill in the bottom-trailing corner.
// The copy is always whole. When the card is too short for it beside the mock-up, the banner turns
// compact: smaller type, no mock-up, the copy across the card beside the pill; when even that is
// too tall, the icon row goes, then the pill.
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
    // Return on the install button: the card opens the app's page.
    signal pageRequested()

    readonly property real roomyMargin: 28
    readonly property real compactMargin: 18
    readonly property real roomyCopyWidth: 360
    readonly property real pillGap: 16
    // The install button's row, whatever the button shows.
    readonly property real buttonRowHeight: 4 + Math.max(heroInstall.implicitHeight, 28)

    // How tall the copy is in each style, measured on texts of its own so that the choice does not
    // depend on what it changes.
    readonly property real roomyCopyHeight: 52 + roomyHeadline.height + roomyCaption.height + buttonRowHeight + 3 * 14
    readonly property real compactCopyWidth: Math.max(0, root.width - 2 * root.compactMargin
                                                      - (root.pillFitsCompact ? pillBox.implicitWidth + root.pillGap : 0))
    readonly property real compactCopyHeight: compactHeadline.height + compactCaption.height + buttonRowHeight + 2 * 8
    readonly property bool pillFitsCompact: root.width - 2 * root.compactMargin - pillBox.implicitWidth - root.pillGap >= 320

    readonly property bool roomy: root.roomyCopyHeight <= root.height - 2 * root.roomyMargin
                                  && root.width - 2 * root.roomyMargin >= root.roomyCopyWidth + 28 + 200
    readonly property bool compactWithIcon: root.compactCopyHeight + 36 + 8 <= root.height - 2 * root.compactMargin
    readonly property real margin: root.roomy ? root.roomyMargin : root.compactMargin

    // Measures only.
    Item {
        visible: false
        Text {
            id: roomyHeadline
            textFormat: Text.PlainText
            width: root.roomyCopyWidth
            text: root.headline
            font.family: TypeScale.family
            font.pixelSize: 28
            font.weight: Font.Bold
            wrapMode: Text.WordWrap
        }
        Text {
            id: roomyCaption
            textFormat: Text.PlainText
            width: root.roomyCopyWidth
            text: root.caption
            font: TypeScale.body
            wrapMode: Text.WordWrap
        }
        Text {
            id: compactHeadline
            textFormat: Text.PlainText
            width: root.compactCopyWidth
            text: root.headline
            font.family: TypeScale.family
            font.pixelSize: 20
            font.weight: Font.Bold
            wrapMode: Text.WordWrap
        }
        Text {
            id: compactCaption
            textFormat: Text.PlainText
            width: root.compactCopyWidth
            text: root.caption
            font: TypeScale.body
            wrapMode: Text.WordWrap
        }
    }

    // The copy: a column, not a layout: a wrapped text's height follows its width only when the
    // width is its own, so the headline and caption take the lines they need.
    Column {
        id: copy
        objectName: "heroCopy"
        x: root.margin
        y: Math.max(root.margin, (root.height - copy.implicitHeight) / 2)
        width: root.roomy ? Math.min(root.roomyCopyWidth, root.width - 2 * root.margin) : root.compactCopyWidth
        spacing: root.roomy ? 14 : 8

        Row {
            visible: root.roomy || root.compactWithIcon
            spacing: root.roomy ? 12 : 10
            AppIconView {
                app: root.app
                size: root.roomy ? 52 : 36
            }
            StaticLabel {
                anchors.verticalCenter: parent.verticalCenter
                text: root.app.name
                font: TypeScale.withWeight(TypeScale.title3, Font.DemiBold)
                color: ShelfTheme.artworkTitle
            }
        }
        StaticLabel {
            objectName: "heroHeadline"
            width: copy.width
            text: root.headline
            font.family: TypeScale.family
            font.pixelSize: root.roomy ? 28 : 20
            font.weight: Font.Bold
            wrapMode: Text.WordWrap
        }
        StaticLabel {
            objectName: "heroCaption"
            width: copy.width
            text: root.caption
            font: TypeScale.body
            color: ShelfTheme.artworkCaption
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
                returnOpensPage: true
                onPageRequested: root.pageRequested()
                onContextMenuRequested: root.contextMenuRequested()
            }
            ComingSoonTag {
                visible: !root.showsInstall
            }
            StaticLabel {
                objectName: "heroRating"
                anchors.verticalCenter: parent.verticalCenter
                text: root.ratingLine
                font: TypeScale.caption
                color: ShelfTheme.secondaryText
            }
        }
    }

    // The window mock-up, right of the copy and above the pill; it goes first when space is short.
    HeroPreview {
        id: preview
        objectName: "heroPreview"
        readonly property real leftLimit: copy.x + copy.width + 28
        readonly property real bottomLimit: pillBox.visible ? pillBox.y - 8 : root.height - root.margin
        readonly property real room: bottomLimit - root.margin
        visible: root.roomy && room >= 120 && root.width - root.margin - leftLimit >= 200
        width: Math.min(420, root.width - root.margin - leftLimit)
        height: Math.min(168, room)
        x: root.width - root.margin - width
        y: root.margin + (room - height) / 2
        symbol: root.app.iconSymbol
    }

    // The tagline pill, 16 points from the bottom-trailing edges, never over the copy.
    Rectangle {
        id: pillBox
        objectName: "heroTaglinePill"
        visible: root.roomy ? copy.x + copy.width + root.pillGap <= x : root.pillFitsCompact
        x: root.width - width - 16
        y: root.height - height - 16
        implicitWidth: pill.implicitWidth + 20
        implicitHeight: pill.implicitHeight + 12
        width: implicitWidth
        height: implicitHeight
        radius: height / 2
        color: ShelfTheme.artworkPill

        StaticLabel {
            id: pill
            objectName: "heroTagline"
            anchors.centerIn: parent
            text: root.app.tagline
            font: TypeScale.withWeight(TypeScale.caption, Font.Medium)
            color: ShelfTheme.messageText
        }
    }
}
