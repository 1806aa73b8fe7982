import QtQuick

// The shelf of the service's apps.
AppsShelfSection {
    title: qsTr("Quorvane Apps")
}
