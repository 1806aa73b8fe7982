import QtQuick
import Quorvane

// Asks again for an image that failed to load, when the service answers again or a new shelf
// arrives; the image's source binds to `source` here.
Connections {
    id: retry

    required property Image image
    required property url source

    target: HttpImageCache
    enabled: retry.image.status === Image.Error
    function onRetryRoundChanged() {
        retry.image.source = "";
        retry.image.source = Qt.binding(() => retry.source);
    }
}
