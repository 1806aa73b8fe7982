/*
 * Decodes a shelf document in one forward pass, without a tree in between. decode() checks the
 * size and hands the bytes to a ShelfParser, whose readRoot() goes through readObjects() into
 * readBanner() or readApp(), and these through readMembers() to the reader for each key's type.
 * All of them advance the same JsonReader, so each must consume exactly its own value before the
 * next key or element is asked for. A false result means that an error has been recorded and stops
 * every level above. Values dropped from the page keys are gathered on the side and logged once
 * the document has been accepted.
 */
#include "ShelfDecoder.h"

#include "JsonReader.h"
#include "ShelfLog.h"

#include <cmath>
#include <limits>

namespace {
using Error = ShelfDecodingError;
using Type = JsonReader::Type;

// The largest byte count a JSON number carries exactly.
constexpr double largestByteCount = 9007199254740992.0; // 2^53
// How many of the values left out the log line names.
constexpr qsizetype namedIgnoredValues = 10;

// Reads the document straight from its text into the records. The first problem ends the reading.
class ShelfParser {
public:
    // The reader takes a view of the bytes, not a copy, so they must outlive the parser; in
    // decode() the parser is a local and the bytes are the caller's.
    explicit ShelfParser(const QByteArray& bytes)
        : m_reader(bytes) {}

    // Meant for one call per parser, as the reader only moves forward. Dereferencing m_error
    // relies on the rule that every helper returning false has recorded an error first, through
    // corrupted() or problem().
    Result<ShelfResponse, Error> parse() {
        ShelfResponse response;
        if (!readRoot(response))
            return *m_error;
        // The root value alone is not enough: anything but white space after it refuses the
        // document, even though the records are already filled.
        if (!m_reader.atEnd()) {
            corrupted();
            return *m_error;
        }
        return response;
    }

    // The values of the page's keys that were left out for their type, "apps[3].website (expected
    // a string)", the first few of them, and how many there were in all.
    const QStringList& ignoredValues() const { return m_ignored; }
    qsizetype ignoredCount() const { return m_ignoredCount; }

private:
    // Where the value being read sits, for messages: "apps[3].name".
    struct Place {
        // Null for the root's own members. With array "apps", index 3 and key "name" the path is
        // "apps[3].name"; without the array it is "name", and without the key "apps[3]". The root
        // itself has an empty path.
        const char* array = nullptr;
        qsizetype index = -1;
        // A view of the reader's key, not a copy. Errors and notes therefore keep the finished
        // text from path(), never the Place itself.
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

    // Records a fault of the JSON text itself, with the reader's message and no path. Like
    // problem(), it returns false, so callers can write "return corrupted();" or chain it after
    // "||".
    bool corrupted() {
        if (!m_error) {
            // peek() can report an invalid value before the reader holds an error. Trying to read
            // that value makes the reader fail and supply the message.
            if (!m_reader.failed())
                m_reader.skipValue();
            m_error = Error{Error::Kind::dataCorrupted, QString(), m_reader.error()};
        }
        return false;
    }

    // Records a fault of content in text that may be sound JSON. An error already recorded is
    // kept, so the first one is what the caller of decode() sees.
    bool problem(Error::Kind kind, const Place& place, const char* detail = "") {
        if (!m_error)
            m_error = Error{kind, place.path(), QString::fromLatin1(detail)};
        return false;
    }

    // The next value's type; a value that is not JSON at all is a corrupt document.
    bool typeOf(Type& type) {
        // Only looks ahead: the value still has to be read or skipped by the caller. True
        // guarantees that `type` is not invalid.
        type = m_reader.peek();
        return type != Type::invalid || corrupted();
    }

