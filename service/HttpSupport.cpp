/*
 * Builds the responses and small encoded texts that request handlers need. JSON errors pass
 * through sendError() to sendJson(), and both send functions forbid caching, since answers can
 * carry tokens or one-time ids. The rest reads parameters, builds redirect URLs, and makes random
 * tokens and hashes in an alphabet that fits a URL unescaped.
 */
#include "HttpSupport.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QUrl>

#include <httplib.h>
#include <sodium.h>

void HttpSupport::sendJson(httplib::Response& response, int status, const QJsonObject& body) {
    response.status = status;
    response.set_header("Cache-Control", "no-store");
    response.set_content(QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString(), "application/json");
}

void HttpSupport::sendHtml(httplib::Response& response, int status, const QByteArray& html) {
    response.status = status;
    response.set_header("Cache-Control", "no-store");
    // Blocks scripts, images and outside resources, and lets forms post only to the same origin. A
    // page that needs more than inline styles needs a wider policy.
    response.set_header("Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'; form-action 'self'");
    response.set_header("X-Frame-Options", "DENY");
    response.set_content(html.toStdString(), "text/html; charset=utf-8");
}

void HttpSupport::sendError(httplib::Response& response, int status, const QString& code, const QString& message) {
    sendJson(response, status, QJsonObject{{QStringLiteral("error"), code}, {QStringLiteral("message"), message}});
}

std::optional<QString> HttpSupport::param(const httplib::Request& request, const char* name, bool* repeated) {
    // A repeated parameter still returns a value, so a caller that must refuse repeats has to
    // check this flag.
    if (repeated)
        *repeated = request.get_param_value_count(name) > 1;
    if (!request.has_param(name))
        return std::nullopt;
    return QString::fromStdString(request.get_param_value(name));
}

QString HttpSupport::withQuery(const QString& base, const QList<QPair<QString, QString>>& items) {
    QByteArray query;
    for (const auto& [name, value] : items) {
        if (!query.isEmpty())
            query += '&';
        // Names are encoded too, so "&" or "=" inside an item cannot split it: the value "a&b"
        // becomes "a%26b".
        query += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return base + (base.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?')) + QString::fromLatin1(query);
}

QString HttpSupport::randomToken(int bytes) {
    // The buffer may start uninitialised because every byte is overwritten next. The default 32
    // bytes give 43 characters.
    QByteArray raw(bytes, Qt::Uninitialized);
    randombytes_buf(raw.data(), static_cast<size_t>(raw.size()));
    return QString::fromLatin1(raw.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString HttpSupport::s256(const QString& verifier) {
    return QString::fromLatin1(QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256)
                                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

bool HttpSupport::isLoopbackPeer(const httplib::Request& request) {
    // The last form is an IPv4 loopback client seen through an IPv6 socket. Other 127.x.x.x
    // addresses do not count.
    return request.remote_addr == "127.0.0.1" || request.remote_addr == "::1" ||
           request.remote_addr == "::ffff:127.0.0.1";
}
