/*
 * Carries the decoded entitlements as a plain value, comparable member by member and convertible
 * back to JSON.
 */
#pragma once

#include "AuthError.h"
#include "EntitlementCatalogItem.h"
#include "Result.h"

#include <QJsonObject>
#include <QList>
#include <QStringList>

#include <optional>

// The user's entitlements (api/entitlements).
struct EntitlementsResponse {
    std::optional<QString> userId;
    bool membershipActive = false;
    std::optional<QString> singleApp;
    std::optional<QString> planId;
    std::optional<QString> status;
    QStringList apps; // slugs the user may use
    // None when the key is missing or null, an empty list when the array was empty; toJson keeps
    // the two apart.
    std::optional<QList<EntitlementCatalogItem>> catalog;

    static Result<EntitlementsResponse, AuthError> fromJson(const QJsonObject& object);
    QJsonObject toJson() const;

    friend bool operator==(const EntitlementsResponse&, const EntitlementsResponse&) = default;
};