    // Absent and null leave `value` as it is.
    bool readString(std::optional<QString>& value, const Place& place) {
        // The type is checked before reading, so that a wrong type is reported as typeMismatch
        // with its path, and a failure of the read after it can only mean a corrupt text.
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
        // Assigned only after a successful read. When a key is repeated, a later string replaces
        // the earlier one, while a later null leaves it in place.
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
        // Judges the value, not its spelling: 4.0 and 4e0 are taken as 4, 4.5 and 3000000000 are
        // refused. The range test has to come before the cast, because converting a double that
        // does not fit an int is undefined behaviour.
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

    // The page's keys: a value of the wrong type is noted and left out, and the reading goes on.
    void ignore(const QString& path, const char* expected) {
        // Only the list is capped, while the count goes on, so that the log line can tell how many
        // values it does not name.
        if (m_ignored.size() < namedIgnoredValues)
            m_ignored.append(path + QStringLiteral(" (") + QLatin1StringView(expected) + u')');
        ++m_ignoredCount;
    }

    // Three outcomes, because a dropped value is no failure: only brokenText has recorded an error
    // and must end the reading.
    enum class Found { brokenText, nothing, value };

    // The opening of a page key's value (or of element `element` of its array): `value` when the
    // next value has the `wanted` type and is to be read; `nothing` for null or a value of another
    // type, which is then read away (and the latter noted).
    Found pageValue(Type wanted, const Place& place, const char* expected, qsizetype element = -1) {
        Type type;
        if (!typeOf(type))
            return Found::brokenText;
        // The value is left unread here; for the other types it is consumed below, which puts the
        // reader at the next member or element either way.
        if (type == wanted)
            return Found::value;
        if (!(type == Type::null ? m_reader.readNull() : m_reader.skipValue())) {
            corrupted();
            return Found::brokenText;
        }
        // For element 1 of the screenshots of app 3 this notes "apps[3].screenshots[1] (expected a
        // string)".
        if (type != Type::null)
            ignore(element < 0 ? place.path() : place.path() + u'[' + QString::number(element) + u']', expected);
        return Found::nothing;
    }

    bool readPageText(std::optional<QString>& value, const Place& place) {
        const Found found = pageValue(Type::string, place, "expected a string");
        // With nothing, the value has been consumed and `value` is unchanged, which counts as
        // success.
        return found == Found::value ? readString(value, place) : found == Found::nothing;
    }

    bool readPageTexts(QStringList& values, const Place& place) {
        const Found found = pageValue(Type::array, place, "expected an array of strings");
        if (found != Found::value)
            return found == Found::nothing;
        if (!m_reader.beginArray())
            return corrupted();
        // Collected apart and moved over at the end, so a repeated key replaces the earlier list
        // instead of adding to it.
        QStringList texts;
        // The index counts the elements of the document, not those kept: ["a", 5, null, "b"] gives
        // "a" and "b", notes element 1 and drops the null without a note.
        for (qsizetype index = 0; m_reader.nextElement(); ++index) {
            const Found element = pageValue(Type::string, place, "expected a string", index);
            if (element == Found::brokenText)
                return false;
            if (element == Found::value && !m_reader.readString(texts.emplace_back()))
                return corrupted();
        }
        // nextElement() returns false both at the closing bracket and on an error; only failed()
        // tells them apart.
        if (m_reader.failed())
            return corrupted();
        values = std::move(texts);
        return true;
    }

    bool readByteCount(std::optional<qint64>& value, const Place& place) {
        const char* expected = "expected a whole number of bytes";
        const Found found = pageValue(Type::number, place, expected);
        if (found != Found::value)
            return found == Found::nothing;
        // The optional form of readNumber() lets a number too large for a double, such as 1e400,
        // be dropped like any other unusable size. The plain form used by readInt() has no such
        // way out.
        std::optional<double> number;
        if (!m_reader.readNumber(number))
            return corrupted();
        // The tests run before the cast, so the conversion to qint64 is exact: 0 and 2^53 pass, -1
        // and 1.5 are noted and left out.
        if (!number || std::trunc(*number) != *number || *number < 0 || *number > largestByteCount)
            ignore(place.path(), expected);
        else
            value = static_cast<qint64>(*number);
        return true;
    }

    // A required text: null is a missing value.
    bool readRequired(QString& value, bool& seen, const Place& place) {
        // A fresh optional makes null visible, since readString() leaves its target untouched for
        // null. "slug": null thus ends as valueNotFound, whereas a missing slug is found later by
        // require() as keyNotFound.
        std::optional<QString> text;
        if (!readString(text, place))
            return false;
        if (!text)
            return problem(Error::Kind::valueNotFound, place);
        value = std::move(*text);
        seen = true;
        return true;
    }

    // Reads each element of the array under `key` (null: no elements, more than `maximum`: too large)
    // with `readElement`.
    template <typename ReadElement>
    bool readObjects(const char* key, qsizetype maximum, ReadElement readElement) {
        // Names the array as a whole, for faults that belong to no single element: "apps" rather
        // than "apps[3]".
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
            // Checked once a further element is known to exist and before it is read: an array of
            // exactly `maximum` elements passes, and the first one beyond it ends the reading.
            if (index >= maximum)
                return problem(Error::Kind::tooLarge, place, "too many elements");
            if (!typeOf(type))
                return false;
            if (type != Type::object)
                return problem(type == Type::null ? Error::Kind::valueNotFound : Error::Kind::typeMismatch, element,
                               "expected an object");
            // readElement() must consume the whole object, or nextElement() would start in the
            // middle of it.
            if (!readElement(element))
                return false;
        }
        return !m_reader.failed() || corrupted();
    }

