/*
 * Converts the account record between the service's JSON and MeResponse. fromJson reads the fields
 * through one reader and checks it for failure once, after the last read, so a partly filled
 * record is not handed out. toJson writes the same keys back, so a new field has to go into both
 * to survive a round trip.
 */
#include "MeResponse.h"

#include "JsonObjectReader.h"
#include "ShownText.h"

Result<MeResponse, AuthError> MeResponse::fromJson(const QJsonObject& object) {
    JsonObjectReader reader(object);
    MeResponse me;
    me.id = reader.requiredString(QStringLiteral("id"));
    me.email = reader.requiredString(QStringLiteral("email"));
    me.name = ShownText::line(reader.requiredString(QStringLiteral("name")));
    me.emailVerified = reader.optionalBool(QStringLiteral("emailVerified"), false);
    me.membershipActive = reader.optionalBool(QStringLiteral("membershipActive"), false);
    me.singleApp = reader.optionalString(QStringLiteral("singleApp"));
    me.planId = reader.optionalString(QStringLiteral("planId"));
    // An absent status becomes "inactive", so the field holds text after a read and toJson can
    // write it unconditionally.
    me.status = reader.optionalString(QStringLiteral("status")).value_or(QStringLiteral("inactive"));
    me.currentPeriodEnd = reader.optionalString(QStringLiteral("currentPeriodEnd"));
    if (reader.failed())
        return JsonObjectReader::decodingError();
    return me;
}

QJsonObject MeResponse::toJson() const {
    QJsonObject object{
        {QStringLiteral("id"), id},
        {QStringLiteral("email"), email},
        {QStringLiteral("name"), name},
        {QStringLiteral("emailVerified"), emailVerified},
        {QStringLiteral("membershipActive"), membershipActive},
        {QStringLiteral("status"), status},
    };
    // An optional field without a value leaves its key out, rather than writing null or an empty
    // text.
    if (singleApp)
        object.insert(QStringLiteral("singleApp"), *singleApp);
    if (planId)
        object.insert(QStringLiteral("planId"), *planId);
    if (currentPeriodEnd)
        object.insert(QStringLiteral("currentPeriodEnd"), *currentPeriodEnd);
    return object;
}
