#pragma once

#include "HttpForward.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// Small helpers the route handlers share.
namespace HttpSupport {
void sendJson(httplib::Response& response, int status, const QJsonObject& body);
void sendHtml(httplib::Response& response, int status, const QByteArray& html);
// {"error": code, "message": message}
void sendError(httplib::Response& response, int status, const QString& code, const QString& message);

// A query or form parameter as text; nothing when absent. `repeated` is set when it occurs twice.
std::optional<QString> param(const httplib::Request& request, const char* name, bool* repeated = nullptr);
// `base` + "?" + the items, each value percent-encoded as a query component.
QString withQuery(const QString& base, const QList<QPair<QString, QString>>& items);

// `bytes` secure random bytes in base64url without padding.
QString randomToken(int bytes = 32);
// base64url(SHA-256(text)), the S256 code challenge.
QString s256(const QString& verifier);
bool isLoopbackPeer(const httplib::Request& request);
} // namespace HttpSupport