    // Reads the members of one object; `readMember(key, place)` reads the value of a key it knows
    // and answers nothing for any other key, whose value is then skipped.
    template <typename ReadMember>
    bool readMembers(Place place, ReadMember readMember) {
        // Callers that have not checked for an object themselves would get a corrupt document here
        // instead of a type mismatch; readRoot() and readObjects() check first.
        if (!m_reader.beginObject())
            return corrupted();
        QByteArrayView key;
        while (m_reader.nextKey(key)) {
            // `place` is this call's own copy, so the caller's stays without a key and can still
            // be used by require() afterwards.
            place.key = key;
            const std::optional<bool> read = readMember(key, place);
            // An absent answer means an unknown key: its value is skipped, so new keys in the
            // document do no harm, but it must still be sound JSON. The "||" binds more tightly
            // than "?:", so corrupted() belongs to the skipping branch alone.
            if (!(read ? *read : m_reader.skipValue() || corrupted()))
                return false;
        }
        return !m_reader.failed() || corrupted();
    }

    // To be called after the whole object has been read, since members may come in any order. For
    // app 3 without a slug the path is "apps[3].slug".
    bool require(bool seen, const Place& place, const char* key) {
        return seen || problem(Error::Kind::keyNotFound, {place.array, place.index, QByteArrayView(key)});
    }

    bool readApp(ShelfAppDTO& app, const Place& place) {
        // Flags rather than a test for empty text: "slug": "" counts as present and is accepted.
        bool hasSlug = false;
        bool hasName = false;
        // Held as optionals because the record's own fields cannot express absence; missing and
        // null both end as the defaults set after the loop.
        std::optional<QString> tagline;
        std::optional<bool> comingSoon;
        const bool ok = readMembers(place, [&](QByteArrayView key, const Place& at) -> std::optional<bool> {
            if (key == "slug")
                return readRequired(app.slug, hasSlug, at);
            if (key == "name")
                return readRequired(app.name, hasName, at);
            if (key == "tagline")
                return readString(tagline, at);
            if (key == "category")
                return readString(app.category, at);
            if (key == "ratingPercent")
                return readInt(app.ratingPercent, at);
            if (key == "platform")
                return readString(app.platform, at);
            if (key == "accent")
                return readString(app.accent, at);
            if (key == "iconUrl")
                return readString(app.iconUrl, at);
            if (key == "iconSymbol")
                return readString(app.iconSymbol, at);
            if (key == "comingSoon")
                return readBool(comingSoon, at);
            if (key == "trendingRank")
                return readInt(app.trendingRank, at);
            if (key == "version")
                return readString(app.version, at);
            if (key == "description")
                return readPageText(app.description, at);
            if (key == "screenshots")
                return readPageTexts(app.screenshots, at);
            if (key == "releaseNotes")
                return readPageText(app.releaseNotes, at);
            if (key == "downloadSize")
                return readByteCount(app.downloadSize, at);
            if (key == "developer")
                return readPageText(app.developer, at);
            if (key == "website")
                return readPageText(app.website, at);
            return std::nullopt;
        });
        app.tagline = tagline.value_or(QString());
        app.comingSoon = comingSoon.value_or(false);
        // An error met while reading the members comes first; when both keys are missing, slug is
        // the one reported.
        return ok && require(hasSlug, place, "slug") && require(hasName, place, "name");
    }

