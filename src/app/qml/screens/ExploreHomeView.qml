import QtQuick
import QtQuick.Layouts
import Quorvane

// The explore screen: the featured banners, the installed apps and the service's apps, one
// vertical page. Each block shows only when it has apps. The keyboard focus scrolls it: the
// carousel and each shelf are one Tab stop, in reading order. On a wide window the banners stop
// growing at a largest readable width, centred, while the shelves fill the width with more columns.
Flickable {
    id: root

    required property CatalogStore catalog
    property bool reduceMotion
    // The widest the banners grow: a banner card of 1,424 × 464 points.
    property real readableWidth: 1480

    objectName: "exploreHome"
    contentWidth: width
    contentHeight: page.implicitHeight + 48
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    function scrollByPage(direction: int) {
        scroller.scrollByPage(direction);
    }

    ScreenScroller {
        id: scroller
        parent: root
        flickable: root
        reduceMotion: root.reduceMotion
    }

    Rectangle {
        parent: root
        z: -1
        anchors.fill: parent
        color: ShelfTheme.background
    }

    ColumnLayout {
        id: page
        y: 24
        width: root.width
        spacing: Metrics.sectionSpacing

        // Until a shelf of the service's has arrived: grey cards, or why it could not be had.
        ShelfPlaceholder {
            visible: !root.catalog.hasShelf
            Layout.fillWidth: true
            columns: page.width >= 1100 ? 3 : 2
            failure: root.catalog.shelfFailure
            onRetry: root.catalog.loadRemote()
        }

        ColumnLayout {
            objectName: "featuredBlock"
            visible: banners.carousel.bannerCount > 0
            Layout.fillWidth: true
            spacing: 0

            PromotionalBannerCarouselView {
                id: banners
                Layout.preferredWidth: Math.min(page.width, root.readableWidth)
                Layout.alignment: Qt.AlignHCenter
                apps: root.catalog.featuredApps
                reduceMotion: root.reduceMotion
            }
            ShelfSeparator {}
        }

        ColumnLayout {
            objectName: "downloadedBlock"
            visible: downloaded.pageCount > 0
            Layout.fillWidth: true
            spacing: 0

            DownloadedAppsSection {
                id: downloaded
                Layout.fillWidth: true
                apps: root.catalog.downloadedApps
                reduceMotion: root.reduceMotion
            }
            ShelfSeparator {}
        }

        QuorvaneAppsSection {
            objectName: "quorvaneBlock"
            visible: pageCount > 0
            Layout.fillWidth: true
            apps: root.catalog.quorvaneApps
            reduceMotion: root.reduceMotion
        }
    }
}
