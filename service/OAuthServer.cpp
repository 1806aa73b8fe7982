/*
 * Signs a user in with the OAuth code flow and PKCE, and hands out access tokens and rotating
 * refresh tokens. authorize() checks the request and stores it behind a sign-in page, decide()
 * turns the user's choice into a code, token() exchanges the code or a refresh token, and
 * accountForRequest() maps an access token back to its account. The maps of pending requests,
 * codes and tokens are used under m_mutex. issueCode() and issueTokens() take that mutex
 * themselves, while revokeFamily() expects it to be held. The code names the family of every token
 * that stems from it, so one reuse can withdraw them all.
 */
#include "OAuthServer.h"

#include "EndpointFaults.h"
#include "HttpSupport.h"
#include "ServiceContext.h"
#include "WebPages.h"

#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>

#include <httplib.h>

using HttpSupport::param;

namespace {
constexpr int kPendingLifetime = 600;      // seconds a sign-in page stays usable
// Anyone can open a page without signing in, so the number kept is bounded.
constexpr qsizetype kMaxPending = 1000;    // sign-in pages open at once; the oldest goes first
constexpr qsizetype kMaxStateLength = 512; // characters of the client's state, echoed back

// "offline_access" is accepted but changes nothing here: issueTokens() gives a refresh token for
// every scope.
const QStringList& allowedScopes() {
    static const QStringList scopes{QStringLiteral("openid"), QStringLiteral("profile"), QStringLiteral("email"),
                                    QStringLiteral("offline_access")};
    return scopes;
}

// Fits the verifier and the challenge alike: 43 characters is the shortest verifier allowed, and
// also the length of a SHA-256 hash in base64url without padding.
bool isPkceText(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9._~-]{43,128}$"));
    return pattern.match(text).hasMatch();
}

// The token endpoint answers in OAuth's own error shape, with "error_description", where
// HttpSupport::sendError() writes "message".
void tokenError(httplib::Response& response, int status, const QString& code, const QString& description) {
    HttpSupport::sendJson(
        response, status,
        QJsonObject{{QStringLiteral("error"), code}, {QStringLiteral("error_description"), description}});
    response.set_header("Pragma", "no-cache");
}
} // namespace

OAuthServer::OAuthServer(ServiceContext& context)
    : m_context(context) {}

QString OAuthServer::clientId() {
    return QStringLiteral("quorvane-macos");
}

// Redirect addresses are compared as whole strings, so another port or path, or an added query, is
// refused.
QString OAuthServer::loopbackRedirectUri() {
    return QStringLiteral("http://127.0.0.1:8745/oauth/macos/callback");
}

QString OAuthServer::appRedirectUri() {
    return QStringLiteral("quorvane://auth/callback");
}

// The handlers keep `this`, so this object has to live as long as the server can call them.
void OAuthServer::registerRoutes(httplib::Server& server) {
    server.Get("/api/auth/oauth2/authorize",
               [this](const httplib::Request& rq, httplib::Response& rs) { authorize(rq, rs); });
    server.Post("/api/auth/oauth2/authorize/decision",
                [this](const httplib::Request& rq, httplib::Response& rs) { decide(rq, rs); });
    server.Post("/api/auth/oauth2/token", [this](const httplib::Request& rq, httplib::Response& rs) { token(rq, rs); });
}

bool OAuthServer::isThisService(const QString& resource) const {
    // The service answers on loopback only, so "localhost" names it as well as 127.0.0.1.
    const QString port = m_context.baseUrl.section(QLatin1Char(':'), -1);
    return resource == m_context.baseUrl || resource == QStringLiteral("http://localhost:") + port;
}