    bool readBanner(ShelfBannerDTO& banner, const Place& place) {
        bool hasSlug = false;
        // As in readApp(), these two have plain fields in the record, so the defaults are applied
        // after the members are read.
        std::optional<QString> headline;
        std::optional<int> sortOrder;
        const bool ok = readMembers(place, [&](QByteArrayView key, const Place& at) -> std::optional<bool> {
            if (key == "slug")
                return readRequired(banner.slug, hasSlug, at);
            if (key == "id")
                return readString(banner.id, at);
            if (key == "appName")
                return readString(banner.appName, at);
            if (key == "headline")
                return readString(headline, at);
            if (key == "subheadline")
                return readString(banner.subheadline, at);
            if (key == "featureTag")
                return readString(banner.featureTag, at);
            if (key == "ratingPercent")
                return readInt(banner.ratingPercent, at);
            if (key == "ratingLabel")
                return readString(banner.ratingLabel, at);
            if (key == "platform")
                return readString(banner.platform, at);
            if (key == "accent")
                return readString(banner.accent, at);
            if (key == "iconUrl")
                return readString(banner.iconUrl, at);
            if (key == "iconSymbol")
                return readString(banner.iconSymbol, at);
            if (key == "imageUrl")
                return readString(banner.imageUrl, at);
            if (key == "sortOrder")
                return readInt(sortOrder, at);
            if (key == "showsInstall")
                return readBool(banner.showsInstall, at);
            return std::nullopt;
        });
        banner.headline = headline.value_or(QString());
        banner.sortOrder = sortOrder.value_or(0);
        // Only the slug is required; a banner without a headline is kept with an empty one.
        return ok && require(hasSlug, place, "slug");
    }

    bool readRoot(ShelfResponse& response) {
        Type type;
        if (!typeOf(type))
            return false;
        if (type != Type::object)
            return problem(Error::Kind::typeMismatch, {}, "expected an object");
        std::optional<int> version;
        const bool ok = readMembers({}, [&](QByteArrayView key, const Place& at) -> std::optional<bool> {
            if (key == "version")
                return readInt(version, at);
            if (key == "updatedAt")
                return readString(response.updatedAt, at);
            if (key == "banners") {
                // Elements are appended to the response directly, so without this a repeated
                // "banners" key would add to the first array. The last one counts, and a null
                // there leaves the list empty.
                response.banners.clear();
                return readObjects("banners", std::numeric_limits<qsizetype>::max(), [&](const Place& element) {
                    return readBanner(response.banners.emplace_back(), element);
                });
            }
            if (key == "apps") {
                response.apps.clear();
                // Only the apps have a limit of their own; the banners are bounded by the size
                // limit on the document.
                return readObjects("apps", ShelfDecoder::maximumApps, [&](const Place& element) {
                    // The record is appended first and filled in place. If reading it fails, the
                    // partly filled one stays in `response`, which parse() then does not return.
                    return readApp(response.apps.emplace_back(), element);
                });
            }
            return std::nullopt;
        });
        // Any int is accepted as a version and passed on; only an absent or null one becomes 1.
        response.version = version.value_or(1);
        return ok;
    }

    JsonReader m_reader;
    // Set at most once; from then on every level returns false up to parse().
    std::optional<Error> m_error;
    QStringList m_ignored;
    qsizetype m_ignoredCount = 0;
};

// One line for the whole document, however many values it left out.
void logIgnoredValues(const ShelfParser& parser) {
    const qsizetype count = parser.ignoredCount();
    if (count == 0)
        return;
    QString named = parser.ignoredValues().join(QStringLiteral(", "));
    // With 12 values left out, ten are named and the line ends in "and 2 more".
    if (count > parser.ignoredValues().size())
        named += QStringLiteral(" and %1 more").arg(count - parser.ignoredValues().size());
    qCWarning(lcShelf).noquote() << QStringLiteral("[Shelf] ignored %1 unusable %2: %3")
                                        .arg(count)
                                        .arg(count == 1 ? QStringLiteral("value") : QStringLiteral("values"), named);
}
} // namespace

Result<ShelfResponse, ShelfDecodingError> ShelfDecoder::decode(const QByteArray& bytes) {
    // Checked before any parsing, so an oversized document costs no decoding; one of exactly
    // maximumBytes is still read.
    if (bytes.size() > maximumBytes)
        return Error{Error::Kind::tooLarge, QString(), QStringLiteral("more than %1 bytes").arg(maximumBytes)};
    ShelfParser parser(bytes);
    auto response = parser.parse();
    // A refused document returns its error without this line, even if values had been left out
    // before the error.
    if (response)
        logIgnoredValues(parser);
    return response;
}
