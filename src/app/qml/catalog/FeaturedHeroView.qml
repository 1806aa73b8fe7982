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

    // Behind the artwork while it loads and where it fails; behind the drawn banner.
    // Its colours from the top-leading to the bottom-trailing corner.
    // Hidden under loaded artwork: its edge would show as a sliver of colour beside the artwork's
    // at fractional scales.
    GradientTile {
        anchors.fill: parent
        visible: !artwork.shown
        radius: 18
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

    // Also tells whether the app is installed, for the context menu, when it is not shown.
    InstallButton {
        id: artworkButton
        visible: root.hasArtwork && root.showsInstall
        anchors.centerIn: parent
        slug: root.app.id
        appearance: InstallButtonBackend.Shelf
        compact: false
        returnOpensPage: true
        onPageRequested: root.openPage()
        onContextMenuRequested: cardMenu.popup()
    }

    // The card itself holds the focus only without a button to take it.
    FocusRing {
        shown: root.activeFocus
        inside: true
        cornerRadius: 18
    }
}
