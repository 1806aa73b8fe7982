#include "AuthSession.h"

#include "AccountSnapshot.h"
#include "KeychainTokenStore.h"
#include "OAuthLoopbackServer.h"
#include "SignOutMark.h"
#include "platform/UserFileLock.h"

#include <QCoro/QCoroSignal>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

// One refresh under way and the result every waiting caller gets.
class SharedRefresh : public QObject {
    Q_OBJECT

public:
    std::optional<Result<QString, AuthError>> result;

    void finish(Result<QString, AuthError> value) {
        result = std::move(value);
        Q_EMIT finished();
    }

Q_SIGNALS:
    void finished();
};

namespace {
const AuthError& signedOutError() {
    static const AuthError error(OAuthClientError::of(OAuthClientError::Code::missingAccessToken));
    return error;
}

bool isFresh(const StoredTokens& tokens, const QDateTime& now) {
    return !tokens.expiresAt || *tokens.expiresAt >= now.addSecs(AuthSession::refreshMargin.count());
}

// The token endpoint refused the refresh token itself (an OAuth error such as invalid_grant): it
// will never work again. A server error, "come back later" or no answer at all says nothing about
// the sign-in.
bool isRefusal(const AuthError& error) {
    const auto* client = error.as<OAuthClientError>();
    if (!client)
        return false;
    switch (client->code) {
    case OAuthClientError::Code::tokenExchangeFailed:
    case OAuthClientError::Code::missingAccessToken:
        return true;
    case OAuthClientError::Code::httpStatus: {
        if (client->status != 400 && client->status != 401)
            return false;
        const QJsonObject body = QJsonDocument::fromJson(client->body.toUtf8()).object();
        return body.value(QStringLiteral("error")).isString();
    }
    default:
        return false;
    }
}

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
    , m_store(store)
    , m_clock(clock)
    , m_reachability(clock)
    , m_client(browser, network, clock, requestTimeout) {
    m_client.setReachability(&m_reachability);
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
    QPointer<AuthSession> self(this);
    const Generation changes = m_accountChanges;
    const auto overtaken = [&] { return !self || m_accountChanges != changes; };

    setErrorMessage(std::nullopt);
    m_signOutMark = SignOutMark::current();
    // The member as last read shows at once, before the keyring has answered; the stored sign-in
    // and then the service confirm it, or it goes.
    showLastRead();
    const auto loaded = co_await KeychainTokenStore::load(m_store);
    if (overtaken())
        co_return;
    if (!loaded) {
        // Start-up goes on at once. A store that failed or did not answer is not asked again; an
        // item it gave that is no token record is removed without waiting for it.
        const KeychainError* keychain = loaded.error().as<KeychainError>();
        if (!keychain || keychain->status == KeychainError::unreadableItem)
            KeychainTokenStore::clear(m_store);
        m_tokens.reset();
        forgetShownAccount();
        setPhase(Phase::of(PhaseKind::signedOut));
        setErrorMessage(userFacingMessage(loaded.error()));
        co_return;
    }
    if (!loaded.value()) {
        // Whatever was last read belonged to a sign-in that is gone.
        AccountSnapshot::clear();
        forgetShownAccount();
        setPhase(Phase::of(PhaseKind::signedOut));
        co_return;
    }
    m_tokens = *loaded.value();
    co_await confirmSignIn(changes);
}

QCoro::Task<> AuthSession::refreshAccount() {
    if (!m_tokens || m_reconnecting)
        co_return;
    QPointer<AuthSession> self(this);
    m_reconnecting = true;
    co_await confirmSignIn(m_accountChanges);
    if (self)
        m_reconnecting = false;
}

QCoro::Task<> AuthSession::confirmSignIn(Generation changes) {
    QPointer<AuthSession> self(this);
    const auto overtaken = [&] { return !self || m_accountChanges != changes; };

    // A refused refresh ends the sign-in on its own, and counts as an account change.
    const auto token = co_await validAccessToken();
    if (overtaken())
        co_return;
    std::optional<AuthError> failure;
    if (token) {
        auto profile = co_await m_client.fetchMe(token.value());
        if (overtaken())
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
    co_await endRefusedSignIn(*failure);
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
    accountChanged();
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

    const auto callback = co_await server->waitForCallback(signInTimeout);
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
    m_signOutMark = SignOutMark::current();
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

    QPointer<AuthSession> self(this);
    accountChanged();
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

void AuthSession::accountChanged() {
    ++m_accountChanges;
    // Callers from now on do not join a refresh of the previous tokens.
    m_refresh.reset();
}

QCoro::Task<> AuthSession::signOut() {
    QPointer<AuthSession> self(this);
    cancelSignIn();
    accountChanged();
    const Generation changes = m_accountChanges;
    setErrorMessage(std::nullopt);
    // Forgotten first: whatever the store does, this run is signed out.
    m_tokens.reset();
    setOffline(false);
    AccountSnapshot::clear();
    setEntitlementsSummary(std::nullopt);
    setEntitlementsCatalog({});
    setPhase(Phase::of(PhaseKind::signedOut));
    // Before the record goes: a refresh in another process that stores after this still sees it.
    SignOutMark::advance();
    m_signOutMark = SignOutMark::current();
    const auto cleared = co_await KeychainTokenStore::clear(m_store);
    if (!self || cleared || m_accountChanges != changes)
        co_return;
    setErrorMessage(storedSignInNotRemovedMessage());
}

QCoro::Task<Result<QString, AuthError>> AuthSession::validAccessToken() {
    if (!m_tokens)
        co_return signedOutError();
    const StoredTokens current = *m_tokens;
    if (isFresh(current, m_clock.now()))
        co_return current.accessToken;
    if (!current.refreshToken)
        co_return signedOutError();

    std::shared_ptr<SharedRefresh> refresh = m_refresh;
    if (!refresh) {
        refresh.reset(new SharedRefresh, [](SharedRefresh* object) { object->deleteLater(); });
        m_refresh = refresh;
        runRefresh(refresh, current);
    }
    if (!refresh->result)
        co_await qCoro(refresh.get(), &SharedRefresh::finished);
    // A copy of its own for each caller: the shared result must stay intact for the others.
    Result<QString, AuthError> result = *refresh->result;
    co_return result;
}

QCoro::Task<> AuthSession::runRefresh(std::shared_ptr<SharedRefresh> refresh, StoredTokens current) {
    QPointer<AuthSession> self(this);
    auto result = co_await refreshUnderLock(std::move(current), m_accountChanges);
    if (self && m_refresh == refresh)
        m_refresh.reset();
    refresh->finish(std::move(result));
}

QCoro::Task<Result<QString, AuthError>> AuthSession::refreshUnderLock(StoredTokens current, Generation changes) {
    QPointer<AuthSession> self(this);
    // A sign-out or another sign-in meanwhile wins: what this refresh brings is dropped.
    const auto overtaken = [&] { return !self || m_accountChanges != changes; };

    // Other processes of the user hold the same stored sign-in: one refresh at a time, and the
    // one that waited uses what the other stored rather than spending a used refresh token. A
    // holder that does not let go in time is not waited for.
    UserFileLock lock = co_await UserFileLock::acquire(QStringLiteral("quorvane-token-refresh.lock"), refreshLockWait);
    if (overtaken())
        co_return signedOutError();
    const auto stored = co_await KeychainTokenStore::load(m_store);
    if (overtaken())
        co_return signedOutError();
    if (signedOutElsewhere()) {
        endSignInSignedOutElsewhere();
        co_return signedOutError();
    }
    StoredTokens base = current;
    if (stored && stored.value() && stored.value()->refreshToken && *stored.value() != current)
        base = *stored.value();
    if (isFresh(base, m_clock.now())) {
        m_tokens = base;
        co_return base.accessToken;
    }

    const auto refreshed = co_await m_client.refresh(*base.refreshToken);
    if (overtaken())
        co_return signedOutError();
    if (signedOutElsewhere()) {
        endSignInSignedOutElsewhere();
        co_return signedOutError();
    }
    if (!refreshed) {
        if (isRefusal(refreshed.error()))
            co_await endRefusedSignIn(refreshed.error());
        co_return refreshed.error();
    }
    StoredTokens next = refreshed.value();
    if (!next.refreshToken)
        next.refreshToken = base.refreshToken;
    // The refresh may have used up the old refresh token: the new record is kept for this run even
    // when the store refuses it.
    m_tokens = next;
    co_await KeychainTokenStore::save(m_store, next);
    if (!self)
        co_return signedOutError();
    if (overtaken()) {
        // Signed out while the record was being written: it must not outlive the sign-out.
        if (!m_tokens)
            co_await KeychainTokenStore::clear(m_store);
        co_return signedOutError();
    }
    if (signedOutElsewhere()) {
        // The other process's sign-out came between the check above and the write.
        endSignInSignedOutElsewhere();
        co_await KeychainTokenStore::clear(m_store);
        co_return signedOutError();
    }
    co_return next.accessToken;
}

bool AuthSession::signedOutElsewhere() const {
    return SignOutMark::current() != m_signOutMark;
}

void AuthSession::endSignInSignedOutElsewhere() {
    // The stored record is already gone; this run follows without a message.
    accountChanged();
    m_tokens.reset();
    setOffline(false);
    setEntitlementsSummary(std::nullopt);
    setEntitlementsCatalog({});
    setPhase(Phase::of(PhaseKind::signedOut));
}

QCoro::Task<> AuthSession::endRefusedSignIn(AuthError error) {
    // The service refused the tokens: the sign-in ends once, however many callers were waiting.
    accountChanged();
    m_tokens.reset();
    setOffline(false);
    AccountSnapshot::clear();
    setEntitlementsSummary(std::nullopt);
    setEntitlementsCatalog({});
    setPhase(Phase::of(PhaseKind::signedOut));
    setErrorMessage(userFacingMessage(error));
    co_await KeychainTokenStore::clear(m_store);
}

QCoro::Task<> AuthSession::refreshEntitlementsHint() {
    QPointer<AuthSession> self(this);
    const Generation changes = m_accountChanges;
    const auto overtaken = [&] { return !self || m_accountChanges != changes; };

    const auto token = co_await validAccessToken();
    if (overtaken())
        co_return;
    std::optional<AuthError> failure;
    if (token) {
        auto response = co_await m_client.fetchEntitlements(token.value());
        if (overtaken())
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

#include "AuthSession.moc"
