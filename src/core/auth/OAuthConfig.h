#pragma once

#include "Result.h"

#include <QString>
#include <QUrl>

// The fixed settings of the browser sign-in. The base URL is the one deployment setting: a build
// default that QUORVANE_API_BASE_URL overrides at run time.
namespace OAuthConfig {
inline constexpr quint16 loopbackPort = 8745;

QString clientID();
QString callbackPath();
QString redirectURI();
QString scopes();

// The service root, read once. Invalid only when the configured text was refused (see
// apiBaseURLProblem()); the entry points refuse to start in that case.
QUrl apiBaseURL();
// Why the configured base URL is refused, or an empty text when it is fine.
QString apiBaseURLProblem();
// Tokens travel to this address: https, or http on a loopback host only; scheme, host and port,
// nothing else.
Result<QUrl, QString> parseBaseURL(const QString& text);

// The resource indicator: the base URL's text, no trailing slash.
QString resource();

// `path` ("api/me") appended to the base URL.
QUrl endpoint(const QString& path);
QUrl authorizeURL();
QUrl tokenURL();
QUrl meURL();
QUrl entitlementsURL();
// api/download/<slug>, the slug always one path component.
QUrl downloadURL(const QString& slug);
} // namespace OAuthConfig
