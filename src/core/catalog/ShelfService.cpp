#include "ShelfService.h"

#include "ShelfDecoder.h"
#include "auth/OAuthConfig.h"
#include "net/BoundedBody.h"
#include "net/Network.h"
#include "net/ReplyLimits.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>

#include <memory>

namespace {
constexpr int shelfTimeoutMs = 15000;
// The whole answer, however it trickles in: twice the time allowed without a byte.
constexpr ReplyLimits shelfLimits{.total = std::chrono::seconds(30)};

struct ReplyDeleter {
    void operator()(QNetworkReply* reply) const { reply->deleteLater(); }
};

// Errors below the content, protocol and server ranges: the connection itself failed.
bool isTransportError(QNetworkReply::NetworkError error) {
    return error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}

QString transportMessage(const QNetworkReply& reply) {
    // Nothing here aborts the request; a cancelled transfer is a time limit running out.
    if (reply.error() == QNetworkReply::OperationCanceledError || reply.error() == QNetworkReply::TimeoutError)
        return QCoreApplication::translate("ShelfService", "The request timed out.");
    return reply.errorString();
}
} // namespace

ShelfService::ShelfService(QNetworkAccessManager& network, QObject* parent)
    : QObject(parent)
    , m_network(network) {}

QString ShelfService::cacheKey() {
    return QStringLiteral("shelf.cache.v2");
}

QUrl ShelfService::shelfURL() {
    return OAuthConfig::endpoint(QStringLiteral("api/shelf"));
}

QCoro::Task<Result<ShelfResponse, ShelfFetchError>> ShelfService::fetchShelf() {
    QNetworkRequest request(shelfURL());
    request.setRawHeader("Accept", "application/json");
    // Uncompressed, so that the bound below holds for what is transferred and for what is read alike.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setTransferTimeout(shelfTimeoutMs);
    shelfLimits.applyTo(request);
    // The shelf keeps its own last good copy: every fetch asks the service, so that an answer that
    // fails is seen as failing, and the HTTP cache keeps none of it.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // The document is the service's: an answer from elsewhere is not taken.
    Network::keepToOrigin(request);
    const std::unique_ptr<QNetworkReply, ReplyDeleter> reply(m_network.get(request));
    Network::abortWithoutFirstByte(reply.get(), Network::firstByteWait);
    const BoundedBody::Body body = co_await BoundedBody::read(reply.get(), ShelfDecoder::maximumBytes);

    if (body.tooLarge)
        co_return ShelfFetchError::invalidResponse();
    if (isTransportError(reply->error()))
        co_return ShelfFetchError::transport(transportMessage(*reply), Network::meansNoRoute(reply->error()));
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        co_return ShelfFetchError::invalidResponse();
    const int code = status.toInt();
    if (code < 200 || code > 299)
        co_return ShelfFetchError::badStatus(code);

    auto decoded = ShelfDecoder::decode(body.bytes);
    if (!decoded && decoded.error().kind == ShelfDecodingError::Kind::tooLarge)
        co_return ShelfFetchError::invalidResponse();
    if (!decoded)
        co_return ShelfFetchError::decoding(decoded.error());
    // Only bytes that read as a document replace the cache.
    m_preferences.write(cacheKey(), QVariant(body.bytes));
    co_return std::move(decoded).value();
}

std::optional<ShelfResponse> ShelfService::loadCachedShelf() {
    const QVariant stored = m_preferences.value(QSettings(), cacheKey());
    if (!stored.isValid())
        return std::nullopt;
    auto decoded = ShelfDecoder::decode(stored.toByteArray());
    if (!decoded && decoded.error().kind == ShelfDecodingError::Kind::tooLarge) {
        // Written by an earlier version that knew no bounds; it would slow every start.
        m_preferences.write(cacheKey(), std::nullopt);
        return std::nullopt;
    }
    if (!decoded)
        return std::nullopt;
    return std::move(decoded).value();
}
