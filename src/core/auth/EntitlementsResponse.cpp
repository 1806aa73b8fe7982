/*
 * Converts the entitlements answer between JSON and its struct. Decoding reads the fields through
 * one JsonObjectReader, whose failure flag is looked at once after the last read, then decodes the
 * catalog entries one by one; a single bad field or entry fails the whole answer. Encoding leaves
 * out optionals that hold nothing, so an absent key stays absent on a round trip.
 */
#include "EntitlementsResponse.h"

#include "JsonObjectReader.h"

#include <QJsonArray>

Result<EntitlementsResponse, AuthError> EntitlementsResponse::fromJson(const QJsonObject& object) {
    JsonObjectReader reader(object);
    EntitlementsResponse response;
    response.userId = reader.optionalString(QStringLiteral("userId"));
    response.membershipActive = reader.requiredBool(QStringLiteral("membershipActive"));
    response.singleApp = reader.optionalString(QStringLiteral("singleApp"));
    response.planId = reader.optionalString(QStringLiteral("planId"));
    response.status = reader.optionalString(QStringLiteral("status"));
    response.apps = reader.requiredStringArray(QStringLiteral("apps"));
    const auto items = reader.optionalObjectArray(QStringLiteral("catalog"));
    // Has to come before the catalog is looked at: a catalog of the wrong type also reads as none,
    // and only the flag tells it from an absent one.
    if (reader.failed())
        return JsonObjectReader::decodingError();
    if (items) {
        QList<EntitlementCatalogItem> catalog;
        for (const QJsonObject& itemObject : *items) {
            auto item = EntitlementCatalogItem::fromJson(itemObject);
            if (!item)
                return item.error();
            catalog.append(std::move(item).value());
        }
        // Set only when the key was there, so an empty array stays an empty list.
        response.catalog = std::move(catalog);
    }
    return response;
}

QJsonObject EntitlementsResponse::toJson() const {
    QJsonObject object{{QStringLiteral("membershipActive"), membershipActive},
                       {QStringLiteral("apps"), QJsonArray::fromStringList(apps)}};
    const auto insert = [&object](const QString& key, const std::optional<QString>& value) {
        if (value)
            object.insert(key, *value);
    };
    insert(QStringLiteral("userId"), userId);
    insert(QStringLiteral("singleApp"), singleApp);
    insert(QStringLiteral("planId"), planId);
    insert(QStringLiteral("status"), status);
    if (catalog) {
        QJsonArray items;
        for (const EntitlementCatalogItem& item : *catalog)
            items.append(item.toJson());
        object.insert(QStringLiteral("catalog"), items);
    }
    return object;
}
