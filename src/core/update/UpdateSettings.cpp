/*
 * Reads each setting from the environment on every call, with the build's default behind it, and
 * holds plain http addresses to the local machine.
 */
#include "UpdateSettings.h"

#include <QHostAddress>

namespace {
QString setting(const char* variable, const char* buildDefault) {
    const QString value = qEnvironmentVariable(variable);
    return value.isEmpty() ? QString::fromUtf8(buildDefault) : value;
}
} // namespace

QUrl UpdateSettings::feedURL() {
    return QUrl(setting("QUORVANE_UPDATE_FEED_URL", QUORVANE_DEFAULT_UPDATE_FEED_URL).trimmed(), QUrl::StrictMode);
}

QString UpdateSettings::publicKeyLine() {
    return setting("QUORVANE_UPDATE_KEY", QUORVANE_DEFAULT_UPDATE_KEY).trimmed();
}

bool UpdateSettings::isAllowedFeedURL(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == u"https")
        return true;
    if (url.scheme() != u"http")
        return false;
    const QString host = url.host();
    return host == u"localhost" || QHostAddress(host).isLoopback();
}
