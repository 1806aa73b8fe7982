import QtQuick
import Quorvane

// Where an app's page shows: built in the background once the explore screen is up, or at once
// when a page is asked for first; then kept, and shown with each new app. Opening it puts the
// keyboard focus in it; going back gives the focus back to the control that had it.
Loader {
    id: root

    required property ShellNavigation navigation
    required property CatalogStore catalog
    property bool reduceMotion
    // The window has nothing else to build: the page may be built in the background.
    property bool idle: false

    readonly property bool wanted: root.navigation.pageSlug !== ""
    property bool started: false
    property Item returnFocus: null

    visible: root.wanted
    onIdleChanged: if (root.idle) root.make(true)
    onWantedChanged: {
        if (root.wanted) {
            const current = root.Window.activeFocusItem;
            if (!root.holds(current))
                root.returnFocus = current;
            root.make(false);
            root.focusPage();
        } else {
            // Once the screen shows again.
            Qt.callLater(root.giveFocusBack);
        }
    }

    function giveFocusBack() {
        const back = root.returnFocus;
        root.returnFocus = null;
        if (!root.wanted && back && back.visible && back.enabled)
            back.forceActiveFocus(Qt.TabFocusReason);
    }
    onLoaded: if (root.wanted) root.focusPage()

    // On the page's first control; with its ring when the keyboard opened it (the focus was on a
    // control of the screen, not in the search field or nowhere, as after a click).
    function focusPage() {
        const page = root.item as AppPageView;
        if (!page)
            return;
        page.showTop();
        const from = root.returnFocus;
        const keyboard = from !== null && (from as TextInput) === null;
        page.focusFirst(keyboard ? Qt.TabFocusReason : Qt.OtherFocusReason);
    }

    function holds(item: Item): bool {
        for (let node = item; node; node = node.parent) {
            if (node === root)
                return true;
        }
        return false;
    }

    function make(background: bool) {
        // Asked for while it builds in the background: it finishes now.
        if (!background)
            root.asynchronous = false;
        if (root.started)
            return;
        root.started = true;
        root.asynchronous = background;
        root.setSource("../screens/AppPageView.qml", { catalog: root.catalog });
    }

    Binding {
        target: root.item
        when: root.item !== null
        property: "slug"
        value: root.navigation.pageSlug
        // The last page stays filled while it goes.
        restoreMode: Binding.RestoreNone
    }
    Binding {
        target: root.item
        when: root.item !== null
        property: "reduceMotion"
        value: root.reduceMotion
    }
    Connections {
        target: root.item
        ignoreUnknownSignals: true
        function onBack() {
            root.navigation.closePage();
        }
        function onDestinationRequested(destinationId: string) {
            root.navigation.select(destinationId);
        }
    }
}
