#pragma once

#include "ReplyLimits.h"

#include <QNetworkReply>

#include <chrono>

class Clock;
class QNetworkAccessManager;
class QNetworkRequest;
class QObject;
class QUrl;

namespace Network {
// The port of the sign-in's loopback listener on this machine.
inline constexpr quint16 signInListenerPort = 8745;

// A network access manager (main thread) with the shared response cache and the system proxy
// configuration; the process makes one and hands it to whatever sends requests. Every request it
// sends follows redirects only to https, or to plain http on the same loopback origin; a request
// that carries a token (an "Authorization" header) or is marked with keepToOrigin() follows none
// that leaves its origin. A refused redirect ends the request with InsecureRedirectError, before
// anything is sent to the new address. A request for the sign-in listener is never sent (it ends
// with ProtocolUnknownError): only the browser's redirect reaches it. The ReplyLimits a request
// carries are kept on `clock`.
QNetworkAccessManager* createManager(QObject* parent, Clock& clock);
QNetworkAccessManager* createManager(QObject* parent);

// The same for the window's images, on the thread that calls it: only image addresses are asked
// for (others end with ProtocolUnknownError unsent), each answer held to imageLimits.
QNetworkAccessManager* createImageManager(QObject* parent);

// An image may come from https, or from plain http on a loopback host (the local service), and
// never from the sign-in listener.
bool isImageAddress(const QUrl& url);
// Whether `url` leads to the sign-in listener: a loopback host at its port.
bool isSignInListener(const QUrl& url);

// One image's answer: icons, banners and screenshots are a few hundred kilobytes; 8 MiB holds a
// screenshot of a large screen as PNG with room to spare. 30 s for the whole answer: a picture
// that takes longer is not worth the wait, and its place shows the placeholder.
inline constexpr ReplyLimits imageLimits{.total = std::chrono::seconds(30), .mostBytes = 8LL << 20};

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
