import QtQuick

// The shelf of the apps installed on this computer.
AppsShelfSection {
    title: qsTr("Downloaded Apps")
}
