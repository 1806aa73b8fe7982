import QtQuick

// The room above a list's first row for a header that lies over it and scrolls with the rows. A
// taller or shorter header moves the rows, never what has been scrolled past: the margin and the
// position change in one step. (A margin that shrinks under a view at its top makes the view pull
// its content back within its new bounds at once, so correcting the position afterwards, by the
// change, scrolls it.)
QtObject {
    id: root

    required property Flickable flickable
    // The room the header needs, its own space around it included.
    required property real margin

    function apply() {
        const view = root.flickable;
        const scrolled = Math.max(0, view.contentY + view.topMargin);
        view.topMargin = root.margin;
        view.contentY = scrolled - root.margin;
        view.returnToBounds();
    }

    onMarginChanged: root.apply()
    Component.onCompleted: root.apply()
}
