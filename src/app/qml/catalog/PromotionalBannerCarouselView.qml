pragma ComponentBehavior: Bound

import QtQuick
import Quorvane

// The featured banners: one card per visible width with the neighbours peeking in, page dots with
// previous and next buttons below, and a move on every 5 seconds that pauses under the pointer
// and while the carousel holds the keyboard focus. For the keyboard the carousel is one Tab stop:
// Left and Right move between the banners, Home and End to the first and last; the focus rests on
// the shown banner's install button (or on the banner, when it has none).
Column {
    id: root

    property alias apps: carousel.apps
    property alias reduceMotion: carousel.reduceMotion
    property real peekInset: Metrics.pageMargin
    property real cardSpacing: 14
    readonly property BannerCarousel carousel: carousel

    spacing: 12

    BannerCarousel {
        id: carousel
        shown: root.visible && root.width > 0
        hovering: hover.hovered || cards.activeFocus
        onScrollRequested: (itemIndex, animated) => cards.scrollTo(itemIndex, animated)
    }

    HoverHandler {
        id: hover
    }

    ListView {
        id: cards
        objectName: "bannerCards"
        width: root.width
        height: Math.round((width - 2 * root.peekInset) * 15 / 46)
        orientation: ListView.Horizontal
        model: carousel.items
        spacing: root.cardSpacing
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        preferredHighlightBegin: root.peekInset
        preferredHighlightEnd: Math.max(preferredHighlightBegin + 1, width - root.peekInset)
        onWidthChanged: if (count > 0) scrollTo(carousel.selectedItemIndex, false)
        highlightMoveVelocity: -1
        highlightMoveDuration: 0
        boundsBehavior: Flickable.StopAtBounds
        cacheBuffer: width
        clip: true
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Featured apps")

        activeFocusOnTab: count > 0
        keyNavigationEnabled: false
        onActiveFocusChanged: if (activeFocus) focusShownCard()
        // A card a hand scroll brings in takes the focus on to its button.
        onCurrentItemChanged: if (activeFocus) focusShownCard()
        Keys.onPressed: event => {
            if ((event.modifiers & ~Qt.KeypadModifier) !== Qt.NoModifier)
                return;
            const last = carousel.bannerCount - 1;
            const shown = carousel.selectedIndex;
            const target = event.key === Qt.Key_Left ? Math.max(0, shown - 1)
                         : event.key === Qt.Key_Right ? Math.min(last, shown + 1)
                         : event.key === Qt.Key_Home ? 0
                         : event.key === Qt.Key_End ? last : -1;
            if (target < 0)
                return;
            event.accepted = true;
            carousel.showBanner(target);
            focusShownCard();
        }

        // The keyboard focus on the card shown, with its ring.
        function focusShownCard() {
            const card = cards.currentItem as FeaturedHeroView;
            if (card && cards.activeFocus)
                card.takeFocus(Qt.TabFocusReason);
        }

        // The card a hand scroll settled on becomes the selection.
        onCurrentIndexChanged: if (!scrolling) carousel.selectItem(currentIndex)
        property bool scrolling: false

        function scrollTo(itemIndex, animated) {
            scrolling = true;
            highlightMoveDuration = animated && !carousel.reduceMotion ? 450 : 0;
            currentIndex = itemIndex;
            if (!animated || carousel.reduceMotion)
                positionViewAtIndex(itemIndex, ListView.SnapPosition);
            scrolling = false;
        }

        delegate: FeaturedHeroView {
            width: cards.width - 2 * root.peekInset
        }

        WheelHandler {
            orientation: Qt.Horizontal
            enabled: cards.count > 1
            property real pending: 0
            onWheel: event => {
                pending += event.angleDelta.x;
                if (Math.abs(pending) < 120)
                    return;
                const step = pending > 0 ? -1 : 1;
                pending = 0;
                carousel.selectItem(Math.max(0, Math.min(cards.count - 1, cards.currentIndex + step)));
                cards.scrollTo(carousel.selectedItemIndex, true);
            }
        }
    }

    // The page dots between the previous and next buttons, on a faint capsule: for the pointer,
    // as the keyboard has its arrows.
    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        visible: carousel.showsDots
        width: dotsRow.implicitWidth + 24
        height: dotsRow.implicitHeight + 14
        radius: height / 2
        color: ShelfTheme.trackFill
        border.width: 0.5
        border.color: ShelfTheme.selectedFill

        Row {
            id: dotsRow
            anchors.centerIn: parent
            spacing: 7

            BannerNavDot {
                objectName: "previousBanner"
                forward: false
                visible: carousel.showsPrevious
                reduceMotion: carousel.reduceMotion
                anchors.verticalCenter: parent.verticalCenter
                onClicked: carousel.showPrevious()
            }
            Repeater {
                model: carousel.dots
                delegate: BannerPageDot {
                    required property int index
                    reduceMotion: carousel.reduceMotion
                    // The Repeater makes a dot before it gives it to the row.
                    anchors.verticalCenter: parent?.verticalCenter
                    onClicked: carousel.selectDot(index)
                }
            }
            BannerNavDot {
                objectName: "nextBanner"
                forward: true
                visible: carousel.showsNext
                reduceMotion: carousel.reduceMotion
                anchors.verticalCenter: parent.verticalCenter
                onClicked: carousel.showNext()
            }
        }
    }
}