// The checks run in a fixed order: client and redirect address first, answered with a page; then
// the rest, answered by redirecting with an error; and last the sign-in page or, with automatic
// approval, the code.
void OAuthServer::authorize(const httplib::Request& request, httplib::Response& response) {
    // Until the client and its redirect URI are known good, errors stay on this page: never
    // redirect to an address that was not registered.
    bool repeated = false;
    const auto client = param(request, "client_id", &repeated);
    // A repeated parameter is refused because it is unclear which of its values counts.
    if (!client || repeated || *client != clientId()) {
        HttpSupport::sendHtml(response, 400,
                              WebPages::error(QStringLiteral("Unknown app"),
                                              QStringLiteral("This sign-in request comes from an app that Quorvane "
                                                             "doesn’t know.")));
        return;
    }
    const auto redirect = param(request, "redirect_uri", &repeated);
    if (!redirect || repeated || (*redirect != loopbackRedirectUri() && *redirect != appRedirectUri())) {
        HttpSupport::sendHtml(response, 400,
                              WebPages::error(QStringLiteral("Invalid redirect"),
                                              QStringLiteral("This sign-in request asks to return to an address that "
                                                             "isn’t registered for the app.")));
        return;
    }

    const auto state = param(request, "state");
    // Sends the error to the checked redirect address. The state goes along so the client can
    // match the answer to its request, but a missing or over-long one is left out. It may only be
    // called once `redirect` has passed the check above.
    const auto fail = [&](const QString& code, const QString& description) {
        QList<QPair<QString, QString>> items{{QStringLiteral("error"), code},
                                             {QStringLiteral("error_description"), description}};
        if (state && state->size() <= kMaxStateLength)
            items.append({QStringLiteral("state"), *state});
        response.set_redirect(HttpSupport::withQuery(*redirect, items).toStdString(), 302);
    };
    // client_id and redirect_uri are not listed, because their repetition was handled above with a
    // page instead of a redirect.
    for (const char* name :
         {"response_type", "state", "code_challenge", "code_challenge_method", "resource", "scope"}) {
        if (request.get_param_value_count(name) > 1)
            return fail(QStringLiteral("invalid_request"), QStringLiteral("A parameter is repeated."));
    }
    if (param(request, "response_type").value_or(QString()) != u"code")
        return fail(QStringLiteral("unsupported_response_type"), QStringLiteral("Only the code flow is supported."));
    if (!state || state->isEmpty())
        return fail(QStringLiteral("invalid_request"), QStringLiteral("The state parameter is missing."));
    if (state->size() > kMaxStateLength)
        return fail(QStringLiteral("invalid_request"), QStringLiteral("The state parameter is too long."));
    // A missing challenge becomes empty text, which fails isPkceText(). The "plain" method is
    // refused like any other that is not S256.
    const QString challenge = param(request, "code_challenge").value_or(QString());
    if (param(request, "code_challenge_method").value_or(QString()) != u"S256" || !isPkceText(challenge))
        return fail(QStringLiteral("invalid_request"), QStringLiteral("PKCE with method S256 is required."));
    // The resource is required here; token() checks it only when it is sent.
    if (!isThisService(param(request, "resource").value_or(QString())))
        return fail(QStringLiteral("invalid_target"), QStringLiteral("The resource is not this service."));
    const QString scope = param(request, "scope").value_or(QString());
    // Extra spaces vanish, so "openid  email" is stored as "openid email". A missing scope gives
    // no words, passes the loop and is stored as empty.
    const QStringList words = scope.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& word : words) {
        if (!allowedScopes().contains(word))
            return fail(QStringLiteral("invalid_scope"), QStringLiteral("Unknown scope: %1").arg(word));
    }

    // From here on the stored copy counts: decide() takes the redirect address, state, challenge
    // and scope from it and not from the form. The page expires 600 seconds from now by the
    // service's clock.
    const PendingRequest pending{*redirect, *state, challenge, words.join(QLatin1Char(' ')),
                                 m_context.clock.now().addSecs(kPendingLifetime)};
    // With an account set for automatic approval the code is issued at once: no page is shown and
    // nothing is stored in m_pending.
    if (!m_context.options.autoApprove.isEmpty()) {
        const QString code = issueCode(pending, m_context.options.autoApprove);
        response.set_redirect(HttpSupport::withQuery(pending.redirectUri, {{QStringLiteral("code"), code},
                                                                           {QStringLiteral("state"), pending.state}})
                                  .toStdString(),
                              302);
        return;
    }
    const QString requestId = HttpSupport::randomToken();
    {
        std::lock_guard lock(m_mutex);
        const QDateTime now = m_context.clock.now();
        // Expired pages go before the count, so they cannot push out one that is still usable.
        m_pending.removeIf([&now](const auto& item) { return item.value().expiresAt < now; });
        if (m_pending.size() >= kMaxPending) {
            // Every page lives equally long, so the one that expires first is the oldest.
            const auto oldest =
                std::min_element(m_pending.cbegin(), m_pending.cend(),
                                 [](const auto& a, const auto& b) { return a.expiresAt < b.expiresAt; });
            // One removal is enough, since each call adds a single entry under the same lock.
            m_pending.erase(oldest);
        }
        m_pending.insert(requestId, pending);
    }
    HttpSupport::sendHtml(response, 200, WebPages::signIn(m_context.accounts.accounts(), requestId));
}

