#include "EntitlementsResponse.h"

#include "JsonObjectReader.h"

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
        response.catalog = std::move(catalog);
    }
    return response;
}
