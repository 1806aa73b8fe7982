#pragma once

#include "AuthError.h"
#include "Result.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

// The live token record of a sign-in. Its stored form is one JSON object whose "expiresAt" counts
// seconds since 2001-01-01 00:00:00 UTC (not the Unix epoch).
struct StoredTokens {
    QString accessToken;
    std::optional<QString> refreshToken;
    std::optional<QDateTime> expiresAt;
    std::optional<QString> tokenType;

    // Seconds between the Unix epoch and the stored form's reference date.
    static constexpr qint64 referenceDateOffset = 978307200;

    // The stored form: compact JSON, keys present only when set.
    QByteArray toJson() const;
    static Result<StoredTokens, AuthError> fromJson(const QByteArray& bytes);
    // False when a token holds a control character (C0, DEL, C1): such an answer or record is
    // refused as unreadable.
    static bool usable(const StoredTokens& tokens);

    friend bool operator==(const StoredTokens&, const StoredTokens&) = default;
};