// Handles the form of the sign-in page. The page is used up by any answer, including a refusal or
// an unknown account; after that the sign-in has to start again from the app.
void OAuthServer::decide(const httplib::Request& request, httplib::Response& response) {
    const QString requestId = param(request, "request_id").value_or(QString());
    std::optional<PendingRequest> pending;
    {
        // The request id is single-use: it also stands in for a CSRF token.
        std::lock_guard lock(m_mutex);
        // The entry is copied before it is removed, because the removal makes `it` invalid. An
        // expired entry is removed as well but not copied, so it gets the same page as an unknown
        // id.
        const auto it = m_pending.constFind(requestId);
        if (it != m_pending.constEnd() && it->expiresAt >= m_context.clock.now())
            pending = *it;
        m_pending.remove(requestId);
    }
    if (!pending) {
        HttpSupport::sendHtml(response, 400,
                              WebPages::error(QStringLiteral("Sign-in expired"),
                                              QStringLiteral("This sign-in page is no longer valid. Start the "
                                                             "sign-in again from the app.")));
        return;
    }
    // The mere presence of "deny" counts, whatever its value, and it wins over an account sent in
    // the same form.
    if (param(request, "deny")) {
        response.set_redirect(
            HttpSupport::withQuery(pending->redirectUri,
                                   {{QStringLiteral("error"), QStringLiteral("access_denied")},
                                    {QStringLiteral("error_description"), QStringLiteral("The user denied access.")},
                                    {QStringLiteral("state"), pending->state}})
                .toStdString(),
            302);
        return;
    }
    const QString account = param(request, "account").value_or(QString());
    // The form can contain any text, so the name is looked up before a code is issued for it.
    if (!m_context.accounts.account(account)) {
        HttpSupport::sendHtml(response, 400,
                              WebPages::error(QStringLiteral("Unknown account"),
                                              QStringLiteral("There is no demo account of that name.")));
        return;
    }
    // Called after the block above has released m_mutex, which issueCode() locks itself.
    const QString code = issueCode(*pending, account);
    response.set_redirect(HttpSupport::withQuery(pending->redirectUri, {{QStringLiteral("code"), code},
                                                                        {QStringLiteral("state"), pending->state}})
                              .toStdString(),
                          302);
}

// The code is the key of its grant and later becomes the family name of the tokens made from it.
// The grant keeps the redirect address and the challenge, which the exchange has to match.
QString OAuthServer::issueCode(const PendingRequest& pending, const QString& account) {
    QString code = HttpSupport::randomToken();
    std::lock_guard lock(m_mutex);
    const QDateTime now = m_context.clock.now();
    // Grants stay for an hour after they expire, used ones included, so that exchangeCode() can
    // still recognise a second use. With a lifetime of 60 seconds, a code issued at 12:00:00
    // expires at 12:01:00 and can be removed after 13:01:00.
    m_grants.removeIf([&now](const auto& item) { return item.value().expiresAt.addSecs(3600) < now; });
    m_grants.insert(code, Grant{account, pending.redirectUri, pending.challenge, pending.scope,
                                m_context.clock.now().addSecs(m_context.options.codeLifetime), false});
    return code;
}

