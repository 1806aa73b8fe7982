#pragma once

#include "AuthError.h"

#include <QJsonObject>
#include <QStringList>

#include <optional>

// Reads typed fields of one JSON object the way the wire formats define them: a required key that
// is missing or of the wrong type, or an optional key of the wrong type, fails the whole object.
// An optional key that is null counts as absent. The first failure is kept; later reads return
// defaults.
class JsonObjectReader {
public:
    explicit JsonObjectReader(QJsonObject object)
        : m_object(std::move(object)) {}

    QString requiredString(const QString& key);
    std::optional<QString> optionalString(const QString& key);
    bool requiredBool(const QString& key);
    bool optionalBool(const QString& key, bool fallback);
    std::optional<double> optionalNumber(const QString& key);
    QStringList requiredStringArray(const QString& key);
    // The objects of an optional array, none when the key is absent.
    std::optional<QList<QJsonObject>> optionalObjectArray(const QString& key);

    bool failed() const { return m_failed; }
    // The decoding failure, as the user may see it.
    static AuthError decodingError();

    // Parses `bytes` as one JSON object; a parse failure or another top-level value is a decoding
    // failure.
    static std::optional<QJsonObject> parseObject(const QByteArray& bytes);

private:
    QJsonValue present(const QString& key, bool required);
    void fail() { m_failed = true; }

    QJsonObject m_object;
    bool m_failed = false;
};
