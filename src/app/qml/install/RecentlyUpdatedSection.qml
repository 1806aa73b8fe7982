pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quorvane

// "Recently updated" on the updates screen: what the update runs installed, newest first, each
// with both versions and when. Nothing shows before the first run has installed something.
Item {
    id: root

    property RecentUpdatesModel recent

    visible: root.recent !== null && root.recent.count > 0
    height: column.implicitHeight

    ColumnLayout {
        id: column
        width: root.width
        spacing: 6

        StaticLabel {
            objectName: "recentlyUpdatedTitle"
            Layout.leftMargin: 8
            Layout.bottomMargin: 4
            text: qsTr("Recently updated")
            font: TypeScale.withWeight(TypeScale.title3, Font.DemiBold)
            Accessible.role: Accessible.Heading
        }
        Repeater {
            model: root.recent
            delegate: RowLayout {
                id: entry
                required property string name
                required property string versions
                required property string when
                Layout.fillWidth: true
                Layout.leftMargin: 8
                Layout.rightMargin: 8
                spacing: 12
                StaticLabel {
                    Layout.fillWidth: true
                    text: entry.name
                    font: TypeScale.body
                    elide: Text.ElideRight
                }
                StaticLabel {
                    text: entry.versions
                    font: TypeScale.caption
                    color: ShelfTheme.secondaryText
                }
                StaticLabel {
                    Layout.preferredWidth: 150
                    horizontalAlignment: Text.AlignRight
                    text: entry.when
                    font: TypeScale.caption
                    color: ShelfTheme.secondaryText
                }
            }
        }
    }
}