// The switched-on faults come first, before the request is looked at. A request they answer spends
// no code or refresh token, so the client can send the same one again.
void OAuthServer::token(const httplib::Request& request, httplib::Response& response) {
    if (EndpointFaults::apply(m_context.faults, QStringLiteral("token"), {}, response))
        return;
    // Values the fault does not give fall back to status 400 and "temporarily_unavailable".
    if (const auto fault = m_context.faults.find(QStringLiteral("token-error"))) {
        tokenError(response, fault->value(u"status").toInt(400),
                   fault->value(u"error").toString(QStringLiteral("temporarily_unavailable")),
                   fault->value(u"description").toString(QStringLiteral("The token service is unavailable.")));
        return;
    }
    // A successful status with the access token left out, for clients that have to cope with an
    // incomplete answer.
    if (m_context.faults.find(QStringLiteral("token-missing-access-token"))) {
        HttpSupport::sendJson(response, 200,
                              QJsonObject{{QStringLiteral("token_type"), QStringLiteral("Bearer")},
                                          {QStringLiteral("expires_in"), m_context.options.tokenLifetime}});
        return;
    }
    // Only the start is compared, so "application/x-www-form-urlencoded; charset=UTF-8" passes. A
    // missing header gives empty text and is refused.
    if (request.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) != 0)
        return tokenError(response, 400, QStringLiteral("invalid_request"),
                          QStringLiteral("The body must be form-encoded."));
    for (const char* name :
         {"grant_type", "client_id", "code", "redirect_uri", "code_verifier", "refresh_token", "resource"}) {
        if (request.get_param_value_count(name) > 1)
            return tokenError(response, 400, QStringLiteral("invalid_request"),
                              QStringLiteral("A parameter is repeated."));
    }
    // The client has no secret, so its id is only a name. What ties an exchange to the app that
    // began the sign-in is the code verifier.
    if (param(request, "client_id").value_or(QString()) != clientId())
        return tokenError(response, 401, QStringLiteral("invalid_client"), QStringLiteral("Unknown client."));
    const auto resource = param(request, "resource");
    if (resource && !isThisService(*resource))
        return tokenError(response, 400, QStringLiteral("invalid_target"),
                          QStringLiteral("The resource is not this service."));
    const QString grantType = param(request, "grant_type").value_or(QString());
    if (grantType == u"authorization_code")
        return exchangeCode(request, response);
    if (grantType == u"refresh_token")
        return refresh(request, response);
    tokenError(response, 400, QStringLiteral("unsupported_grant_type"),
               QStringLiteral("Only authorization_code and refresh_token are supported."));
}

// Looks the code up and marks it used under one lock, then checks the redirect address and the
// verifier on a copy. Of two requests that arrive together with the same code, only the first can
// get past the lock as unused.
void OAuthServer::exchangeCode(const httplib::Request& request, httplib::Response& response) {
    const QString code = param(request, "code").value_or(QString());
    const QString verifier = param(request, "code_verifier").value_or(QString());
    const QString redirect = param(request, "redirect_uri").value_or(QString());
    Grant grant;
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_grants.find(code);
        if (code.isEmpty() || it == m_grants.end())
            return tokenError(response, 400, QStringLiteral("invalid_grant"), QStringLiteral("Unknown code."));
        // Tested before the expiry, so that a second use still withdraws the tokens when the code
        // has expired meanwhile.
        if (it->used) {
            // A code used twice may have been stolen: withdraw what it gave.
            m_grants.erase(it);
            // The mutex is held here, as revokeFamily() needs. The code is the family name, so
            // access tokens and refresh tokens made from it go together, including those from
            // later refreshes.
            revokeFamily(code);
            return tokenError(response, 400, QStringLiteral("invalid_grant"),
                              QStringLiteral("The code was already used."));
        }
        // An expired code that was never used has no tokens to withdraw, so removing the grant is
        // enough.
        if (it->expiresAt < m_context.clock.now()) {
            m_grants.erase(it);
            return tokenError(response, 400, QStringLiteral("invalid_grant"), QStringLiteral("The code has expired."));
        }
        // Any attempt spends the code, so a wrong verifier cannot be retried.
        it->used = true;
        grant = *it;
    }
    // The address must be the one the code was sent to; the app's other registered address is
    // refused too.
    if (redirect != grant.redirectUri)
        return tokenError(response, 400, QStringLiteral("invalid_grant"),
                          QStringLiteral("The redirect URI does not match the authorisation request."));
    // authorize() stored only the hash, so the client proves itself by showing the text that
    // hashes to it. A missing verifier is empty and fails the pattern.
    if (!isPkceText(verifier) || HttpSupport::s256(verifier) != grant.challenge)
        return tokenError(response, 400, QStringLiteral("invalid_grant"),
                          QStringLiteral("The code verifier does not match the challenge."));
    // Passing the code as the family starts a new family with it.
    issueTokens(response, grant.account, code, grant.scope);
}

