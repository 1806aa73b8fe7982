import QtQuick
import Quorvane

// A picture from the network, decoded at the size it is shown: nothing is asked for before that
// size is known. An address that failed is not asked for again, here or in any view made later,
// until the next retry round (the service answers again, a new shelf arrives); then every view that
// shows it asks again.
Image {
    id: image

    required property url address
    // The size to decode at, in pixels; a side of 0 follows the other one.
    required property size shownSize

    readonly property bool sized: shownSize.width > 0 || shownSize.height > 0

    source: image.sized && String(image.address) !== ""
            && !HttpImageCache.waitsForRetry(image.address, HttpImageCache.retryRound) ? image.address : ""
    sourceSize.width: Math.ceil(image.shownSize.width)
    sourceSize.height: Math.ceil(image.shownSize.height)
    asynchronous: true
    smooth: true
    onStatusChanged: {
        if (image.status === Image.Error)
            HttpImageCache.noteFailed(image.address);
    }
}
