/*
 * Carries the decoded profile as a plain value with comparison and JSON conversion both ways.
 */
#pragma once

#include "AuthError.h"
#include "Result.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// The signed-in user's profile (api/me).
struct MeResponse {
    QString id;
    QString email;
    QString name;
    bool emailVerified = false;
    bool membershipActive = false;
    std::optional<QString> singleApp;
    std::optional<QString> planId;
    // The same default as fromJson uses for an absent key, so both ways of building a profile
    // agree.
    QString status = QStringLiteral("inactive");
    std::optional<QString> currentPeriodEnd; // as sent

    static Result<MeResponse, AuthError> fromJson(const QJsonObject& object);
    QJsonObject toJson() const;

    friend bool operator==(const MeResponse&, const MeResponse&) = default;
};
