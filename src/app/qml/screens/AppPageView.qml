pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quorvane

// An app's own page, in the place of the screen it was opened from: the icon, name, tagline,
// category and rating over the filled install button, which stay at the top; under them, scrolling,
// for an installed app "Show in Files", "Remove…" and, when an update kept the version it replaced,
// "Revert to <version>"; then the screenshots, the description, what is new and the information,
// each only when the shelf says something about it. The back control, Escape, Alt+Left and the
// mouse's back button return to that screen. It keeps a largest readable width, centred.
FocusScope {
    id: root

    property string slug
    property CatalogStore catalog
    property bool reduceMotion
    readonly property real readableWidth: 1000
    readonly property real sideMargin: Math.max(Metrics.pageMargin, Math.round((root.width - root.readableWidth) / 2))

    // The back control, Escape, Alt+Left or the mouse's back button.
    signal back()
    // The category link: the id of its screen.
    signal destinationRequested(string destinationId)

    function scrollByPage(direction: int) {
        scroller.scrollByPage(direction);
    }
    // Each page starts at its top.
    function showTop() {
        flick.contentY = 0;
    }
    // The keyboard focus on the page's first control.
    function focusFirst(reason) {
        backButton.forceActiveFocus(reason);
    }
    // After a removal, the focus moves from the actions that went to the install button beside them.
    function keepFocus() {
        const focused = root.Window.activeFocusItem;
        if (root.visible && (!focused || !focused.visible) && install.canTakeFocus)
            install.takeFocus(Qt.TabFocusReason);
    }
    onSlugChanged: root.showTop()

    // The installed app's actions beside each other: quiet capsules.
    component PageAction: SheetButton {
        leftPadding: 16
        rightPadding: 16
        topPadding: 7
        bottomPadding: 7
        fill: hovered ? ShelfTheme.surfaceElevated : ShelfTheme.surface
    }

    AppPageBackend {
        id: backend
        catalog: root.catalog
        slug: root.slug
        actions: WindowContext.pageActions
        reverting: WindowContext.revert
        onChanged: if (!backend.installed) focusCheck.restart()
    }
    // Once the sheet that asked has closed.
    Timer {
        id: focusCheck
        interval: 0
        onTriggered: root.keepFocus()
    }

    Keys.onEscapePressed: root.back()
    Keys.onPressed: event => {
        if ((event.key === Qt.Key_Left && (event.modifiers & Qt.AltModifier)) || event.key === Qt.Key_Back) {
            event.accepted = true;
            root.back();
        }
    }
    TapHandler {
        acceptedButtons: Qt.BackButton
        onTapped: root.back()
    }

    Rectangle {
        anchors.fill: parent
        color: ShelfTheme.background
    }

    // Back, what it is and the button that gets it stay at the top; the rest scrolls under them.
    ColumnLayout {
        id: header
        objectName: "appPageHeader"
        x: root.sideMargin
        y: 12
        width: root.width - 2 * root.sideMargin
        spacing: 16

        SymbolButton {
            id: backButton
            objectName: "appPageBack"
            Layout.leftMargin: -6
            symbol: "chevron.left"
            symbolSize: 17
            accessibleName: qsTr("Back")
            help: qsTr("Back")
            onClicked: root.back()
        }

        // The header: what it is, and the button that gets it.
        RowLayout {
            Layout.fillWidth: true
            spacing: 20

            AppIconView {
                Layout.alignment: Qt.AlignTop
                app: backend.app
                size: 96
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.minimumWidth: 0
                Layout.alignment: Qt.AlignVCenter
                spacing: 4
                StaticLabel {
                    objectName: "appPageName"
                    Layout.fillWidth: true
                    text: backend.found ? backend.app.name : qsTr("This app isn't on the shelf.")
                    font: TypeScale.withWeight(TypeScale.largeTitle, Font.Bold)
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.Heading
                }
                StaticLabel {
                    objectName: "appPageTagline"
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: backend.app.tagline
                    font: TypeScale.title3
                    color: ShelfTheme.secondaryText
                    wrapMode: Text.Wrap
                }
                Row {
                    Layout.topMargin: 4
                    visible: backend.found
                    spacing: 8
                    PageLink {
                        objectName: "appPageCategory"
                        anchors.verticalCenter: parent.verticalCenter
                        text: backend.app.categoryTitle
                        onClicked: root.destinationRequested(backend.categoryDestination)
                    }
                    StaticLabel {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "·"
                        font: TypeScale.callout
                        color: ShelfTheme.tertiaryText
                        Accessible.ignored: true
                    }
                    StaticLabel {
                        objectName: "appPageRating"
                        anchors.verticalCenter: parent.verticalCenter
                        text: backend.ratingLine
                        font: TypeScale.callout
                        color: ShelfTheme.secondaryText
                    }
                }
            }
            // One Tab stop, on the button or, while it works, its cancel control.
            FocusScope {
                id: installStop
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 8
                Layout.preferredWidth: install.implicitWidth
                Layout.minimumWidth: install.implicitWidth
                implicitHeight: install.implicitHeight
                visible: backend.found
                // "Coming soon" cannot be pressed: no stop.
                activeFocusOnTab: install.canTakeFocus
                onActiveFocusChanged: if (activeFocus && !install.holdsFocus) install.takeFocus(Qt.TabFocusReason)
                InstallButton {
                    id: install
                    objectName: "appPageInstall"
                    width: parent.width
                    slug: root.slug
                    appearance: InstallButtonBackend.Filled
                }
            }
        }
    }
    // The header's edge, while the content has scrolled under it.
    Rectangle {
        y: flick.y - 1
        width: root.width
        height: 1
        visible: flick.contentY > 0
        color: ShelfTheme.border
    }

    Flickable {
        id: flick
        objectName: "appPageFlickable"
        anchors.fill: parent
        anchors.topMargin: header.y + header.height + 16
        contentWidth: width
        contentHeight: content.implicitHeight + 48
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ScreenScroller {
            id: scroller
            parent: flick
            flickable: flick
            reduceMotion: root.reduceMotion
        }

        ColumnLayout {
            id: content
            x: root.sideMargin
            y: 0
            width: flick.width - 2 * root.sideMargin
            spacing: Metrics.sectionSpacing

            // What can be done with an installed app besides opening it.
            Row {
                objectName: "appPageInstalledActions"
                visible: backend.installed
                spacing: 10
                PageAction {
                    objectName: "showInFiles"
                    text: qsTr("Show in Files")
                    onClicked: backend.showInFiles()
                }
                PageAction {
                    objectName: "removeApp"
                    text: qsTr("Remove…")
                    onClicked: WindowContext.removal.ask(backend.app.name)
                }
                // The version the last update replaced, and what keeping it takes.
                PageAction {
                    objectName: "revertApp"
                    visible: backend.revertTitle !== ""
                    enabled: backend.canRevert
                    text: backend.revertTitle
                    onClicked: backend.revert()
                }
                StaticLabel {
                    objectName: "revertSize"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: backend.revertTitle !== ""
                    text: backend.keptSizeText
                    font: TypeScale.callout
                    color: ShelfTheme.secondaryText
                }
            }

            AppPageScreenshots {
                Layout.fillWidth: true
                visible: backend.showsScreenshots
                page: backend
            }

            AppPageSection {
                objectName: "appPageDescription"
                visible: backend.showsDescription
                title: qsTr("Description")
                Repeater {
                    model: backend.descriptionParagraphs
                    delegate: StaticLabel {
                        required property string modelData
                        Layout.fillWidth: true
                        text: modelData
                        lineHeight: 1.25
                        wrapMode: Text.Wrap
                    }
                }
            }

            AppPageSection {
                objectName: "appPageWhatsNew"
                visible: backend.showsWhatsNew
                title: qsTr("What's new")
                Repeater {
                    model: backend.releaseNoteLines
                    delegate: StaticLabel {
                        required property string modelData
                        Layout.fillWidth: true
                        text: "•  " + modelData
                        lineHeight: 1.2
                        wrapMode: Text.Wrap
                        Accessible.name: modelData
                    }
                }
            }

            AppPageSection {
                objectName: "appPageInformation"
                visible: backend.showsFacts
                title: qsTr("Information")
                GridLayout {
                    Layout.fillWidth: true
                    columns: 2
                    columnSpacing: 24
                    rowSpacing: 8
                    Repeater {
                        model: backend.facts
                        delegate: StaticLabel {
                            required property var modelData
                            required property int index
                            Layout.row: index
                            Layout.column: 0
                            text: modelData.label
                            font: TypeScale.callout
                            color: ShelfTheme.secondaryText
                        }
                    }
                    Repeater {
                        model: backend.facts
                        delegate: StaticLabel {
                            required property var modelData
                            required property int index
                            Layout.row: index
                            Layout.column: 1
                            Layout.fillWidth: true
                            text: modelData.value
                            font: TypeScale.callout
                            elide: Text.ElideRight
                        }
                    }
                    StaticLabel {
                        Layout.row: backend.facts.length
                        Layout.column: 0
                        visible: backend.websiteText !== ""
                        text: qsTr("Website")
                        font: TypeScale.callout
                        color: ShelfTheme.secondaryText
                    }
                    PageLink {
                        objectName: "appPageWebsite"
                        Layout.row: backend.facts.length
                        Layout.column: 1
                        Layout.maximumWidth: content.width - 120
                        visible: backend.websiteText !== ""
                        text: backend.websiteText
                        onClicked: backend.openWebsite()
                    }
                }
            }
        }
    }
}
