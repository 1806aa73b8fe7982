/*
 * Passes valid addresses to the desktop; an invalid one gives false.
 */
#include "DesktopUrlOpener.h"

#include <QDesktopServices>
#include <QUrl>

bool DesktopUrlOpener::openUrl(const QUrl& url) {
    return url.isValid() && QDesktopServices::openUrl(url);
}
