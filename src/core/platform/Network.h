#pragma once

#include <QNetworkReply>

#include <chrono>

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

// Errors that say there is no way to the service at all (no route, no name lookup, no network),
// as against a service that is there and does not answer.
bool meansNoRoute(QNetworkReply::NetworkError error);

// A service that takes the connection and sends nothing is given up on after `wait`: the reply is
// aborted (OperationCanceledError) unless its first byte, the status line included, came by then.
// An answer that has begun to arrive runs on under the request's own transfer timeout.
void abortWithoutFirstByte(QNetworkReply* reply, std::chrono::milliseconds wait);

// How long a request to the service waits for its first byte.
inline constexpr std::chrono::milliseconds firstByteWait = std::chrono::seconds(10);
} // namespace Network
