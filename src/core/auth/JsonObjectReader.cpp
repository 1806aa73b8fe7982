/*
 * Reads the fields of one JSON object and gathers failures in a single flag instead of returning
 * an error from each read. Every typed getter goes through present(), which stops reading once the
 * flag is set, and then checks the type itself. A caller can therefore read all its fields in a
 * row and ask failed() once at the end; until then a returned default may stand for a real value
 * or for a failure. parseObject() comes before all this and turns raw bytes into the object to
 * read.
 */
#include "JsonObjectReader.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

// Fetches the raw value and settles only whether it is there; the type is left to the caller. For
// a required key, JSON null fails just as a missing key does.
QJsonValue JsonObjectReader::present(const QString& key, bool required) {
    if (m_failed)
        return {};
    QJsonValue value = m_object.value(key);
    if (required && (value.isUndefined() || value.isNull()))
        fail();
    return value;
}

QString JsonObjectReader::requiredString(const QString& key) {
    const QJsonValue value = present(key, true);
    // Covers both an earlier failure and the one present() may just have recorded for this key.
    if (m_failed)
        return {};
    // The check has to come before the conversion: toString() turns a number into an empty string
    // without reporting anything.
    if (!value.isString()) {
        fail();
        return {};
    }
    return value.toString();
}

std::optional<QString> JsonObjectReader::optionalString(const QString& key) {
    const QJsonValue value = present(key, false);
    if (m_failed || value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString()) {
        fail();
        return std::nullopt;
    }
    return value.toString();
}

bool JsonObjectReader::requiredBool(const QString& key) {
    const QJsonValue value = present(key, true);
    if (m_failed)
        return false;
    if (!value.isBool()) {
        fail();
        return false;
    }
    return value.toBool();
}

// The fallback comes back for an absent key, for null and for a wrong type, but only the wrong
// type fails the object: the string "true" is not taken as a boolean.
bool JsonObjectReader::optionalBool(const QString& key, bool fallback) {
    const QJsonValue value = present(key, false);
    if (m_failed || value.isUndefined() || value.isNull())
        return fallback;
    if (!value.isBool()) {
        fail();
        return fallback;
    }
    return value.toBool();
}

std::optional<double> JsonObjectReader::optionalNumber(const QString& key) {
    const QJsonValue value = present(key, false);
    if (m_failed || value.isUndefined() || value.isNull())
        return std::nullopt;
    // Whole numbers pass too, since isDouble() holds for every JSON number.
    if (!value.isDouble()) {
        fail();
        return std::nullopt;
    }
    return value.toDouble();
}

QStringList JsonObjectReader::requiredStringArray(const QString& key) {
    const QJsonValue value = present(key, true);
    if (m_failed)
        return {};
    if (!value.isArray()) {
        fail();
        return {};
    }
    QStringList list;
    for (const QJsonValue element : value.toArray()) {
        // One wrong element discards the list: ["a", 1] gives an empty list and a failed reader,
        // not a list with "a".
        if (!element.isString()) {
            fail();
            return {};
        }
        list.append(element.toString());
    }
    return list;
}

// An empty array gives an empty list, which stays distinct from the nullopt of an absent key.
std::optional<QList<QJsonObject>> JsonObjectReader::optionalObjectArray(const QString& key) {
    const QJsonValue value = present(key, false);
    if (m_failed || value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isArray()) {
        fail();
        return std::nullopt;
    }
    QList<QJsonObject> list;
    for (const QJsonValue element : value.toArray()) {
        if (!element.isObject()) {
            fail();
            return std::nullopt;
        }
        list.append(element.toObject());
    }
    return list;
}

AuthError JsonObjectReader::decodingError() {
    return PlatformError{QCoreApplication::translate("JsonObjectReader", "The service’s answer couldn’t be read.")};
}

std::optional<QJsonObject> JsonObjectReader::parseObject(const QByteArray& bytes) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // Valid JSON is not enough: "[]" parses without error and is still turned down, because its
    // top level is an array.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}
