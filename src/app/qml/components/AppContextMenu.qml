pragma ComponentBehavior: Bound

import QtQuick
import Quorvane

// An installed app's context menu, made the first time it opens (most rows never open theirs)
// and kept. It opens over the item it is declared in.
Item {
    id: root

    required property string appName
    // Whether the app is installed: only then is there anything to offer.
    property bool available: true
    property AppMenuPopup menu: null

    visible: false

    // The row may show another app by the time its menu opens again.
    function ensureMenu(): AppMenuPopup {
        if (!root.menu)
            root.menu = menuComponent.createObject(root.parent, { appName: root.appName }) as AppMenuPopup;
        else
            root.menu.appName = root.appName;
        return root.menu;
    }

    // At the pointer.
    function popup() {
        if (root.available)
            root.ensureMenu().popup();
    }

    // From the keyboard: under `item`, with the first command chosen.
    function popupUnder(item: Item) {
        if (root.available)
            root.ensureMenu().popupUnder(item);
    }

    Component {
        id: menuComponent
        AppMenuPopup {}
    }
}
