/*
 * Converts notifications to and from the JSON in which the list is stored, and hashes them.
 * Reading is strict: fromJson() checks the required keys and their types before it turns the kind,
 * action and date texts into values, and decodeList() stops at the first element that fails. Both
 * directions spell out the same keys, so a change to one needs the same change in the other.
 */
#include "AppNotification.h"

#include "InternetDateTime.h"

#include <QHashFunctions>
#include <QJsonArray>
#include <QJsonDocument>

QJsonObject AppNotification::toJson() const {
    QJsonObject object{
        {QStringLiteral("id"), id},
        {QStringLiteral("kind"), kindText()},
        {QStringLiteral("title"), title},
        {QStringLiteral("body"), body},
        {QStringLiteral("createdAt"), InternetDateTime::format(createdAt)},
        {QStringLiteral("isRead"), isRead},
        {QStringLiteral("action"), actionText()},
    };
    if (relatedSlug)
        object.insert(QStringLiteral("relatedSlug"), *relatedSlug);
    return object;
}

std::optional<AppNotification> AppNotification::fromJson(const QJsonObject& object) {
    // An absent key reads as an undefined value, which is no string, so a missing key and a wrong
    // type both give nothing. An empty string is accepted.
    const auto text = [&object](QStringView key) -> std::optional<QString> {
        const QJsonValue value = object.value(key);
        return value.isString() ? std::optional(value.toString()) : std::nullopt;
    };
    const auto id = text(u"id");
    const auto kindText = text(u"kind");
    const auto title = text(u"title");
    const auto body = text(u"body");
    const auto dateText = text(u"createdAt");
    const auto actionText = text(u"action");
    const QJsonValue isRead = object.value(u"isRead");
    if (!id || !kindText || !title || !body || !dateText || !actionText || !isRead.isBool())
        return std::nullopt;
    const auto kind = AppNotificationKinds::fromRawValue(*kindText);
    const auto action = AppNotificationActions::fromRawValue(*actionText);
    const auto createdAt = InternetDateTime::parse(*dateText);
    if (!kind || !action || !createdAt)
        return std::nullopt;

    std::optional<QString> relatedSlug;
    // The key may be absent, but once present it must hold a string: a null under it rejects the
    // whole object.
    if (object.contains(u"relatedSlug")) {
        relatedSlug = text(u"relatedSlug");
        if (!relatedSlug)
            return std::nullopt;
    }
    // The values are matched to the fields by position, so they must follow the order of
    // declaration.
    return AppNotification{*id, *kind, *title, *body, *createdAt, isRead.toBool(), *action, relatedSlug};
}

QByteArray AppNotification::encodeList(const QList<AppNotification>& list) {
    QJsonArray array;
    for (const AppNotification& notification : list)
        array.append(notification.toJson());
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

std::optional<QList<AppNotification>> AppNotification::decodeList(const QByteArray& data) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    // Empty data is a parse error and gives nothing, while "[]" gives an empty list.
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    QList<AppNotification> list;
    const QJsonArray array = document.array();
    list.reserve(array.size());
    for (const QJsonValue element : array) {
        if (!element.isObject())
            return std::nullopt;
        auto notification = fromJson(element.toObject());
        if (!notification)
            return std::nullopt;
        list.append(std::move(*notification));
    }
    return list;
}

size_t qHash(const AppNotification& notification, size_t seed) noexcept {
    seed = qHashMulti(seed, notification.id, static_cast<int>(notification.kind), notification.title, notification.body,
                      notification.createdAt, notification.isRead, static_cast<int>(notification.action));
    // The flag feeds different input into the hash for an absent slug and an empty one, which
    // operator== also tells apart.
    return notification.relatedSlug ? qHashMulti(seed, true, *notification.relatedSlug) : qHash(false, seed);
}
