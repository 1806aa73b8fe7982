import QtQuick
import Quorvane

// The shelf of the service's apps; "See All" lists them all on a screen of their own.
AppsShelfSection {
    title: qsTr("Quorvane Apps")
    showsSeeAll: WindowContext.navigation !== null
    onSeeAllRequested: WindowContext.navigation?.showAll()
}
