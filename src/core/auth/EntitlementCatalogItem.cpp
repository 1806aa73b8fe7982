/*
 * Converts a catalogue entry from and to JSON and hashes it. Reading and writing use the same
 * keys, so a key changed on one side must change on the other, or written entries no longer read
 * back.
 */
#include "EntitlementCatalogItem.h"

#include "JsonObjectReader.h"

Result<EntitlementCatalogItem, AuthError> EntitlementCatalogItem::fromJson(const QJsonObject& object) {
    JsonObjectReader reader(object);
    EntitlementCatalogItem item;
    item.slug = reader.requiredString(QStringLiteral("slug"));
    item.name = reader.requiredString(QStringLiteral("name"));
    item.tagline = reader.optionalString(QStringLiteral("tagline"));
    item.unlocked = reader.requiredBool(QStringLiteral("unlocked"));
    item.comingSoon = reader.requiredBool(QStringLiteral("comingSoon"));
    item.downloadUrl = reader.optionalString(QStringLiteral("downloadUrl"));
    if (reader.failed())
        return JsonObjectReader::decodingError();
    return item;
}

QJsonObject EntitlementCatalogItem::toJson() const {
    QJsonObject object{
        {QStringLiteral("slug"), slug},
        {QStringLiteral("name"), name},
        {QStringLiteral("unlocked"), unlocked},
        {QStringLiteral("comingSoon"), comingSoon},
    };
    // An unset optional leaves its key out instead of writing an empty string, which keeps "no
    // tagline" distinct from an empty one.
    if (tagline)
        object.insert(QStringLiteral("tagline"), *tagline);
    if (downloadUrl)
        object.insert(QStringLiteral("downloadUrl"), *downloadUrl);
    return object;
}

size_t qHash(const EntitlementCatalogItem& item, size_t seed) {
    // The has_value() flags are hashed too, because value_or() alone makes an unset tagline look
    // the same as an empty one.
    return qHashMulti(seed, item.slug, item.name, item.tagline.value_or(QString()), item.tagline.has_value(),
                      item.unlocked, item.comingSoon, item.downloadUrl.value_or(QString()),
                      item.downloadUrl.has_value());
}
