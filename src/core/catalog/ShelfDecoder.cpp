#include "ShelfDecoder.h"

#include "JsonReader.h"

#include <cmath>
#include <limits>

namespace {
using Error = ShelfDecodingError;
using Type = JsonReader::Type;

// Reads the document straight from its text into the records. The first problem ends the reading.
class ShelfParser {
public:
    explicit ShelfParser(const QByteArray& bytes)
        : m_reader(bytes) {}

    Result<ShelfResponse, Error> parse() {
        ShelfResponse response;
        if (!readRoot(response))
            return *m_error;
        if (!m_reader.atEnd()) {
            corrupted();
            return *m_error;
        }
        return response;
    }

private:
    // Where the value being read sits, for messages: "apps[3].name".
    struct Place {
        const char* array = nullptr;
        qsizetype index = -1;
        QByteArrayView key;

        QString path() const {
            QString text;
            if (array)
                text = QLatin1StringView(array) + u'[' + QString::number(index) + u']';
            if (!key.isEmpty())
                text += (text.isEmpty() ? QString() : QStringLiteral(".")) + QString::fromUtf8(key);
            return text;
        }
    };

    bool corrupted() {
        if (!m_error) {
            if (!m_reader.failed())
                m_reader.skipValue();
            m_error = Error{Error::Kind::dataCorrupted, QString(), m_reader.error()};
        }
        return false;
    }

    bool problem(Error::Kind kind, const Place& place, const char* detail = "") {
        if (!m_error)
            m_error = Error{kind, place.path(), QString::fromLatin1(detail)};
        return false;
    }

    // The next value's type; a value that is not JSON at all is a corrupt document.
    bool typeOf(Type& type) {
        type = m_reader.peek();
        return type != Type::invalid || corrupted();
    }

    // Absent and null leave `value` as it is.
    bool readString(std::optional<QString>& value, const Place& place) {
        Type type;
        if (!typeOf(type))
            return false;
        if (type == Type::null)
            return m_reader.readNull() || corrupted();
        if (type != Type::string)
            return problem(Error::Kind::typeMismatch, place, "expected a string");
        QString text;
        if (!m_reader.readString(text))
            return corrupted();
        value = std::move(text);
        return true;
    }

    bool readInt(std::optional<int>& value, const Place& place) {
        Type type;
        if (!typeOf(type))
            return false;
        if (type == Type::null)
            return m_reader.readNull() || corrupted();
        if (type != Type::number)
            return problem(Error::Kind::typeMismatch, place, "expected an integer");
        double number = 0;
        if (!m_reader.readNumber(number))
            return corrupted();
        if (std::trunc(number) != number || number < std::numeric_limits<int>::min() ||
            number > std::numeric_limits<int>::max())
            return problem(Error::Kind::typeMismatch, place, "expected an integer");
        value = static_cast<int>(number);
        return true;
    }

    bool readBool(std::optional<bool>& value, const Place& place) {
        Type type;
        if (!typeOf(type))
            return false;
        if (type == Type::null)
            return m_reader.readNull() || corrupted();
        if (type != Type::boolean)
            return problem(Error::Kind::typeMismatch, place, "expected true or false");
        bool flag = false;
        if (!m_reader.readBool(flag))
            return corrupted();
        value = flag;
        return true;
    }

    // A required text: null is a missing value.
    bool readRequired(QString& value, bool& seen, const Place& place) {
        std::optional<QString> text;
        if (!readString(text, place))
            return false;
        if (!text)
            return problem(Error::Kind::valueNotFound, place);
        value = std::move(*text);
        seen = true;
        return true;
    }

    // Reads each element of the array under `key` (null: no elements) with `readElement`.
    template <typename ReadElement>
    bool readObjects(const char* key, ReadElement readElement) {
        const Place place{nullptr, -1, QByteArrayView(key)};
        Type type;
        if (!typeOf(type))
            return false;
        if (type == Type::null)
            return m_reader.readNull() || corrupted();
        if (type != Type::array)
            return problem(Error::Kind::typeMismatch, place, "expected an array");
        if (!m_reader.beginArray())
            return corrupted();
        for (qsizetype index = 0; m_reader.nextElement(); ++index) {
            const Place element{key, index, {}};
            if (!typeOf(type))
                return false;
            if (type != Type::object)
                return problem(type == Type::null ? Error::Kind::valueNotFound : Error::Kind::typeMismatch, element,
                               "expected an object");
            if (!readElement(element))
                return false;
        }
        return !m_reader.failed() || corrupted();
    }

