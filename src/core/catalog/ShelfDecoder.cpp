#include "ShelfDecoder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <cmath>
#include <limits>

namespace {
using Error = ShelfDecodingError;

// Reads the keys of one JSON object. The first problem is kept; later reads of the same document
// are skipped once there is one.
class ObjectReader {
public:
    // `arrayKey` and `index` name the element this object is; the path is only built for an error.
    ObjectReader(const QJsonObject& object, std::optional<Error>& error, QLatin1StringView arrayKey = {},
                 qsizetype index = -1)
        : m_object(object)
        , m_arrayKey(arrayKey)
        , m_index(index)
        , m_error(error) {}

    std::optional<QString> optionalString(QLatin1StringView key) {
        const QJsonValue value = m_object.value(key);
        if (m_error || isAbsent(value))
            return std::nullopt;
        if (!value.isString())
            return fail(Error::Kind::typeMismatch, key, QStringLiteral("expected a string")), std::nullopt;
        return value.toString();
    }

    QString requiredString(QLatin1StringView key) {
        const QJsonValue value = m_object.value(key);
        if (m_error)
            return {};
        if (value.isUndefined())
            return fail(Error::Kind::keyNotFound, key), QString();
        if (value.isNull())
            return fail(Error::Kind::valueNotFound, key), QString();
        if (!value.isString())
            return fail(Error::Kind::typeMismatch, key, QStringLiteral("expected a string")), QString();
        return value.toString();
    }

    std::optional<int> optionalInt(QLatin1StringView key) {
        const QJsonValue value = m_object.value(key);
        if (m_error || isAbsent(value))
            return std::nullopt;
        const double number = value.toDouble();
        if (!value.isDouble() || std::trunc(number) != number || number < std::numeric_limits<int>::min() ||
            number > std::numeric_limits<int>::max())
            return fail(Error::Kind::typeMismatch, key, QStringLiteral("expected an integer")), std::nullopt;
        return static_cast<int>(number);
    }

    std::optional<bool> optionalBool(QLatin1StringView key) {
        const QJsonValue value = m_object.value(key);
        if (m_error || isAbsent(value))
            return std::nullopt;
        if (!value.isBool())
            return fail(Error::Kind::typeMismatch, key, QStringLiteral("expected true or false")), std::nullopt;
        return value.toBool();
    }

    // The array under `key`, or an empty one when absent; every element must be an object.
    QJsonArray optionalObjectArray(QLatin1StringView key) {
        const QJsonValue value = m_object.value(key);
        if (m_error || isAbsent(value))
            return {};
        if (!value.isArray())
            return fail(Error::Kind::typeMismatch, key, QStringLiteral("expected an array")), QJsonArray();
        return value.toArray();
    }

    static QString elementPath(QLatin1StringView arrayKey, qsizetype index) {
        return arrayKey + u'[' + QString::number(index) + u']';
    }

private:
    static bool isAbsent(const QJsonValue& value) { return value.isUndefined() || value.isNull(); }

    QString pathOf(QLatin1StringView key) const {
        return m_index < 0 ? QString(key) : elementPath(m_arrayKey, m_index) + u'.' + key;
    }

    void fail(Error::Kind kind, QLatin1StringView key, const QString& detail = {}) {
        if (!m_error)
            m_error = Error{kind, pathOf(key), detail};
    }

