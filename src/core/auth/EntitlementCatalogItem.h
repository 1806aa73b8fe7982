/*
 * Holds one catalog entry as a plain value that converts from and to JSON and can key Qt's hash
 * containers.
 */
#pragma once

#include "AuthError.h"
#include "Result.h"

#include <QHash>
#include <QJsonObject>
#include <QString>

#include <optional>

// One app's entitlement state, an element of the entitlements' "catalog".
struct EntitlementCatalogItem {
    QString slug;
    QString name;
    std::optional<QString> tagline;
    bool unlocked = false;
    bool comingSoon = false;
    std::optional<QString> downloadUrl; // as sent

    static Result<EntitlementCatalogItem, AuthError> fromJson(const QJsonObject& object);
    QJsonObject toJson() const;

    friend bool operator==(const EntitlementCatalogItem&, const EntitlementCatalogItem&) = default;
};

// Has to agree with operator==, which compares every member: equal items need equal hashes, or
// QHash and QSet miss them.
size_t qHash(const EntitlementCatalogItem& item, size_t seed = 0);
