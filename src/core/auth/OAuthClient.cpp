/*
 * Runs the browser sign-in as an OAuth authorization-code flow with PKCE, and reads protected
 * resources with a bearer token. beginBrowserSignIn stores a challenge and opens the browser;
 * finishSignIn checks the redirect against that challenge and trades its code for tokens. Token
 * calls, refreshes included, meet in requestToken, and the fetch methods meet in getJson. Both
 * build their request with request(), wait in finished(), report how it ended, and only then turn
 * the Answer into a Result.
 */
#include "OAuthClient.h"

#include "JsonObjectReader.h"
#include "OAuthConfig.h"
#include "net/BoundedBody.h"
#include "net/Network.h"
#include "net/ReplyLimits.h"
#include "net/ServiceReachability.h"
#include "platform/UrlOpener.h"

#include <QCoreApplication>
#include <QCoro/QCoroNetworkReply>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStringDecoder>
#include <QUrlQuery>

#include <algorithm>
#include <chrono>

namespace {
// The query characters that stay as they are in a value; everything else but the unreserved set is
// escaped.
const QByteArray queryValueKept = QByteArrayLiteral("!$'()*,;:@/?");
// The query set without "?": the value "a?b" goes out as "a%3Fb" in a form body but stays "a?b" in
// a query. "&", "+" and "=" are in neither set, so they are escaped in both.
const QByteArray formValueKept = QByteArrayLiteral("!$'()*,;:@/");

// A service that takes the connection and never answers must not keep anyone waiting long.
QNetworkRequest request(const QUrl& url, std::chrono::milliseconds timeout) {
    QNetworkRequest request(url);
    // Qt takes whole milliseconds here, so 30 seconds become 30000. This limit covers stretches in
    // which no bytes move; a slow but steady answer would never reach it, which is why a total is
    // set as well.
    request.setTransferTimeout(int(timeout.count()));
    // The same time for the whole answer, however it trickles in.
    ReplyLimits{.total = timeout}.applyTo(request);
    // Answers to the account's requests are never kept in the disk cache.
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // Tokens and codes go to the service and nowhere else, redirects included.
    Network::keepToOrigin(request);
    return request;
}

// Malformed UTF-8 gives an empty text instead of one with replacement characters. Decoding is
// stateless, so a character cut off at the end of the bytes counts as an error too.
QString utf8OrEmpty(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    return decoder.hasError() ? QString() : text;
}

// Without an HTTP response the attribute is an invalid QVariant, which converts to 0.
int httpStatus(const QNetworkReply* reply) {
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// What is kept of a reply once its body has been read. The values are copied out because the reply
// itself is already due for deletion.
struct Answer {
    int status = 0; // 0 when no HTTP response was read
    QByteArray body;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QString errorString;

    bool failedInTransport() const { return Network::isTransportError(error); }
    bool foundNoRoute() const { return Network::meansNoRoute(error); }
    // Status 0 passes as success, so a caller has to test failedInTransport() first, as getJson
    // does. A 0 that gets past that test is left to the JSON parser to judge.
    bool isSuccess() const { return status == 0 || (status >= 200 && status <= 299); }

    AuthError transportError() const {
        // The only aborts are the time limits.
        if (error == QNetworkReply::OperationCanceledError)
            return PlatformError{QCoreApplication::translate("OAuthClient", "The request timed out.")};
        return PlatformError{errorString};
    }
};

// An answer past the bound is stopped and read as an empty body, which no reader accepts. A
// service that sends nothing at all is given up on sooner than one whose answer is arriving.
QCoro::Task<Answer> finished(QNetworkReply* reply, std::chrono::milliseconds timeout) {
    // The shorter limit wins, so a client built with a very short request timeout does not wait
    // longer than that for the first byte.
    Network::abortWithoutFirstByte(reply, std::min(Network::firstByteWait, timeout));
    const BoundedBody::Body body = co_await BoundedBody::read(reply, BoundedBody::serviceAnswerLimit);
    // Deletion waits for the event loop, and nothing below suspends, so the status and error can
    // still be read from the reply in the co_return lines.
    reply->deleteLater();
    // The error is given as NoError whatever the reply says, so the caller goes by the real status
    // and the empty body. An oversized 200 from the token endpoint therefore ends as a decoding
    // error, not as a lost connection.
    if (body.tooLarge)
        co_return Answer{httpStatus(reply), {}, QNetworkReply::NoError, {}};
    co_return Answer{httpStatus(reply), body.bytes, reply->error(), reply->errorString()};
}
} // namespace

OAuthClient::OAuthClient(UrlOpener& browser, QNetworkAccessManager& network, Clock& clock,
                         std::chrono::milliseconds requestTimeout, QObject* parent)
    : QObject(parent)
    , m_browser(browser)
    , m_network(network)
    , m_clock(clock)
    , m_requestTimeout(requestTimeout) {}

// Does nothing until setReachability has supplied a target. The reason and the no-route flag
// matter only for a transport failure; otherwise the status alone is passed on.
void OAuthClient::report(int status, bool failedInTransport, bool noRoute, const QString& reason) {
    if (!m_reachability)
        return;
    if (failedInTransport)
        m_reachability->reportUnreachable(reason, noRoute);
    else
        m_reachability->reportStatus(status);
}

// Only the derived challenge and the state go into the browser's URL. The verifier stays in memory
// until exchangeCallback sends it, which proves that both steps come from the same client.
QUrl OAuthClient::authorizationURL(const PKCE::Challenge& challenge) {
    const FormFields items = {
        {QStringLiteral("response_type"), QStringLiteral("code")},
        {QStringLiteral("client_id"), OAuthConfig::clientID()},
        {QStringLiteral("redirect_uri"), OAuthConfig::redirectURI()},
        {QStringLiteral("scope"), OAuthConfig::scopes()},
        {QStringLiteral("state"), challenge.state},
        {QStringLiteral("code_challenge"), challenge.challenge},
        {QStringLiteral("code_challenge_method"), QStringLiteral("S256")},
        {QStringLiteral("resource"), OAuthConfig::resource()},
    };
    QByteArray query;
    for (const auto& [name, value] : items) {
        if (!query.isEmpty())
            query += '&';
        // Names are written unescaped, so they must be plain ASCII words. Values are escaped as
        // UTF-8: the scopes become "openid%20profile%20email%20offline_access", while the ":" and
        // "/" of the redirect URI stay.
        query += name.toUtf8() + '=' + value.toUtf8().toPercentEncoding(queryValueKept);
    }
    // The text is already escaped and must not be escaped again. Strict mode turns malformed text
    // into an invalid URL instead of repairing it, and beginBrowserSignIn tests for that.
    return QUrl::fromEncoded(OAuthConfig::authorizeURL().toEncoded() + '?' + query, QUrl::StrictMode);
}

// Joins the fields in list order. Escaping keeps a value from being read as form syntax: "a+b c"
// becomes "a%2Bb%20c", whereas a bare "+" would be decoded as a space.
QByteArray OAuthClient::formBody(const FormFields& fields) {
    QByteArray body;
    for (const auto& [name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        body += name.toUtf8() + '=' + value.toUtf8().toPercentEncoding(formValueKept);
    }
    return body;
}

// The challenge is stored before the browser opens, so it is in place when the redirect arrives.
// Either failure clears it again, which leaves no sign-in pending; an earlier attempt is over as
// well, because its challenge has been replaced.
Result<QUrl, AuthError> OAuthClient::beginBrowserSignIn() {
    m_pendingPKCE = PKCE::makeChallenge();
    const QUrl url = authorizationURL(*m_pendingPKCE);
    if (!url.isValid()) {
        m_pendingPKCE.reset();
        return AuthError(OAuthClientError::of(OAuthClientError::Code::invalidCallback));
    }
    if (!m_browser.openUrl(url)) {
        m_pendingPKCE.reset();
        return AuthError(OAuthClientError::of(OAuthClientError::Code::couldNotOpenBrowser));
    }
    return url;
}

QCoro::Task<Result<StoredTokens, AuthError>> OAuthClient::finishSignIn(QUrl callbackURL) {
    if (!m_pendingPKCE)
        co_return AuthError(OAuthClientError::of(OAuthClientError::Code::noPendingSignIn));
    // A copy, because clearPendingPKCE() or a new beginBrowserSignIn() can reset or replace the
    // member while the exchange is awaited.
    const PKCE::Challenge pkce = *m_pendingPKCE;
    auto tokens = co_await exchangeCallback(std::move(callbackURL), pkce);
    // A newer attempt may have begun meanwhile; only this attempt's challenge ends here.
    if (m_pendingPKCE && m_pendingPKCE->state == pkce.state)
        m_pendingPKCE.reset();
    co_return tokens;
}

// Checks the redirect before anything is sent: a reported error comes first, then a missing code,
// then the state. The token request goes out only when the state matches this attempt.
QCoro::Task<Result<StoredTokens, AuthError>> OAuthClient::exchangeCallback(QUrl callbackURL, PKCE::Challenge pkce) {
    if (!callbackURL.isValid())
        co_return AuthError(OAuthClientError::of(OAuthClientError::Code::invalidCallback));
    // Items without "=" have no value and are skipped; "code=" is an item whose value is empty. A
    // repeated name keeps its first value.
    QHash<QString, QString> items;
    // The query is split while still escaped and each part is decoded afterwards, so "code=a%26b"
    // stays one item with the value "a&b" instead of breaking at the decoded "&".
    const QString query = callbackURL.query(QUrl::FullyEncoded);
    for (const QStringView item : QStringView(query).split(u'&')) {
        const qsizetype equals = item.indexOf(u'=');
        if (equals < 0)
            continue;
        const QString name = QUrl::fromPercentEncoding(item.left(equals).toUtf8());
        if (!items.contains(name))
            items.insert(name, QUrl::fromPercentEncoding(item.mid(equals + 1).toUtf8()));
    }
    // The description is preferred as detail, with the error code as fallback:
    // "error=access_denied" on its own gives the detail "access_denied".
    if (items.contains(QStringLiteral("error"))) {
        const QString description = items.value(QStringLiteral("error_description"));
        co_return AuthError(
            OAuthClientError::denied(description.isEmpty() ? items.value(QStringLiteral("error")) : description));
    }
    if (!items.contains(QStringLiteral("code")))
        co_return AuthError(OAuthClientError::of(OAuthClientError::Code::invalidCallback));
    const QString code = items.value(QStringLiteral("code"));
    // The state ties the redirect to the attempt that made the challenge. Without this test a code
    // from another sign-in would be exchanged.
    if (!items.contains(QStringLiteral("state")) || items.value(QStringLiteral("state")) != pkce.state)
        co_return AuthError(OAuthClientError::of(OAuthClientError::Code::stateMismatch));
    // Built apart: a braced list inside co_await trips the compiler.
    FormFields fields{
        {QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
        {QStringLiteral("code"), code},
        {QStringLiteral("redirect_uri"), OAuthConfig::redirectURI()},
        {QStringLiteral("client_id"), OAuthConfig::clientID()},
        {QStringLiteral("code_verifier"), pkce.verifier},
        {QStringLiteral("resource"), OAuthConfig::resource()},
    };
    // Awaited on its own line: GCC 12 destroys the argument copies of "co_return co_await" twice.
    auto result = co_await requestToken(std::move(fields));
    co_return result;
}

// Neither reads nor changes the pending sign-in, so it can run while one waits. The old refresh
// token is not copied into the result: if the answer brings none, the caller has to decide whether
// to keep the one it passed in.
QCoro::Task<Result<StoredTokens, AuthError>> OAuthClient::refresh(QString refreshToken) {
    FormFields fields{
        {QStringLiteral("grant_type"), QStringLiteral("refresh_token")},
        {QStringLiteral("refresh_token"), refreshToken},
        {QStringLiteral("client_id"), OAuthConfig::clientID()},
        {QStringLiteral("resource"), OAuthConfig::resource()},
    };
    // Awaited on its own line: GCC 12 destroys the argument copies of "co_return co_await" twice.
    auto result = co_await requestToken(std::move(fields));
    co_return result;
}

QCoro::Task<Result<StoredTokens, AuthError>> OAuthClient::requestToken(FormFields body) {
    QNetworkRequest post = request(OAuthConfig::tokenURL(), m_requestTimeout);
    post.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    // The client may be destroyed while the request is awaited, which makes this pointer null. The
    // report is then skipped, but the answer is still parsed, using only locals and a static
    // method.
    QPointer<OAuthClient> self(this);
    Clock& clock = m_clock; // outlives the client
    QNetworkReply* reply = m_network.post(post, formBody(body));
    const Answer answer = co_await finished(reply, m_requestTimeout);
    if (self)
        report(answer.status, answer.failedInTransport(), answer.foundNoRoute(), answer.transportError().description());
    // Tested before the status, because a reply can break off after its 200 has already arrived.
    if (answer.failedInTransport())
        co_return answer.transportError();
    // The clock is read after the whole body has arrived, so the token's lifetime counts from then
    // and not from when the request was sent.
    co_return tokensFromResponse(answer.status, answer.body, clock.now());
}

// Each test relies on the ones before it: status, JSON syntax, object, reported error, access
// token, and finally the finished record. Status 0 is let through to the parser.
Result<StoredTokens, AuthError> OAuthClient::tokensFromResponse(int status, const QByteArray& body,
                                                                const QDateTime& readAt) {
    if (status != 0 && (status < 200 || status > 299))
        return AuthError(OAuthClientError::httpStatus(status, utf8OrEmpty(body)));
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return JsonObjectReader::decodingError();
    // Valid JSON of another shape, such as [], gets its own error, apart from text that does not
    // parse at all.
    if (!document.isObject())
        return AuthError(
            OAuthClientError::tokenExchangeFailed(QCoreApplication::translate("OAuthClient", "Invalid JSON")));
    const QJsonObject object = document.object();
    // An "error" text makes the answer a failure even under a 2xx status and even if an access
    // token stands beside it.
    if (const QJsonValue error = object.value(QStringLiteral("error")); error.isString()) {
        const QJsonValue description = object.value(QStringLiteral("error_description"));
        return AuthError(
            OAuthClientError::tokenExchangeFailed(description.isString() ? description.toString() : error.toString()));
    }
    const QJsonValue accessToken = object.value(QStringLiteral("access_token"));
    if (!accessToken.isString())
        return AuthError(OAuthClientError::of(OAuthClientError::Code::missingAccessToken));
    StoredTokens tokens;
    tokens.accessToken = accessToken.toString();
    // Optional members of the wrong type are skipped, not refused: "expires_in" sent as the text
    // "3600" leaves expiresAt as it was.
    if (const QJsonValue refresh = object.value(QStringLiteral("refresh_token")); refresh.isString())
        tokens.refreshToken = refresh.toString();
    if (const QJsonValue expiresIn = object.value(QStringLiteral("expires_in")); expiresIn.isDouble()) {
        // Held to a century either way, so that any number the answer holds counts in milliseconds.
        constexpr double century = 100.0 * 365.25 * 24 * 3600;
        // 3600 seconds become 3600000 ms. The limit is 3155760000 seconds, which fits a qint64 in
        // milliseconds with ample room; an unclamped 1e300 would overflow the conversion, which is
        // undefined behaviour. A negative value gives an expiry in the past.
        const double seconds = std::clamp(expiresIn.toDouble(), -century, century);
        tokens.expiresAt = readAt.addMSecs(qint64(seconds * 1000.0));
    }
    if (const QJsonValue type = object.value(QStringLiteral("token_type")); type.isString())
        tokens.tokenType = type.toString();
    // Tested last because it judges the whole record; a refused one looks to the caller like an
    // answer that could not be decoded.
    if (!StoredTokens::usable(tokens))
        return JsonObjectReader::decodingError();
    return tokens;
}

// The shared path of the three fetch methods: it ends with either a JSON object or an error, so
// they only have to map the object to their own type.
QCoro::Task<Result<QJsonObject, AuthError>> OAuthClient::getJson(QUrl url, QString accessToken) {
    QNetworkRequest get = request(url, m_requestTimeout);
    get.setRawHeader("Authorization", "Bearer " + accessToken.toUtf8());
    // Guards the report after the wait, as in requestToken.
    QPointer<OAuthClient> self(this);
    QNetworkReply* reply = m_network.get(get);
    const Answer answer = co_await finished(reply, m_requestTimeout);
    if (self)
        report(answer.status, answer.failedInTransport(), answer.foundNoRoute(), answer.transportError().description());
    if (answer.failedInTransport())
        co_return answer.transportError();
    // The body travels with the status for callers that inspect it; one that is not valid UTF-8
    // arrives as an empty text.
    if (!answer.isSuccess())
        co_return AuthError(OAuthClientError::httpStatus(answer.status, utf8OrEmpty(answer.body)));
    const auto object = JsonObjectReader::parseObject(answer.body);
    if (!object)
        co_return JsonObjectReader::decodingError();
    co_return *object;
}

// The token is taken by value because a coroutine outlives the call that started it, and a
// reference could dangle once it suspends. After the wait no member of the client is used.
QCoro::Task<Result<MeResponse, AuthError>> OAuthClient::fetchMe(QString accessToken) {
    const auto object = co_await getJson(OAuthConfig::meURL(), std::move(accessToken));
    if (!object)
        co_return object.error();
    co_return MeResponse::fromJson(*object);
}

QCoro::Task<Result<EntitlementsResponse, AuthError>> OAuthClient::fetchEntitlements(QString accessToken) {
    const auto object = co_await getJson(OAuthConfig::entitlementsURL(), std::move(accessToken));
    if (!object)
        co_return object.error();
    co_return EntitlementsResponse::fromJson(*object);
}

// The slug is escaped by downloadURL as the request URL is built, so callers pass it raw; escaping
// it beforehand would turn its "%" into "%25".
QCoro::Task<Result<DownloadAPIResponse, AuthError>> OAuthClient::fetchDownload(QString slug, QString accessToken) {
    const auto object = co_await getJson(OAuthConfig::downloadURL(slug), std::move(accessToken));
    if (!object)
        co_return object.error();
    co_return DownloadAPIResponse::fromJson(*object);
}
