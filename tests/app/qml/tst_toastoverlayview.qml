import QtQuick
import QtTest
import Quorvane
import QuorvaneTest

// The toast floats over the window without taking its clicks.
TestCase {
    name: "ToastOverlayView"
    when: windowShown
    width: 600
    height: 400

    MouseArea {
        id: content
        property int clicks: 0
        anchors.fill: parent
        onClicked: clicks += 1
    }

    ToastOverlayView {
        id: overlay
        anchors.fill: parent
        toast: Fixture.toast
        reduceMotion: true
    }

    function test_clicksReachTheContentUnderTheToast() {
        Fixture.toast.show("Purchase a subscription to download apps.", 3000);
        verify(overlay.shown);
        const label = findChild(overlay, "toastText");
        compare(label.text, "Purchase a subscription to download apps.");
        const centre = label.mapToItem(content, label.width / 2, label.height / 2);
        mouseClick(content, centre.x, centre.y);
        compare(content.clicks, 1);
        Fixture.toast.message = "";
        verify(!overlay.shown);
    }
}
