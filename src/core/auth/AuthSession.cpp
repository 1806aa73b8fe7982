#include "AuthSession.h"

#include "AccountSnapshot.h"
#include "OAuthLoopbackServer.h"

#include <QDateTime>

namespace {
// The profile read was refused: the access token is not the service's any more.
bool isRefusedProfile(const AuthError& error) {
    const auto* client = error.as<OAuthClientError>();
    return client && ((client->code == OAuthClientError::Code::httpStatus && client->status == 401) ||
                      client->code == OAuthClientError::Code::missingAccessToken);
}

// The entitlements read failed only for now: what was last read stays.
bool isPassing(const AuthError& error) {
    if (error.as<PlatformError>())
        return true;
    const auto* client = error.as<OAuthClientError>();
    return client && client->code == OAuthClientError::Code::httpStatus &&
           ServiceReachability::isServerTrouble(client->status);
}
} // namespace

AuthSession::AuthSession(SecretStore& store, UrlOpener& browser, QNetworkAccessManager& network, Clock& clock,
                         std::chrono::milliseconds requestTimeout, QObject* parent)
    : QObject(parent)
    , m_clock(clock)
    , m_reachability(clock)
    , m_client(browser, network, clock, requestTimeout)
    , m_keeper(store, m_client, clock) {
    m_client.setReachability(&m_reachability);
    connect(&m_keeper, &TokenKeeper::refused, this, &AuthSession::showRefused);
    connect(&m_keeper, &TokenKeeper::signedOutElsewhere, this, &AuthSession::showSignedOutElsewhere);
    // A kept sign-in that the service has not confirmed is tried again whenever a retry is due.
    connect(&m_reachability, &ServiceReachability::retryRequested, this, [this] {
        if (m_offline)
            refreshAccount();
    });
}

AuthSession::~AuthSession() {
    // Suspended work holds the listener; it ends with the event loop.
    if (m_loopback)
        m_loopback->cancel();
}

QCoro::Task<> AuthSession::bootstrap() {
    const OvertakenGuard guard = accountWork();

    setErrorMessage(std::nullopt);
    // The member as last read shows at once, before the keyring has answered; the stored sign-in
    // and then the service confirm it, or it goes.
    showLastRead();
    const auto restored = co_await m_keeper.restore();
    if (guard.overtaken())
        co_return;
    if (!restored) {
        // Start-up goes on at once, signed out.
        forgetShownAccount();
        setPhase(Phase::of(PhaseKind::signedOut));
        setErrorMessage(userFacingMessage(restored.error()));
        co_return;
    }
    if (!restored.value()) {
        // Whatever was last read belonged to a sign-in that is gone.
        AccountSnapshot::clear();
        forgetShownAccount();
        setPhase(Phase::of(PhaseKind::signedOut));
        co_return;
    }
    co_await confirmSignIn();
}

QCoro::Task<> AuthSession::refreshAccount() {
    if (!m_keeper.holds() || m_reconnecting)
        co_return;
    const OvertakenGuard guard(*this);
    m_reconnecting = true;
    co_await confirmSignIn();
    if (!guard.ownerGone())
        m_reconnecting = false;
}

QCoro::Task<> AuthSession::confirmSignIn() {
    const OvertakenGuard guard = accountWork();

    // A refused refresh ends the sign-in on its own, and counts as an account change.
    const auto token = co_await validAccessToken();
    if (guard.overtaken())
        co_return;
    std::optional<AuthError> failure;
    if (token) {
        auto profile = co_await m_client.fetchMe(token.value());
        if (guard.overtaken())
            co_return;
        if (profile) {
            AccountSnapshot::saveProfile(profile.value());
            setOffline(false);
            setPhase(Phase::signedIn(std::move(profile).value()));
            co_await refreshEntitlementsHint();
            co_return;
        }
        failure = profile.error();
    } else {
        failure = token.error();
    }
    if (!isRefusedProfile(*failure)) {
        // No answer, or not now: the sign-in stays, shown as it was last read, and is tried again.
        setOffline(true);
        showLastRead();
        co_return;
    }
    co_await m_keeper.endRefused(*failure);
}

void AuthSession::showLastRead() {
    if (m_phase.is(PhaseKind::signedIn))
        return;
    const std::optional<AccountSnapshot> snapshot = AccountSnapshot::load();
    // Without anything read before, who is signed in is not known until the service answers.
    if (!snapshot)
        return;
    if (snapshot->entitlements) {
        setEntitlementsCatalog(snapshot->entitlements->catalog.value_or(QList<EntitlementCatalogItem>()));
        setEntitlementsSummary(entitlementsSummaryText(*snapshot->entitlements));
    }
    setPhase(Phase::signedIn(snapshot->profile));
}

void AuthSession::forgetShownAccount() {
    setEntitlementsSummary(std::nullopt);
    setEntitlementsCatalog({});
}

void AuthSession::setOffline(bool offline) {
    if (m_offline == offline)
        return;
    m_offline = offline;
    Q_EMIT offlineChanged();
}

void AuthSession::signIn() {
    // A running attempt ends silently: the phase stays authenticating throughout.
    const bool replaced = stopAttempt();
    m_keeper.accountChanged();
    setErrorMessage(std::nullopt);
    setAuthorizeURLHint(std::nullopt);
    setPhase(Phase::of(PhaseKind::authenticating));

    // Dropped from the event loop: a wait may still be inside the server's own signal.
    const Server server(new OAuthLoopbackServer(m_clock), [](OAuthLoopbackServer* object) { object->deleteLater(); });
    m_loopback = server;
    m_signInAttempt = ++m_lastAttempt;
    if (replaced)
        Q_EMIT signInAttemptEnded();
    runSignIn(m_signInAttempt, server);
}

