#include "TokenKeeper.h"

#include "KeychainTokenStore.h"
#include "OAuthClient.h"
#include "OvertakenGuard.h"
#include "SignOutMark.h"
#include "runtime/UserFileLock.h"

#include <QCoro/QCoroSignal>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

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
    return !tokens.expiresAt || *tokens.expiresAt >= now.addSecs(TokenKeeper::refreshMargin.count());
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
} // namespace

TokenKeeper::TokenKeeper(SecretStore& store, OAuthClient& client, Clock& clock, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_client(client)
    , m_clock(clock) {}

void TokenKeeper::accountChanged() {
    ++m_changes;
    m_refresh.reset();
}

QCoro::Task<Result<bool, AuthError>> TokenKeeper::restore() {
    const OvertakenGuard guard(*this, m_changes);
    m_signOutMark = SignOutMark::current();
    auto loaded = co_await KeychainTokenStore::load(m_store);
    if (guard.overtaken())
        co_return false;
    if (!loaded) {
        const auto* keychain = loaded.error().as<KeychainError>();
        if (!keychain || keychain->status == KeychainError::unreadableItem)
            KeychainTokenStore::clear(m_store);
        m_tokens.reset();
        co_return loaded.error();
    }
    if (!loaded.value())
        co_return false;
    m_tokens = *loaded.value();
    co_return true;
}

QCoro::Task<bool> TokenKeeper::keep(StoredTokens tokens) {
    m_tokens = tokens;
    m_signOutMark = SignOutMark::current();
    const auto saved = co_await KeychainTokenStore::save(m_store, std::move(tokens));
    co_return bool(saved);
}

QCoro::Task<bool> TokenKeeper::signOut() {
    m_tokens.reset();
    // Before the record goes: a refresh in another process that stores after this still sees it.
    SignOutMark::advance();
    m_signOutMark = SignOutMark::current();
    const auto cleared = co_await KeychainTokenStore::clear(m_store);
    co_return bool(cleared);
}

QCoro::Task<> TokenKeeper::endRefused(AuthError error) {
    accountChanged();
    m_tokens.reset();
    Q_EMIT refused(error);
    co_await clearStored();
}

QCoro::Task<> TokenKeeper::clearStored() {
    co_await KeychainTokenStore::clear(m_store);
}

QCoro::Task<Result<QString, AuthError>> TokenKeeper::validAccessToken() {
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

QCoro::Task<> TokenKeeper::runRefresh(std::shared_ptr<SharedRefresh> refresh, StoredTokens current) {
    const OvertakenGuard guard(*this);
    auto result = co_await refreshUnderLock(std::move(current));
    if (!guard.ownerGone() && m_refresh == refresh)
        m_refresh.reset();
    refresh->finish(std::move(result));
}

QCoro::Task<Result<QString, AuthError>> TokenKeeper::refreshUnderLock(StoredTokens current) {
    // A sign-out or another sign-in meanwhile wins: what this refresh brings is dropped.
    const OvertakenGuard guard(*this, m_changes);

    // Other processes of the user hold the same stored sign-in: one refresh at a time, and the
    // one that waited uses what the other stored rather than spending a used refresh token. A
    // holder that does not let go in time is not waited for.
    UserFileLock lock = co_await UserFileLock::acquire(QStringLiteral("quorvane-token-refresh.lock"), refreshLockWait);
    if (guard.overtaken())
        co_return signedOutError();
    const auto stored = co_await KeychainTokenStore::load(m_store);
    if (guard.overtaken())
        co_return signedOutError();
    if (isSignedOutElsewhere()) {
        endSignedOutElsewhere();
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
    if (guard.overtaken())
        co_return signedOutError();
    if (isSignedOutElsewhere()) {
        endSignedOutElsewhere();
        co_return signedOutError();
    }
    if (!refreshed) {
        if (isRefusal(refreshed.error()))
            co_await endRefused(refreshed.error());
        co_return refreshed.error();
    }
    StoredTokens next = refreshed.value();
    if (!next.refreshToken)
        next.refreshToken = base.refreshToken;
    // The refresh may have used up the old refresh token: the new record is kept for this run even
    // when the store refuses it.
    m_tokens = next;
    co_await KeychainTokenStore::save(m_store, next);
    if (guard.ownerGone())
        co_return signedOutError();
    if (guard.overtaken()) {
        // Signed out while the record was being written: it must not outlive the sign-out.
        if (!m_tokens)
            co_await clearStored();
        co_return signedOutError();
    }
    if (isSignedOutElsewhere()) {
        // The other process's sign-out came between the check above and the write.
        endSignedOutElsewhere();
        co_await clearStored();
        co_return signedOutError();
    }
    co_return next.accessToken;
}

bool TokenKeeper::isSignedOutElsewhere() const {
    return SignOutMark::current() != m_signOutMark;
}

void TokenKeeper::endSignedOutElsewhere() {
    accountChanged();
    m_tokens.reset();
    Q_EMIT signedOutElsewhere();
}

#include "TokenKeeper.moc"