    const QJsonObject& m_object;
    QLatin1StringView m_arrayKey;
    qsizetype m_index;
    std::optional<Error>& m_error;
};

ShelfBannerDTO readBanner(const QJsonObject& object, qsizetype index, std::optional<Error>& error) {
    ObjectReader r(object, error, QLatin1StringView("banners"), index);
    ShelfBannerDTO banner;
    banner.id = r.optionalString(QLatin1StringView("id"));
    banner.slug = r.requiredString(QLatin1StringView("slug"));
    banner.appName = r.optionalString(QLatin1StringView("appName"));
    banner.headline = r.optionalString(QLatin1StringView("headline")).value_or(QString());
    banner.subheadline = r.optionalString(QLatin1StringView("subheadline"));
    banner.featureTag = r.optionalString(QLatin1StringView("featureTag"));
    banner.ratingPercent = r.optionalInt(QLatin1StringView("ratingPercent"));
    banner.ratingLabel = r.optionalString(QLatin1StringView("ratingLabel"));
    banner.platform = r.optionalString(QLatin1StringView("platform"));
    banner.accent = r.optionalString(QLatin1StringView("accent"));
    banner.iconUrl = r.optionalString(QLatin1StringView("iconUrl"));
    banner.iconSymbol = r.optionalString(QLatin1StringView("iconSymbol"));
    banner.imageUrl = r.optionalString(QLatin1StringView("imageUrl"));
    banner.sortOrder = r.optionalInt(QLatin1StringView("sortOrder")).value_or(0);
    banner.showsInstall = r.optionalBool(QLatin1StringView("showsInstall"));
    return banner;
}

ShelfAppDTO readApp(const QJsonObject& object, qsizetype index, std::optional<Error>& error) {
    ObjectReader r(object, error, QLatin1StringView("apps"), index);
    ShelfAppDTO app;
    app.slug = r.requiredString(QLatin1StringView("slug"));
    app.name = r.requiredString(QLatin1StringView("name"));
    app.tagline = r.optionalString(QLatin1StringView("tagline")).value_or(QString());
    app.category = r.optionalString(QLatin1StringView("category"));
    app.ratingPercent = r.optionalInt(QLatin1StringView("ratingPercent"));
    app.platform = r.optionalString(QLatin1StringView("platform"));
    app.accent = r.optionalString(QLatin1StringView("accent"));
    app.iconUrl = r.optionalString(QLatin1StringView("iconUrl"));
    app.iconSymbol = r.optionalString(QLatin1StringView("iconSymbol"));
    app.comingSoon = r.optionalBool(QLatin1StringView("comingSoon")).value_or(false);
    app.trendingRank = r.optionalInt(QLatin1StringView("trendingRank"));
    app.version = r.optionalString(QLatin1StringView("version"));
    return app;
}

// Reads each element of `array` (objects only) with `read`; stops at the first problem.
template <typename Record, typename Read>
QList<Record> readAll(ObjectReader& parent, QLatin1StringView key, Read read, std::optional<Error>& error) {
    const QJsonArray array = parent.optionalObjectArray(key);
    QList<Record> records;
    records.reserve(array.size());
    for (qsizetype i = 0; i < array.size() && !error; ++i) {
        const QJsonValue element = array.at(i);
        if (!element.isObject()) {
            error = Error{element.isNull() ? Error::Kind::valueNotFound : Error::Kind::typeMismatch,
                          ObjectReader::elementPath(key, i), QStringLiteral("expected an object")};
            break;
        }
        records.append(read(element.toObject(), i, error));
    }
    return records;
}
} // namespace

Result<ShelfResponse, ShelfDecodingError> ShelfDecoder::decode(const QByteArray& bytes) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return Error{Error::Kind::dataCorrupted, QString(), parseError.errorString()};
    if (!document.isObject())
        return Error{Error::Kind::typeMismatch, QString(), QStringLiteral("expected an object")};

    const QJsonObject root = document.object();
    std::optional<Error> error;
    ObjectReader r(root, error);
    ShelfResponse response;
    response.version = r.optionalInt(QLatin1StringView("version")).value_or(1);
    response.updatedAt = r.optionalString(QLatin1StringView("updatedAt"));
    response.banners = readAll<ShelfBannerDTO>(r, QLatin1StringView("banners"), readBanner, error);
    response.apps = readAll<ShelfAppDTO>(r, QLatin1StringView("apps"), readApp, error);
    if (error)
        return *error;
    return response;
}
