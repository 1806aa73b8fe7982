#pragma once

#include "LoopbackBrowser.h"
#include "ServiceProcess.h"

#include <QUrl>

// Plays the browser of a sign-in against quorvane-service started with --auto-approve: asks the
// authorisation endpoint, follows its redirect to the loopback listener and returns the listener's
// answer (empty when something on the way failed).
inline QByteArray playBrowser(const ServiceProcess& service, const QUrl& authorizeURL) {
    const ServiceProcess::Reply reply = service.get(authorizeURL.toString(QUrl::FullyEncoded));
    if (reply.status != 302)
        return {};
    const QUrl location = QUrl::fromEncoded(reply.header("Location"), QUrl::StrictMode);
    if (location.host() != u"127.0.0.1" || location.port() != 8745)
        return {};
    return LoopbackBrowser::get(location.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority));
}
