pragma ComponentBehavior: Bound

import QtQuick
import Quorvane

// The wide 46 : 15 card of one featured app: its banner artwork when it has one, otherwise the
// drawn banner with headline, caption, rating and a window mock-up. An installed app's card has a
// context menu (right click, or the Menu key while its button has the focus). A click anywhere but
// on its button, or Return, opens the app's page. Its carousel gives
// it the keyboard focus: to the install button shown, or to the card itself without one.
Item {
    id: root

    required property var app
    required property string headline
    required property string caption
    required property string ratingLine
    required property url bannerSource
    required property bool showsInstall
    required property list<color> backgroundColors

    readonly property bool hasArtwork: String(bannerSource) !== ""
    readonly property InstallButton shownButton: root.hasArtwork ? artworkButton : drawn.installButton

    function takeFocus(reason) {
        if (root.showsInstall && root.shownButton.canTakeFocus)
            root.shownButton.takeFocus(reason);
        else
            root.forceActiveFocus(reason);
    }

    // Whole points, so that at any scale the artwork's bottom edge meets the card's.
    implicitHeight: Math.round(width * 15 / 46)
    height: implicitHeight
    Accessible.role: Accessible.Graphic
    Accessible.name: root.app.name
    Accessible.description: root.headline

    // Behind the artwork while it loads and where it fails; behind the drawn banner.
    // Its colours from the top-leading to the bottom-trailing corner.
    // Hidden under loaded artwork: its edge would show as a sliver of colour beside the artwork's
    // at fractional scales.
    GradientTile {
        anchors.fill: parent
        visible: !artwork.shown
        radius: Metrics.heroRadius
        colors: root.backgroundColors
    }

    // Image banner: the artwork fills and crops to the card; a failure leaves the background.
    HeroArtwork {
        id: artwork
        anchors.fill: parent
        visible: root.hasArtwork
        source: root.bannerSource
    }

    // Drawn banner.
    HeroDrawnBanner {
        id: drawn
        anchors.fill: parent
        visible: !root.hasArtwork
        app: root.app
        headline: root.headline
        caption: root.caption
        ratingLine: root.ratingLine
        showsInstall: root.showsInstall
        onContextMenuRequested: cardMenu.popup()
        onPageRequested: root.openPage()
    }

    function openPage() {
        WindowContext.navigation?.openPage(root.app.id);
    }
    TapHandler {
        onTapped: root.openPage()
    }
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
    Keys.onReturnPressed: root.openPage()
    Keys.onEnterPressed: root.openPage()

    TapHandler {
        acceptedButtons: Qt.RightButton
        enabled: cardMenu.available
        onTapped: cardMenu.popup()
    }
    Keys.onMenuPressed: cardMenu.popupUnder(artworkButton)
    AppContextMenu {
        id: cardMenu
        appName: root.app.name
        available: artworkButton.installed
    }

    // Over the artwork, on a scrim that keeps them legible on any picture: the banner's headline,
    // the app's name and the action, or "Coming soon" where there is none yet.
    Rectangle {
        anchors.fill: parent
        visible: root.hasArtwork
        radius: Metrics.heroRadius
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop {
                position: 0
                color: ShelfTheme.artworkShade
            }
            GradientStop {
                position: 0.6
                color: ShelfTheme.artworkShadeMiddle
            }
            GradientStop {
                position: 1
                color: "transparent"
            }
        }
        Accessible.ignored: true
    }
    Column {
        id: artworkWords
        objectName: "artworkWords"
        visible: root.hasArtwork
        readonly property real margin: root.height >= 300 ? 36 : 22
        x: artworkWords.margin
        y: Math.max(12, root.height - artworkWords.margin - artworkWords.implicitHeight)
        width: Math.min(root.width * 0.6, 460)
        spacing: root.height >= 300 ? 8 : 4

        StaticLabel {
            objectName: "artworkHeadline"
            width: artworkWords.width
            visible: text !== ""
            text: root.headline
            font: TypeScale.withWeight(TypeScale.callout, Font.DemiBold)
            color: ShelfTheme.readTitle
            elide: Text.ElideRight
        }
        StaticLabel {
            objectName: "artworkName"
            width: artworkWords.width
            text: root.app.name
            font.family: TypeScale.family
            font.pixelSize: root.height >= 300 ? 34 : 24
            font.weight: Font.Bold
            color: ShelfTheme.primaryText
            elide: Text.ElideRight
        }
        Item {
            width: 1
            height: root.height >= 300 ? 6 : 2
        }
        // Also tells whether the app is installed, for the context menu, when it is not shown.
        InstallButton {
            id: artworkButton
            visible: root.hasArtwork && root.showsInstall
            slug: root.app.id
            appearance: InstallButtonBackend.Shelf
            compact: false
            returnOpensPage: true
            onPageRequested: root.openPage()
            onContextMenuRequested: cardMenu.popup()
        }
        ComingSoonTag {
            visible: !root.showsInstall
        }
    }

    // The card itself holds the focus only without a button to take it.
    FocusRing {
        shown: root.activeFocus
        inside: true
        cornerRadius: Metrics.heroRadius
    }
}
