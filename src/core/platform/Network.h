#pragma once

#include <QNetworkReply>

class QNetworkAccessManager;
class QNetworkRequest;
class QObject;

namespace Network {
// A network access manager (main thread) with the shared response cache and the system proxy
// configuration; the process makes one and hands it to whatever sends requests. Every request it
// sends follows redirects only to https, or to plain http on the same loopback origin; a request
// that carries a token (an "Authorization" header) or is marked with keepToOrigin() follows none
// that leaves its origin. A refused redirect ends the request with InsecureRedirectError, before
// anything is sent to the new address.
QNetworkAccessManager* createManager(QObject* parent);

// Marks a request whose body or answer must stay with the service: redirects to another scheme,
// host or port are refused.
void keepToOrigin(QNetworkRequest& request);

// Errors of the connection itself, a refused redirect included: whatever status line came with
// them names an answer that was never read.
bool isTransportError(QNetworkReply::NetworkError error);
} // namespace Network
