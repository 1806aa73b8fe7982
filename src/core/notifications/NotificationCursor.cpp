/*
 * Writes the cursor as one JSON object and reads it back. Reading is all or nothing: both flags
 * must be booleans and both lists must pass textList(), otherwise there is no cursor and the
 * caller chooses what to start from.
 */
#include "NotificationCursor.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// An empty array gives an empty list, which is not the same as nothing. One element of another
// type spoils the whole list: ["a", 1] gives nothing, not ["a"].
std::optional<QStringList> textList(const QJsonValue& value) {
    if (!value.isArray())
        return std::nullopt;
    QStringList list;
    for (const QJsonValue element : value.toArray()) {
        if (!element.isString())
            return std::nullopt;
        list.append(element.toString());
    }
    return list;
}
} // namespace

QByteArray NotificationCursor::toJson() const {
    const QJsonObject object{
        {QStringLiteral("baselined"), baselined},
        {QStringLiteral("comingSoonSlugs"), QJsonArray::fromStringList(comingSoonSlugs)},
        {QStringLiteral("featuredSlugs"), QJsonArray::fromStringList(featuredSlugs)},
        {QStringLiteral("shownMembershipActive"), shownMembershipActive},
    };
    // QJsonObject keeps its keys sorted, so equal cursors give equal bytes and
    // NotificationService::store() can compare them.
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<NotificationCursor> NotificationCursor::fromJson(const QByteArray& data) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue baselined = object.value(u"baselined");
    const QJsonValue shown = object.value(u"shownMembershipActive");
    const auto comingSoon = textList(object.value(u"comingSoonSlugs"));
    const auto featured = textList(object.value(u"featuredSlugs"));
    if (!baselined.isBool() || !shown.isBool() || !comingSoon || !featured)
        return std::nullopt;
    return NotificationCursor{baselined.toBool(), *comingSoon, *featured, shown.toBool()};
}
