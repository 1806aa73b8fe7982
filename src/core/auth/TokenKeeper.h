#pragma once

#include "AuthError.h"
#include "Result.h"
#include "StoredTokens.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QObject>

#include <chrono>
#include <memory>
#include <optional>

class Clock;
class OAuthClient;
class SecretStore;
class SharedRefresh;

// The tokens of the sign-in: held for this run, kept in the secret store between runs, and handed
// out valid, refreshed when due. The other processes of the user keep the same stored sign-in: they
// refresh it one at a time under a lock, and a sign-out in one of them ends it in all. The keeper
// also counts the account's changes (a sign-in, a redirect, a sign-out, a sign-in that ended), so
// that account work begun before one leaves the state alone (OvertakenGuard). Owned by AuthSession,
// on the main thread.
class TokenKeeper : public QObject {
    Q_OBJECT

public:
    // A token closer than this to its expiry is refreshed before it is handed out.
    static constexpr std::chrono::seconds refreshMargin = std::chrono::seconds(60);
    // How long a refresh waits for another process of the user that is refreshing the same
    // sign-in.
    static constexpr std::chrono::milliseconds refreshLockWait = std::chrono::seconds(15);

    // `store` holds the tokens between runs, `client` refreshes them, `clock` tells when they are
    // due. All outlive the keeper.
    TokenKeeper(SecretStore& store, OAuthClient& client, Clock& clock, QObject* parent = nullptr);

    // Whether tokens are held for this run.
    bool holds() const { return m_tokens.has_value(); }
    // Moves on with every change of the account; for OvertakenGuard.
    const quint64& changes() const { return m_changes; }
    // The account changes: work begun before leaves the state alone, and callers from now on do
    // not join a refresh of the previous tokens.
    void accountChanged();

    // At start-up: takes the stored sign-in; false when nothing is stored. A store that failed or
    // did not answer is not asked again; an item it gave that is no token record is removed
    // without waiting for it. A change of the account meanwhile wins: nothing is taken.
    QCoro::Task<Result<bool, AuthError>> restore();
    // Holds the tokens of a new sign-in and stores them; false when the store refused them, and
    // they are held for this run only.
    QCoro::Task<bool> keep(StoredTokens tokens);
    // Forgets the tokens of this run; the stored item stays.
    void forget() { m_tokens.reset(); }
    // Marks the sign-out for every process of the user, then removes the stored item, so that a
    // refresh in another process that stores after this still sees the mark. False when the item
    // stays (a locked keyring).
    QCoro::Task<bool> signOut();
    // The service refused the tokens: the sign-in ends once, however many callers were waiting.
    // They are forgotten and `refused` reports it before the stored item goes.
    QCoro::Task<> endRefused(AuthError error);

    // An access token valid for at least refreshMargin, refreshed when needed. Callers that find
    // the token expiring while a refresh runs share it: one refresh request, one result for all.
    QCoro::Task<Result<QString, AuthError>> validAccessToken();

Q_SIGNALS:
    // The service refused the tokens, which are forgotten; the account ends with `error`.
    void refused(const AuthError& error);
    // Another process signed out: the tokens are forgotten, the stored item is already gone, and
    // this run follows without a message.
    void signedOutElsewhere();

private:
    QCoro::Task<> runRefresh(std::shared_ptr<SharedRefresh> refresh, StoredTokens current);
    QCoro::Task<Result<QString, AuthError>> refreshUnderLock(StoredTokens current);
    bool isSignedOutElsewhere() const;
    void endSignedOutElsewhere();
    QCoro::Task<> clearStored();

    SecretStore& m_store;
    OAuthClient& m_client;
    Clock& m_clock;
    std::optional<StoredTokens> m_tokens;
    quint64 m_changes = 0;
    // The refresh under way, shared by every caller of validAccessToken() meanwhile.
    std::shared_ptr<SharedRefresh> m_refresh;
    // The sign-out mark (SignOutMark) seen when the tokens were taken: another one means another
    // process signed out since.
    QByteArray m_signOutMark;
};