    bool readApp(ShelfAppDTO& app, Place place) {
        if (!m_reader.beginObject())
            return corrupted();
        bool hasSlug = false;
        bool hasName = false;
        std::optional<QString> tagline;
        std::optional<bool> comingSoon;
        QByteArrayView key;
        while (m_reader.nextKey(key)) {
            place.key = key;
            bool ok = true;
            if (key == "slug")
                ok = readRequired(app.slug, hasSlug, place);
            else if (key == "name")
                ok = readRequired(app.name, hasName, place);
            else if (key == "tagline")
                ok = readString(tagline, place);
            else if (key == "category")
                ok = readString(app.category, place);
            else if (key == "ratingPercent")
                ok = readInt(app.ratingPercent, place);
            else if (key == "platform")
                ok = readString(app.platform, place);
            else if (key == "accent")
                ok = readString(app.accent, place);
            else if (key == "iconUrl")
                ok = readString(app.iconUrl, place);
            else if (key == "iconSymbol")
                ok = readString(app.iconSymbol, place);
            else if (key == "comingSoon")
                ok = readBool(comingSoon, place);
            else if (key == "trendingRank")
                ok = readInt(app.trendingRank, place);
            else if (key == "version")
                ok = readString(app.version, place);
            else
                ok = m_reader.skipValue() || corrupted();
            if (!ok)
                return false;
        }
        if (m_reader.failed())
            return corrupted();
        app.tagline = tagline.value_or(QString());
        app.comingSoon = comingSoon.value_or(false);
        if (!hasSlug)
            return problem(Error::Kind::keyNotFound, {place.array, place.index, QByteArrayView("slug")});
        if (!hasName)
            return problem(Error::Kind::keyNotFound, {place.array, place.index, QByteArrayView("name")});
        return true;
    }

    bool readBanner(ShelfBannerDTO& banner, Place place) {
        if (!m_reader.beginObject())
            return corrupted();
        bool hasSlug = false;
        std::optional<QString> headline;
        std::optional<int> sortOrder;
        QByteArrayView key;
        while (m_reader.nextKey(key)) {
            place.key = key;
            bool ok = true;
            if (key == "slug")
                ok = readRequired(banner.slug, hasSlug, place);
            else if (key == "id")
                ok = readString(banner.id, place);
            else if (key == "appName")
                ok = readString(banner.appName, place);
            else if (key == "headline")
                ok = readString(headline, place);
            else if (key == "subheadline")
                ok = readString(banner.subheadline, place);
            else if (key == "featureTag")
                ok = readString(banner.featureTag, place);
            else if (key == "ratingPercent")
                ok = readInt(banner.ratingPercent, place);
            else if (key == "ratingLabel")
                ok = readString(banner.ratingLabel, place);
            else if (key == "platform")
                ok = readString(banner.platform, place);
            else if (key == "accent")
                ok = readString(banner.accent, place);
            else if (key == "iconUrl")
                ok = readString(banner.iconUrl, place);
            else if (key == "iconSymbol")
                ok = readString(banner.iconSymbol, place);
            else if (key == "imageUrl")
                ok = readString(banner.imageUrl, place);
            else if (key == "sortOrder")
                ok = readInt(sortOrder, place);
            else if (key == "showsInstall")
                ok = readBool(banner.showsInstall, place);
            else
                ok = m_reader.skipValue() || corrupted();
            if (!ok)
                return false;
        }
        if (m_reader.failed())
            return corrupted();
        banner.headline = headline.value_or(QString());
        banner.sortOrder = sortOrder.value_or(0);
        if (!hasSlug)
            return problem(Error::Kind::keyNotFound, {place.array, place.index, QByteArrayView("slug")});
        return true;
    }

    bool readRoot(ShelfResponse& response) {
        Type type;
        if (!typeOf(type))
            return false;
        if (type != Type::object)
            return problem(Error::Kind::typeMismatch, {}, "expected an object");
        if (!m_reader.beginObject())
            return corrupted();
        std::optional<int> version;
        QByteArrayView key;
        while (m_reader.nextKey(key)) {
            const Place place{nullptr, -1, key};
            bool ok = true;
            if (key == "version") {
                ok = readInt(version, place);
            } else if (key == "updatedAt") {
                ok = readString(response.updatedAt, place);
            } else if (key == "banners") {
                response.banners.clear();
                ok = readObjects("banners", [&](const Place& element) {
                    return readBanner(response.banners.emplace_back(), element);
                });
            } else if (key == "apps") {
                response.apps.clear();
                ok = readObjects("apps",
                                 [&](const Place& element) { return readApp(response.apps.emplace_back(), element); });
            } else {
                ok = m_reader.skipValue() || corrupted();
            }
            if (!ok)
                return false;
        }
        if (m_reader.failed())
            return corrupted();
        response.version = version.value_or(1);
        return true;
    }

    JsonReader m_reader;
    std::optional<Error> m_error;
};
} // namespace

Result<ShelfResponse, ShelfDecodingError> ShelfDecoder::decode(const QByteArray& bytes) {
    return ShelfParser(bytes).parse();
}