QCoro::Task<> AuthSession::runSignIn(Generation attempt, Server server) {
    // Cancelled or replaced once another attempt is current.
    const OvertakenGuard guard(*this, m_signInAttempt);

    const auto started = co_await server->startListening();
    if (guard.overtaken())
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

    const auto callback = co_await server->waitForCallback(signInTimeout);
    if (guard.overtaken())
        co_return;
    if (!callback) {
        failAttempt(attempt, callback.error());
        co_return;
    }
    auto tokens = co_await m_client.finishSignIn(callback.value());
    if (guard.overtaken())
        co_return;
    if (!tokens) {
        failAttempt(attempt, tokens.error());
        co_return;
    }
    const auto completed = co_await completeSignIn(std::move(tokens).value(), guard);
    if (guard.overtaken())
        co_return;
    if (!completed) {
        failAttempt(attempt, completed.error());
        co_return;
    }
    endAttempt(attempt);
}

QCoro::Task<Result<Done, AuthError>> AuthSession::completeSignIn(StoredTokens tokens, OvertakenGuard attempt) {
    const AuthError cancelled(OAuthClientError::of(OAuthClientError::Code::cancelled));

    const QString accessToken = tokens.accessToken;
    const bool saved = co_await m_keeper.keep(std::move(tokens));
    if (attempt.overtaken())
        co_return cancelled;
    if (!saved)
        setErrorMessage(signedInForNowMessage()); // the tokens stay for this run only
    auto profile = co_await m_client.fetchMe(accessToken);
    if (attempt.overtaken())
        co_return cancelled;
    if (!profile)
        co_return profile.error();
    AccountSnapshot::saveProfile(profile.value());
    setOffline(false);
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
    if (!m_client.pendingPKCE()) {
        // Not the redirect of an attempt of this process (a link opened at launch, or one that
        // came too late): it ends an attempt that has not opened the browser yet, and nothing
        // else. A start-up restore under way goes on.
        if (m_phase.is(PhaseKind::authenticating))
            setPhase(Phase::of(PhaseKind::signedOut));
        setAuthorizeURLHint(std::nullopt);
        co_return;
    }

    // Not an attempt of the session's own: only the session's end overtakes it.
    const OvertakenGuard guard(*this);
    m_keeper.accountChanged();
    setErrorMessage(std::nullopt);
    setPhase(Phase::of(PhaseKind::authenticating));

    std::optional<AuthError> failure;
    auto tokens = co_await m_client.finishSignIn(url);
    if (guard.ownerGone())
        co_return;
    if (tokens) {
        const auto completed = co_await completeSignIn(std::move(tokens).value(), guard);
        if (guard.ownerGone() || completed)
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

bool AuthSession::stopAttempt() {
    const bool wasSigningIn = isSigningIn();
    m_signInAttempt = 0;
    if (m_loopback) {
        m_loopback->cancel();
        m_loopback.reset();
    }
    m_client.clearPendingPKCE();
    setAuthorizeURLHint(std::nullopt);
    return wasSigningIn;
}

void AuthSession::cancelSignIn() {
    const bool wasSigningIn = stopAttempt();
    if (m_phase.is(PhaseKind::authenticating)) {
        setPhase(Phase::of(PhaseKind::signedOut));
        setErrorMessage(signInCancelledMessage());
    }
    if (wasSigningIn)
        Q_EMIT signInAttemptEnded();
}

QCoro::Task<> AuthSession::signOut() {
    cancelSignIn();
    m_keeper.accountChanged();
    const OvertakenGuard guard = accountWork();
    setErrorMessage(std::nullopt);
    // Forgotten first: whatever the store does, this run is signed out.
    m_keeper.forget();
    setOffline(false);
    AccountSnapshot::clear();
    setEntitlementsSummary(std::nullopt);
    setEntitlementsCatalog({});
    setPhase(Phase::of(PhaseKind::signedOut));
    const bool cleared = co_await m_keeper.signOut();
    if (guard.overtaken() || cleared)
        co_return;
    setErrorMessage(storedSignInNotRemovedMessage());
}

QCoro::Task<Result<QString, AuthError>> AuthSession::validAccessToken() {
    return m_keeper.validAccessToken();
}

void AuthSession::showSignedOutElsewhere() {
    setOffline(false);
    setEntitlementsSummary(std::nullopt);
    setEntitlementsCatalog({});
    setPhase(Phase::of(PhaseKind::signedOut));
}

void AuthSession::showRefused(const AuthError& error) {
    setOffline(false);
    AccountSnapshot::clear();
    setEntitlementsSummary(std::nullopt);
    setEntitlementsCatalog({});
    setPhase(Phase::of(PhaseKind::signedOut));
    setErrorMessage(userFacingMessage(error));
}

QCoro::Task<> AuthSession::refreshEntitlementsHint() {
    const OvertakenGuard guard = accountWork();

    const auto token = co_await validAccessToken();
    if (guard.overtaken())
        co_return;
    std::optional<AuthError> failure;
    if (token) {
        auto response = co_await m_client.fetchEntitlements(token.value());
        if (guard.overtaken())
            co_return;
        if (response) {
            const EntitlementsResponse& entitlements = response.value();
            m_accountReadAt = m_clock.now();
            AccountSnapshot::saveEntitlements(entitlements);
            setEntitlementsCatalog(entitlements.catalog.value_or(QList<EntitlementCatalogItem>()));
            setEntitlementsSummary(entitlementsSummaryText(entitlements));
            co_return;
        }
        failure = response.error();
    } else {
        failure = token.error();
    }
    // The service away for now: what was last read stays on screen.
    if (isPassing(*failure))
        co_return;
    setEntitlementsSummary(std::nullopt);
    setEntitlementsCatalog({});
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
