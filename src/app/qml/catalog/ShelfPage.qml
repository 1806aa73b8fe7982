pragma ComponentBehavior: Bound

import QtQuick

// One page of a shelf: its columns side by side, each an equal share of the width, and a filler
// after them when the page is short, so that a lone column keeps a column's width. Its shelf puts
// the keyboard focus on one of its cells.
Item {
    id: root

    required property var columns
    required property bool hasFiller
    required property int index
    property real columnSpacing: 36
    // The columns of a full page: a short page's columns keep a full page's column width.
    property int columnsPerPage: root.columns.length

    // The columns share the width equally, as on a full page; the filler takes the rest.
    readonly property int slots: root.hasFiller ? Math.max(root.columnsPerPage, root.columns.length + 1) : root.columns.length
    readonly property real columnWidth: root.slots > 0
                                        ? (root.width - root.columnSpacing * (root.slots - 1)) / root.slots
                                        : root.width

    // The cell in row `rowIndex` of column `columnIndex` takes the keyboard focus.
    signal cellFocusRequested(int columnIndex, int rowIndex)

    function focusCell(columnIndex: int, rowIndex: int) {
        root.cellFocusRequested(columnIndex, rowIndex);
    }

    implicitHeight: row.implicitHeight
    clip: true
    Accessible.role: Accessible.Grouping
    //: One page of a shelf's apps, read by screen readers.
    Accessible.name: qsTr("Page %1").arg(index + 1)

    // Positioners, not layouts: the layout engine of Qt 6.4 can crash when a repeater inside a
    // layout replaces its items while the layout arranges them. The repeaters count columns and
    // cells, so a page whose apps change (a key typed in the search) keeps its rows and only
    // rebinds them.
    Row {
        id: row
        spacing: root.columnSpacing

        Repeater {
            model: root.columns.length
            delegate: Column {
                id: column
                required property int index
                readonly property var cells: root.columns[column.index] ?? []
                width: root.columnWidth
                clip: true

                Repeater {
                    model: column.cells.length
                    delegate: DownloadedAppRow {
                        id: appCell
                        required property int index
                        // A cell that the shrinking list is about to take away reads as empty.
                        readonly property var cell: column.cells[index] ?? ({})
                        width: column.width
                        app: appCell.cell.app ?? ({})
                        showsDivider: appCell.cell.showsDivider ?? false
                        Connections {
                            target: root
                            function onCellFocusRequested(columnIndex: int, rowIndex: int) {
                                if (columnIndex === column.index && rowIndex === appCell.index)
                                    appCell.takeFocus(Qt.TabFocusReason);
                            }
                        }
                    }
                }
            }
        }
        Item {
            objectName: "shelfFiller"
            visible: root.hasFiller
            width: root.columnWidth * (root.slots - root.columns.length) + root.columnSpacing * (root.slots - root.columns.length - 1)
            height: 1
        }
    }
}
