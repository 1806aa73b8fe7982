#include "AuthSession.h"

#include "KeychainTokenStore.h"
#include "OAuthLoopbackServer.h"

#include <QDateTime>
#include <QPointer>

AuthSession::AuthSession(SecretStore& store, UrlOpener& browser, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_client(browser) {}

AuthSession::~AuthSession() {
    // Suspended work holds the listener; it ends with the event loop.
    if (m_loopback)
        m_loopback->cancel();
}

QCoro::Task<> AuthSession::bootstrap() {
    QPointer<AuthSession> self(this);
    const Generation changes = m_accountChanges;
    const auto overtaken = [&] { return !self || m_accountChanges != changes; };

    setErrorMessage(std::nullopt);
    const auto loaded = co_await KeychainTokenStore::load(m_store);
    if (overtaken())
        co_return;
    if (!loaded) {
        co_await KeychainTokenStore::clear(m_store);
        if (overtaken())
            co_return;
        m_tokens.reset();
        setPhase(Phase::of(PhaseKind::signedOut));
        setErrorMessage(userFacingMessage(loaded.error()));
        co_return;
    }
    if (!loaded.value()) {
        setPhase(Phase::of(PhaseKind::signedOut));
        co_return;
    }
    m_tokens = *loaded.value();

    const auto token = co_await validAccessToken();
    if (overtaken())
        co_return;
    std::optional<AuthError> failure;
    if (token) {
        auto profile = co_await m_client.fetchMe(token.value());
        if (overtaken())
            co_return;
        if (profile) {
            setPhase(Phase::signedIn(std::move(profile).value()));
            co_await refreshEntitlementsHint();
            co_return;
        }
        failure = profile.error();
    } else {
        failure = token.error();
    }
    // Whatever the cause, the stored sign-in is no longer trusted.
    co_await KeychainTokenStore::clear(m_store);
    if (overtaken())
        co_return;
    m_tokens.reset();
    setPhase(Phase::of(PhaseKind::signedOut));
    setErrorMessage(userFacingMessage(*failure));
}

void AuthSession::signIn() {
    cancelSignIn();
    ++m_accountChanges;
    setErrorMessage(std::nullopt);
    setAuthorizeURLHint(std::nullopt);
    setPhase(Phase::of(PhaseKind::authenticating));

    // Dropped from the event loop: a wait may still be inside the server's own signal.
    const Server server(new OAuthLoopbackServer, [](OAuthLoopbackServer* object) { object->deleteLater(); });
    m_loopback = server;
    m_signInAttempt = ++m_lastAttempt;
    runSignIn(m_signInAttempt, server);
}

QCoro::Task<> AuthSession::runSignIn(Generation attempt, Server server) {
    QPointer<AuthSession> self(this);
    const auto stale = [&] { return !self || !isCurrentAttempt(attempt); };

    const auto started = co_await server->startListening();
    if (stale())
        co_return;
    if (!started) {
        failAttempt(attempt, started.error());
        co_return;
    }
    const auto authorizeURL = m_client.beginBrowserSignIn();
    if (!authorizeURL) {
        failAttempt(attempt, authorizeURL.error());
        co_return;
    }
    setAuthorizeURLHint(authorizeURL.value().toString(QUrl::FullyEncoded));

    const auto callback = co_await server->waitForCallback(m_signInTimeout);
    if (stale())
        co_return;
    if (!callback) {
        failAttempt(attempt, callback.error());
        co_return;
    }
    auto tokens = co_await m_client.finishSignIn(callback.value());
    if (stale())
        co_return;
    if (!tokens) {
        failAttempt(attempt, tokens.error());
        co_return;
    }
    const auto completed = co_await completeSignIn(std::move(tokens).value(), attempt);
    if (stale())
        co_return;
    if (!completed) {
        failAttempt(attempt, completed.error());
        co_return;
    }
    endAttempt(attempt);
}

QCoro::Task<Result<Done, AuthError>> AuthSession::completeSignIn(StoredTokens tokens, Generation attempt) {
    QPointer<AuthSession> self(this);
    const auto stale = [&] { return !self || !isCurrentAttempt(attempt); };
    const AuthError cancelled(OAuthClientError::of(OAuthClientError::Code::cancelled));

    m_tokens = tokens;
    const auto saved = co_await KeychainTokenStore::save(m_store, tokens);
    if (stale())
        co_return cancelled;
    if (!saved)
        setErrorMessage(signedInForNowMessage()); // the tokens stay for this run only
    auto profile = co_await m_client.fetchMe(tokens.accessToken);
    if (stale())
        co_return cancelled;
    if (!profile)
        co_return profile.error();
    setAuthorizeURLHint(std::nullopt);
    setPhase(Phase::signedIn(std::move(profile).value()));
    co_await refreshEntitlementsHint();
    co_return Done{};
}

void AuthSession::failAttempt(Generation attempt, const AuthError& error) {
    if (!error.is(LoopbackServerError::cancelled) && !error.is(OAuthClientError::Code::cancelled) &&
        m_phase.is(PhaseKind::authenticating)) {
        setPhase(Phase::of(PhaseKind::signedOut));
        setErrorMessage(userFacingMessage(error));
        setAuthorizeURLHint(std::nullopt);
    }
    endAttempt(attempt);
}

void AuthSession::endAttempt(Generation attempt) {
    // Only this attempt's own handles; a newer attempt keeps its own.
    if (attempt != m_signInAttempt)
        return;
    m_signInAttempt = 0;
    m_loopback.reset();
    Q_EMIT signInAttemptEnded();
}

QCoro::Task<> AuthSession::handleIncomingURL(QUrl url) {
    if (url.scheme().toLower() != u"quorvane")
        co_return;
    const bool isRedirect = url.host() == u"auth" || url.path().contains(u"callback") ||
                            url.toString(QUrl::FullyEncoded).contains(u"auth/callback");
    if (!isRedirect || m_phase.is(PhaseKind::signedIn))
        co_return;

    QPointer<AuthSession> self(this);
    ++m_accountChanges;
    setErrorMessage(std::nullopt);
    setPhase(Phase::of(PhaseKind::authenticating));

    std::optional<AuthError> failure;
    auto tokens = co_await m_client.finishSignIn(url);
    if (!self)
        co_return;
    if (tokens) {
        const auto completed = co_await completeSignIn(std::move(tokens).value(), 0);
        if (!self || completed)
            co_return;
        failure = completed.error();
    } else {
        failure = tokens.error();
    }
    if (failure->is(OAuthClientError::Code::noPendingSignIn)) {
        if (!m_phase.is(PhaseKind::signedIn))
            setPhase(Phase::of(PhaseKind::signedOut));
        setAuthorizeURLHint(std::nullopt);
        co_return;
    }
    setPhase(Phase::of(PhaseKind::signedOut));
    setAuthorizeURLHint(std::nullopt);
    setErrorMessage(userFacingMessage(*failure));
}

void AuthSession::cancelSignIn() {
    const bool wasSigningIn = isSigningIn();
    m_signInAttempt = 0;
    if (m_loopback) {
        m_loopback->cancel();
        m_loopback.reset();
    }
    m_client.clearPendingPKCE();
    setAuthorizeURLHint(std::nullopt);
    if (m_phase.is(PhaseKind::authenticating)) {
        setPhase(Phase::of(PhaseKind::signedOut));
        setErrorMessage(signInCancelledMessage());
    }
    if (wasSigningIn)
        Q_EMIT signInAttemptEnded();
}

QCoro::Task<> AuthSession::signOut() {
    QPointer<AuthSession> self(this);
    cancelSignIn();
    ++m_accountChanges;
    setErrorMessage(std::nullopt);
    co_await KeychainTokenStore::clear(m_store); // a failure changes nothing here
    if (!self)
        co_return;
    m_tokens.reset();
    setEntitlementsSummary(std::nullopt);
    setEntitlementsCatalog({});
    setPhase(Phase::of(PhaseKind::signedOut));
}

QCoro::Task<Result<QString, AuthError>> AuthSession::validAccessToken() {
    const AuthError missing(OAuthClientError::of(OAuthClientError::Code::missingAccessToken));
    if (!m_tokens)
        co_return missing;
    const StoredTokens current = *m_tokens;
    const QDateTime soonest = QDateTime::currentDateTimeUtc().addSecs(refreshMargin.count());
    if (!current.expiresAt || *current.expiresAt >= soonest)
        co_return current.accessToken;
    if (!current.refreshToken)
        co_return missing;

    QPointer<AuthSession> self(this);
    const auto refreshed = co_await m_client.refresh(*current.refreshToken);
    if (!self)
        co_return missing;
    if (!refreshed)
        co_return refreshed.error();
    StoredTokens next = refreshed.value();
    if (!next.refreshToken)
        next.refreshToken = current.refreshToken;
    const auto saved = co_await KeychainTokenStore::save(m_store, next);
    if (!self)
        co_return missing;
    // The refresh may have used up the old refresh token: the new record is kept for this run even
    // when the store refuses it.
    Q_UNUSED(saved);
    if (m_tokens == current)
        m_tokens = next;
    co_return next.accessToken;
}

QCoro::Task<> AuthSession::refreshEntitlementsHint() {
    QPointer<AuthSession> self(this);
    const Generation changes = m_accountChanges;
    const auto overtaken = [&] { return !self || m_accountChanges != changes; };

    const auto token = co_await validAccessToken();
    if (overtaken())
        co_return;
    std::optional<EntitlementsResponse> entitlements;
    if (token) {
        auto response = co_await m_client.fetchEntitlements(token.value());
        if (overtaken())
            co_return;
        if (response)
            entitlements = std::move(response).value();
    }
    if (!entitlements) {
        setEntitlementsSummary(std::nullopt);
        setEntitlementsCatalog({});
        co_return;
    }
    setEntitlementsCatalog(entitlements->catalog.value_or(QList<EntitlementCatalogItem>()));
    setEntitlementsSummary(entitlementsSummaryText(*entitlements));
}

std::optional<EntitlementCatalogItem> AuthSession::catalogItem(const QString& slug) const {
    for (const EntitlementCatalogItem& item : m_entitlementsCatalog) {
        if (item.slug == slug)
            return item;
    }
    return std::nullopt;
}

void AuthSession::setPhase(Phase phase) {
    if (m_phase == phase)
        return;
    m_phase = std::move(phase);
    Q_EMIT phaseChanged();
}

void AuthSession::setErrorMessage(std::optional<QString> message) {
    if (m_errorMessage == message)
        return;
    m_errorMessage = std::move(message);
    Q_EMIT errorMessageChanged();
}

void AuthSession::setEntitlementsSummary(std::optional<QString> summary) {
    if (m_entitlementsSummary == summary)
        return;
    m_entitlementsSummary = std::move(summary);
    Q_EMIT entitlementsSummaryChanged();
}

void AuthSession::setEntitlementsCatalog(QList<EntitlementCatalogItem> catalog) {
    if (m_entitlementsCatalog == catalog)
        return;
    m_entitlementsCatalog = std::move(catalog);
    Q_EMIT entitlementsCatalogChanged();
}

void AuthSession::setAuthorizeURLHint(std::optional<QString> hint) {
    if (m_authorizeURLHint == hint)
        return;
    m_authorizeURLHint = std::move(hint);
    Q_EMIT authorizeURLHintChanged();
}

QString AuthSession::userName() const {
    return m_phase.profile ? m_phase.profile->name : QString();
}

QString AuthSession::userEmail() const {
    return m_phase.profile ? m_phase.profile->email : QString();
}
