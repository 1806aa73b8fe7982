#pragma once

#include "AuthError.h"
#include "KeychainError.h"
#include "Result.h"
#include "StoredTokens.h"
#include "platform/SecretStore.h"

#include <QCoro/QCoroTask>

#include <optional>

// The sign-in's tokens in the secret store: one item, service "com.Quorvane.oauth", account
// "session", holding the JSON form of StoredTokens. Nothing is kept in memory here, and nothing is
// ever written anywhere else.
namespace KeychainTokenStore {
using KeychainError = ::KeychainError;

SecretStore::Key itemKey();

// None when nothing is stored. A stored item that is not a token record fails with the decoding
// error.
QCoro::Task<Result<std::optional<StoredTokens>, AuthError>> load(SecretStore& store);
// Replaces the stored item in place, or adds one.
QCoro::Task<Result<Done, AuthError>> save(SecretStore& store, StoredTokens tokens);
// Nothing stored counts as done.
QCoro::Task<Result<Done, AuthError>> clear(SecretStore& store);
} // namespace KeychainTokenStore