// Each refresh token works once. When A was exchanged for B and A comes again, the whole family
// goes, B and its access tokens included, because it is unclear who holds which token.
void OAuthServer::refresh(const httplib::Request& request, httplib::Response& response) {
    const QString presented = param(request, "refresh_token").value_or(QString());
    RefreshToken record;
    {
        std::lock_guard lock(m_mutex);
        if (const auto spent = m_spentRefreshTokens.constFind(presented); spent != m_spentRefreshTokens.cend()) {
            // A rotated token presented again may have been stolen: withdraw its whole family.
            QString family = *spent; // a copy: revoking removes the entry
            // This also removes the family's spent entries, so the same token presented a third
            // time is reported as not valid instead of already used.
            revokeFamily(family);
            return tokenError(response, 400, QStringLiteral("invalid_grant"),
                              QStringLiteral("The refresh token was already used."));
        }
        const auto it = m_refreshTokens.find(presented);
        if (presented.isEmpty() || it == m_refreshTokens.end())
            return tokenError(response, 400, QStringLiteral("invalid_grant"),
                              QStringLiteral("The refresh token is not valid."));
        // Rotation: the presented token is spent now.
        record = *it;
        // Removing the token and noting it as spent happen under the same lock as the lookup. A
        // second request with the same token therefore finds it spent and cannot get a second
        // pair.
        m_refreshTokens.erase(it);
        m_spentRefreshTokens.insert(presented, record.family);
    }
    // The token is already spent at this point, so an account that no longer exists ends the chain
    // here.
    if (!m_context.accounts.account(record.account))
        return tokenError(response, 400, QStringLiteral("invalid_grant"), QStringLiteral("Unknown account."));
    // The new pair keeps the family and scope of the old token, so a later withdrawal reaches the
    // whole chain.
    issueTokens(response, record.account, record.family, record.scope);
}

// Stores a new access token and a new refresh token and sends both. It locks m_mutex, so callers
// must have released it, as both do by closing their block first.
void OAuthServer::issueTokens(httplib::Response& response, const QString& account, const QString& family,
                              const QString& scope) {
    const QString access = HttpSupport::randomToken();
    const QString refreshToken = HttpSupport::randomToken();
    const int lifetime = m_context.options.tokenLifetime;
    {
        std::lock_guard lock(m_mutex);
        const QDateTime now = m_context.clock.now();
        // Expired access tokens are cleared whenever new ones are issued. Refresh tokens carry no
        // expiry time: they stay until they are exchanged or their family is withdrawn.
        m_accessTokens.removeIf([&now](const auto& item) { return item.value().expiresAt < now; });
        m_accessTokens.insert(access, AccessToken{account, family, now.addSecs(lifetime)});
        m_refreshTokens.insert(refreshToken, RefreshToken{account, family, scope});
    }
    QJsonObject body{{QStringLiteral("access_token"), access},
                     {QStringLiteral("token_type"), QStringLiteral("Bearer")},
                     {QStringLiteral("expires_in"), lifetime},
                     {QStringLiteral("refresh_token"), refreshToken}};
    // Without a scope in the sign-in request the answer has no "scope" member, instead of an empty
    // one.
    if (!scope.isEmpty())
        body.insert(QStringLiteral("scope"), scope);
    HttpSupport::sendJson(response, 200, body);
    response.set_header("Pragma", "no-cache");
}

// Call it with m_mutex held; it does not lock. `family` must not refer to text inside one of these
// maps, since the entry that owns it may be removed while it is still being compared.
void OAuthServer::revokeFamily(const QString& family) {
    m_accessTokens.removeIf([&family](const auto& item) { return item.value().family == family; });
    m_refreshTokens.removeIf([&family](const auto& item) { return item.value().family == family; });
    m_spentRefreshTokens.removeIf([&family](const auto& item) { return item.value() == family; });
}

// A missing header, an unknown token and an expired one all give the same empty result, so the
// caller cannot tell them apart.
std::optional<QString> OAuthServer::accountForRequest(const httplib::Request& request) const {
    const QString header = QString::fromStdString(request.get_header_value("Authorization"));
    if (!header.startsWith(QStringLiteral("Bearer "), Qt::CaseInsensitive))
        return std::nullopt;
    // Seven is the length of "Bearer " with its space. The scheme may be in any letter case, but
    // the token itself has to match exactly.
    const QString presented = header.mid(7).trimmed();
    std::lock_guard lock(m_mutex);
    const auto it = m_accessTokens.constFind(presented);
    // The expiry is tested here because an expired token stays in the map until the next
    // issueTokens() clears it. At the exact moment of expiry it is still accepted.
    if (presented.isEmpty() || it == m_accessTokens.constEnd() || it->expiresAt < m_context.clock.now())
        return std::nullopt;
    return it->account;
}
