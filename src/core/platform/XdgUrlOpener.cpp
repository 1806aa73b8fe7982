#include "XdgUrlOpener.h"

#include <QProcess>
#include <QUrl>

bool XdgUrlOpener::openUrl(const QUrl& url) {
    if (!url.isValid())
        return false;
    // An argument list, never a shell: the address is handed over as it is.
    return QProcess::startDetached(QStringLiteral("xdg-open"), {url.toString(QUrl::FullyEncoded)});
}
