#pragma once

#include <QString>

// Per-attempt proof key (S256) and state of the browser sign-in.
namespace PKCE {
struct Challenge {
    QString verifier;  // 64 URL-safe characters
    QString challenge; // base64url(SHA-256(verifier)), 43 characters
    QString state;     // 32 URL-safe characters, independent of the verifier
};

Challenge makeChallenge();

// `length` characters of A–Z a–z 0–9 - _ from the system's secure random source.
QString randomURLSafe(int length);
// The S256 code challenge of `text`.
QString sha256Base64URL(const QString& text);
} // namespace PKCE
