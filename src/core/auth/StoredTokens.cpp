/*
 * Turns a token record into its stored JSON and back, and refuses tokens with control characters.
 * Reading checks the whole record before it is handed out, so a caller gets either a complete
 * record or a decoding error. Optional fields that are unset are left out when writing and stay
 * unset when read.
 */
#include "StoredTokens.h"

#include "JsonObjectReader.h"
#include "ShownText.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

bool StoredTokens::usable(const StoredTokens& tokens) {
    // A token goes into a request's header or body as it is: a line break in it would add headers.
    const auto clean = [](const QString& token) {
        return std::none_of(token.cbegin(), token.cend(),
                            [](QChar character) { return ShownText::isControl(character.unicode()); });
    };
    // A missing optional token counts as an empty string, which passes.
    return clean(tokens.accessToken) && clean(tokens.refreshToken.value_or(QString())) &&
           clean(tokens.tokenType.value_or(QString()));
}

QByteArray StoredTokens::toJson() const {
    QJsonObject object{{QStringLiteral("accessToken"), accessToken}};
    if (refreshToken)
        object.insert(QStringLiteral("refreshToken"), *refreshToken);
    if (expiresAt) {
        // An expiry at 978307260000 ms since the Unix epoch is stored as 978307260 - 978307200 =
        // 60 seconds.
        const double seconds = double(expiresAt->toMSecsSinceEpoch()) / 1000.0 - double(referenceDateOffset);
        object.insert(QStringLiteral("expiresAt"), seconds);
    }
    if (tokenType)
        object.insert(QStringLiteral("tokenType"), *tokenType);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

Result<StoredTokens, AuthError> StoredTokens::fromJson(const QByteArray& bytes) {
    const auto object = JsonObjectReader::parseObject(bytes);
    if (!object)
        return JsonObjectReader::decodingError();
    JsonObjectReader reader(*object);
    StoredTokens tokens;
    tokens.accessToken = reader.requiredString(QStringLiteral("accessToken"));
    tokens.refreshToken = reader.optionalString(QStringLiteral("refreshToken"));
    const std::optional<double> seconds = reader.optionalNumber(QStringLiteral("expiresAt"));
    tokens.tokenType = reader.optionalString(QStringLiteral("tokenType"));
    // The reader's failure is asked for once, after all four fields. Infinity and NaN are refused
    // here because llround below has no defined result for them.
    if (reader.failed() || (seconds && !std::isfinite(*seconds)) || !usable(tokens))
        return JsonObjectReader::decodingError();
    if (seconds) {
        // Rounded, not truncated: a fraction such as 0.001 has no exact double, and losing a
        // millisecond would make a reloaded record compare unequal to the one that was saved.
        const auto msecs = qint64(std::llround((*seconds + double(referenceDateOffset)) * 1000.0));
        tokens.expiresAt = QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC);
    }
    return tokens;
}
