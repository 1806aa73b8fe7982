#pragma once

#include "KeychainError.h"
#include "LoopbackServerError.h"
#include "OAuthClientError.h"

#include <QString>

#include <variant>

// A failure of the platform underneath (network transport, reading a response, the listener's
// socket), passed through with its own description.
struct PlatformError {
    QString description;

    friend bool operator==(const PlatformError&, const PlatformError&) = default;
};

// Any failure of the account flow: the component's own error or the platform's.
class AuthError {
public:
    AuthError(OAuthClientError error)
        : m_error(std::move(error)) {}
    AuthError(LoopbackServerError error)
        : m_error(error) {}
    AuthError(KeychainError error)
        : m_error(error) {}
    AuthError(PlatformError error)
        : m_error(std::move(error)) {}

    template <typename T>
    const T* as() const {
        return std::get_if<T>(&m_error);
    }

    bool is(OAuthClientError::Code code) const {
        const auto* error = as<OAuthClientError>();
        return error && error->code == code;
    }
    bool is(LoopbackServerError kind) const {
        const auto* error = as<LoopbackServerError>();
        return error && *error == kind;
    }

    // The error's own description (the platform's text for platform errors).
    QString description() const;

    friend bool operator==(const AuthError&, const AuthError&) = default;

private:
    std::variant<OAuthClientError, LoopbackServerError, KeychainError, PlatformError> m_error;
};

// For operations that produce nothing but success.
struct Done {
    friend bool operator==(Done, Done) = default;
};
