/*
 * Loads, saves and clears the one stored sign-in through coroutines that await the secret store.
 * All three address the item by itemKey() and report a failing store status through
 * keychainError(). What counts as a failure differs: a missing item is a normal result for load
 * and clear, and for save it means that the item has to be added. The store is held by reference
 * across the awaits, so it must outlive each task.
 */
#include "KeychainTokenStore.h"

namespace {
KeychainError keychainError(SecretStore::Status status) {
    switch (status) {
    case SecretStore::Status::refused:
        return {KeychainError::keyringLocked};
    case SecretStore::Status::unavailable:
        return {KeychainError::noKeyring};
    case SecretStore::Status::duplicate:
        return {KeychainError::duplicateItem};
    case SecretStore::Status::notFound:
        return {KeychainError::itemNotFound};
    case SecretStore::Status::ok:
        return {KeychainError::noData};
    case SecretStore::Status::failed:
        break;
    }
    return {KeychainError::otherFailure};
}
} // namespace

SecretStore::Key KeychainTokenStore::itemKey() {
    // Both strings identify the stored item; with either one changed, sign-ins saved earlier would
    // no longer be found.
    return {QStringLiteral("com.Quorvane.oauth"), QStringLiteral("session")};
}

QCoro::Task<Result<std::optional<StoredTokens>, AuthError>> KeychainTokenStore::load(SecretStore& store) {
    const SecretStore::Lookup found = co_await store.lookup(itemKey());
    // Being signed out is a success holding an empty optional, so callers can tell it from a store
    // that failed.
    if (found.status == SecretStore::Status::notFound)
        co_return std::optional<StoredTokens>();
    if (found.status != SecretStore::Status::ok)
        co_return AuthError(keychainError(found.status));
    if (!found.secret)
        co_return AuthError(KeychainError{KeychainError::noData});
    auto tokens = StoredTokens::fromJson(*found.secret);
    // The parser's own error is replaced, so that the user is told to sign in again.
    if (!tokens)
        co_return AuthError(KeychainError{KeychainError::unreadableItem});
    co_return std::optional<StoredTokens>(std::move(tokens).value());
}

// Tries an update first and falls back to adding. If the update fails for a reason other than a
// missing item, the old item is removed to make room for the add.
QCoro::Task<Result<Done, AuthError>> KeychainTokenStore::save(SecretStore& store, StoredTokens tokens) {
    const QByteArray data = tokens.toJson();
    const SecretStore::Status updated = co_await store.update(itemKey(), data);
    if (updated == SecretStore::Status::ok)
        co_return Done{};
    if (updated != SecretStore::Status::notFound)
        co_await store.remove(itemKey());
    SecretStore::Status added = co_await store.add(itemKey(), data);
    // An item still in the way is removed and the add repeated just once. The results of the
    // removals are ignored, as the status of the last add alone decides the outcome.
    if (added == SecretStore::Status::duplicate) {
        co_await store.remove(itemKey());
        added = co_await store.add(itemKey(), data);
    }
    if (added != SecretStore::Status::ok)
        co_return AuthError(keychainError(added));
    co_return Done{};
}

QCoro::Task<Result<Done, AuthError>> KeychainTokenStore::clear(SecretStore& store) {
    const SecretStore::Status removed = co_await store.remove(itemKey());
    // Without a Secret Service nothing was ever stored: there is nothing to remove.
    if (removed == SecretStore::Status::ok || removed == SecretStore::Status::notFound ||
        removed == SecretStore::Status::unavailable)
        co_return Done{};
    // Reached when the store refused or failed, in which case the item may still be there.
    co_return AuthError(keychainError(removed));
}
