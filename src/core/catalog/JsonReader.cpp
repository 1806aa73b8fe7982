/*
 * Reads JSON as a stream: the caller asks for the next value, key or element, and one position
 * moves forward through the text without a tree being built. Objects and arrays are walked by a
 * begin call followed by nextKey() or nextElement() until it returns false, with each value read
 * or skipped in between. The first failure is kept and moves the position to the end, so later
 * reads fail too. Because false from the walking calls means either "closed" or "failed", the
 * caller has to check failed() after a loop.
 */
#include "JsonReader.h"

#include <QStringDecoder>

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {
// Deep enough for any real document, shallow enough to keep the recursion of skipValue() safe.
constexpr qsizetype maximumDepth = 512;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The value of a hex digit in either case, as 'b' = 11, or -1 for any other character.
int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isAscii(QByteArrayView bytes) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and pass
    // the comparison.
    return std::ranges::all_of(bytes, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool isUtf8(QByteArrayView bytes) {
    if (isAscii(bytes))
        return true;
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // decode() converts only when its result is turned into a QString, so this assignment does the
    // work and must come before hasError(). Being stateless, the decoder counts a sequence cut off
    // at the end as an error.
    const QString ignored = decoder.decode(bytes);
    return !decoder.hasError();
}

// Appends UTF-8 text, refusing malformed sequences.
bool appendUtf8(QByteArrayView bytes, QString& value) {
    if (isAscii(bytes)) {
        value.append(QLatin1StringView(bytes.data(), bytes.size()));
        return true;
    }
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    value.append(decoder.decode(bytes));
    return !decoder.hasError();
}
} // namespace

// Keeps pointers into the text and no copy, so the bytes must outlive the reader and the views it
// hands out. Error offsets count from the very first byte, a byte order mark included.
JsonReader::JsonReader(QByteArrayView text)
    : m_begin(text.data())
    , m_at(text.data())
    , m_end(text.data() + text.size()) {
    // A byte order mark may open the text; it is not part of it.
    if (text.startsWith(QByteArrayView("\xEF\xBB\xBF")))
        m_at += 3;
}

// Records the first error only and returns false, so callers can write `return fail(...)`. The
// offset is taken before the position jumps to the end.
bool JsonReader::fail(const char* what) {
    if (m_error.isEmpty()) {
        m_error = QStringLiteral("%1 at offset %2").arg(QLatin1StringView(what)).arg(m_at - m_begin);
        m_at = m_end;
    }
    return false;
}

void JsonReader::skipWhitespace() {
    while (m_at < m_end && (*m_at == ' ' || *m_at == '\n' || *m_at == '\r' || *m_at == '\t'))
        ++m_at;
}

bool JsonReader::expect(char c) {
    skipWhitespace();
    if (m_at >= m_end || *m_at != c)
        return fail(m_at >= m_end ? "unexpected end of text" : "unexpected character");
    ++m_at;
    return true;
}

// Judges by the first character alone and consumes nothing but whitespace: "nul" peeks as null,
// and only readNull() then refuses it.
JsonReader::Type JsonReader::peek() {
    skipWhitespace();
    if (failed() || m_at >= m_end)
        return Type::invalid;
    switch (*m_at) {
    case 'n':
        return Type::null;
    case 't':
    case 'f':
        return Type::boolean;
    case '"':
        return Type::string;
    case '[':
        return Type::array;
    case '{':
        return Type::object;
    default:
        return *m_at == '-' || isDigit(*m_at) ? Type::number : Type::invalid;
    }
}

bool JsonReader::readNull() {
    skipWhitespace();
    // What follows the word is not checked here: in "nullx" the x is left over and makes the next
    // structural read fail.
    if (m_end - m_at < 4 || std::memcmp(m_at, "null", 4) != 0)
        return fail("expected null");
    m_at += 4;
    return true;
}

bool JsonReader::readBool(bool& value) {
    skipWhitespace();
    if (m_end - m_at >= 4 && std::memcmp(m_at, "true", 4) == 0) {
        m_at += 4;
        value = true;
        return true;
    }
    if (m_end - m_at >= 5 && std::memcmp(m_at, "false", 5) == 0) {
        m_at += 5;
        value = false;
        return true;
    }
    return fail("expected true or false");
}

// Finds the end of a number by JSON's grammar without moving past it. This has to come before
// std::from_chars, which also takes forms JSON forbids, such as "1." or "inf".
bool JsonReader::scanNumber(const char*& end) {
    skipWhitespace();
    const char* p = m_at;
    if (p < m_end && *p == '-')
        ++p;
    // A leading zero stands alone: for "01" the number ends after the 0, and the left-over 1 fails
    // at the next structural read.
    if (p < m_end && *p == '0') {
        ++p;
    } else if (p < m_end && isDigit(*p)) {
        while (p < m_end && isDigit(*p))
            ++p;
    } else {
        return fail("malformed number");
    }
    if (p < m_end && *p == '.') {
        ++p;
        if (p >= m_end || !isDigit(*p))
            return fail("malformed number");
        while (p < m_end && isDigit(*p))
            ++p;
    }
    if (p < m_end && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p < m_end && (*p == '+' || *p == '-'))
            ++p;
        if (p >= m_end || !isDigit(*p))
            return fail("malformed number");
        while (p < m_end && isDigit(*p))
            ++p;
    }
    end = p;
    return true;
}

// The strict form: a number that a double cannot hold is an error.
bool JsonReader::readNumber(double& value) {
    std::optional<double> number;
    if (!readNumber(number))
        return false;
    if (!number)
        return fail("number out of range");
    value = *number;
    return true;
}

// The lenient form: a well-formed number beyond the range of a double, as 1e999, gives an empty
// optional and reading goes on after it; only malformed text fails.
bool JsonReader::readNumber(std::optional<double>& value) {
    const char* end = nullptr;
    if (!scanNumber(end))
        return false;
    double number = 0;
    const auto [last, error] = std::from_chars(m_at, end, number);
    if (error == std::errc() && last == end)
        value = number;
    else if (error == std::errc::result_out_of_range)
        value.reset();
    else
        return fail("malformed number");
    m_at = end;
    return true;
}

// Gives the bytes between the quotes as a view into the text, with escapes still in place, and
// tells whether there are any, so that plain strings need no second pass.
bool JsonReader::readRawString(QByteArrayView& raw, bool& escaped) {
    if (!expect('"'))
        return false;
    const char* start = m_at;
    escaped = false;
    while (m_at < m_end) {
        const char c = *m_at;
        if (c == '"') {
            raw = QByteArrayView(start, m_at - start);
            ++m_at;
            return true;
        }
        if (static_cast<unsigned char>(c) < 0x20)
            return fail("control character in string");
        // Steps over the escaped character as well, so an escaped quote does not end the string:
        // `a\"b"` yields the raw text `a\"b`. The length check is what lets unescape() read one
        // character after every backslash.
        if (c == '\\') {
            escaped = true;
            if (m_end - m_at < 2)
                break;
            ++m_at;
        }
        ++m_at;
    }
    return fail("unterminated string");
}

bool JsonReader::readEscapedUnit(const char*& p, const char* end, char16_t& unit) {
    if (end - p < 4)
        return fail("malformed \\u escape");
    unit = 0;
    for (int i = 0; i < 4; ++i) {
        const int digit = hexValue(p[i]);
        if (digit < 0)
            return fail("malformed \\u escape");
        // Each digit shifts the earlier ones by four bits: "00e9" goes 0, 0, 14, 233. `p` moves on
        // only when all four are valid.
        unit = static_cast<char16_t>(unit * 16 + digit);
    }
    p += 4;
    return true;
}

bool JsonReader::unescape(QByteArrayView raw, QString& value) {
    // Enough for the whole result, as neither an escape nor a UTF-8 sequence gives more UTF-16
    // units than it has bytes.
    value.reserve(raw.size());
    const char* p = raw.data();
    const char* end = p + raw.size();
    while (p < end) {
        const char* plain = p;
        // A backslash byte never occurs inside a multi-byte UTF-8 sequence, so splitting here
        // cannot cut a character in two.
        while (p < end && *p != '\\')
            ++p;
        if (!appendUtf8(QByteArrayView(plain, p - plain), value))
            return fail("malformed UTF-8 in string");
        if (p >= end)
            break;
        ++p; // the backslash; readRawString() made sure a character follows
        switch (*p++) {
        case '"':
            value.append(u'"');
            break;
        case '\\':
            value.append(u'\\');
            break;
        case '/':
            value.append(u'/');
            break;
        case 'b':
            value.append(u'\b');
            break;
        case 'f':
            value.append(u'\f');
            break;
        case 'n':
            value.append(u'\n');
            break;
        case 'r':
            value.append(u'\r');
            break;
        case 't':
            value.append(u'\t');
            break;
        case 'u': {
            char16_t unit = 0;
            if (!readEscapedUnit(p, end, unit))
                return false;
            if (unit == 0)
                return fail("NUL in string");
            if (QChar::isLowSurrogate(unit))
                return fail("lone surrogate in string");
            value.append(QChar(unit));
            if (!QChar::isHighSurrogate(unit))
                break;
            // Only a low surrogate may follow, escaped as well.
            char16_t low = 0;
            if (end - p < 2 || p[0] != '\\' || p[1] != 'u')
                return fail("lone surrogate in string");
            p += 2;
            if (!readEscapedUnit(p, end, low))
                return false;
            if (!QChar::isLowSurrogate(low))
                return fail("lone surrogate in string");
            value.append(QChar(low));
            break;
        }
        default:
            return fail("unknown escape in string");
        }
    }
    return true;
}

bool JsonReader::readString(QString& value) {
    QByteArrayView raw;
    bool escaped = false;
    if (!readRawString(raw, escaped))
        return false;
    value.clear();
    if (escaped)
        return unescape(raw, value);
    if (!appendUtf8(raw, value))
        return fail("malformed UTF-8 in string");
    return true;
}

bool JsonReader::beginObject() {
    if (m_firstMember.size() >= maximumDepth)
        return fail("nested too deeply");
    if (!expect('{'))
        return false;
    // One byte per open container, '\1' until its first member is reached; the length is therefore
    // the current depth.
    m_firstMember.append('\1');
    return true;
}

bool JsonReader::beginArray() {
    if (m_firstMember.size() >= maximumDepth)
        return fail("nested too deeply");
    if (!expect('['))
        return false;
    m_firstMember.append('\1');
    return true;
}

// Moves to the next member of the innermost container. For "[1,2]" the first call clears the mark
// and wants no comma, the second takes the comma, and the third consumes the bracket, drops the
// container and returns false. In "[1,]" the comma is accepted, and reading the missing value then
// fails.
bool JsonReader::nextMember(char closing) {
    skipWhitespace();
    if (failed() || m_firstMember.isEmpty())
        return false;
    if (m_at >= m_end)
        return fail("unexpected end of text");
    if (*m_at == closing) {
        ++m_at;
        m_firstMember.chop(1);
        return false;
    }
    if (m_firstMember.back() == '\1') {
        m_firstMember.back() = '\0';
        return true;
    }
    if (*m_at != ',')
        return fail("expected a comma");
    ++m_at;
    return true;
}

// The key is a view: into the text if it has no escapes, otherwise into a buffer that the next
// escaped key overwrites, including one in a nested object. Use or copy it before reading on.
bool JsonReader::nextKey(QByteArrayView& key) {
    if (!nextMember('}'))
        return false;
    bool escaped = false;
    if (!readRawString(key, escaped))
        return false;
    if (escaped) {
        QString unescaped;
        if (!unescape(key, unescaped))
            return false;
        m_keyBuffer = unescaped.toUtf8();
        key = m_keyBuffer;
    } else if (!isUtf8(key)) {
        return fail("malformed UTF-8 in string");
    }
    return expect(':');
}

bool JsonReader::nextElement() {
    return nextMember(']');
}

// Checks what it skips as strictly as a real read would, including escapes and UTF-8. It calls
// itself for nested values; the depth limit in beginArray() and beginObject() bounds that
// recursion.
bool JsonReader::skipValue() {
    switch (peek()) {
    case Type::null:
        return readNull();
    case Type::boolean: {
        bool ignored = false;
        return readBool(ignored);
    }
    case Type::number: {
        double ignored = 0;
        return readNumber(ignored);
    }
    case Type::string: {
        QByteArrayView raw;
        bool escaped = false;
        QString ignored;
        return readRawString(raw, escaped) &&
               (escaped ? unescape(raw, ignored) : isUtf8(raw) || fail("malformed UTF-8 in string"));
    }
    case Type::array:
        if (!beginArray())
            return false;
        while (nextElement()) {
            if (!skipValue())
                return false;
        }
        // The loop also ends on an error, so a closed array has to be told from a failed one here.
        return !failed();
    case Type::object: {
        if (!beginObject())
            return false;
        QByteArrayView key;
        while (nextKey(key)) {
            if (!skipValue())
                return false;
        }
        return !failed();
    }
    case Type::invalid:
        break;
    }
    return fail(m_at >= m_end ? "unexpected end of text" : "unexpected character");
}

bool JsonReader::atEnd() {
    skipWhitespace();
    // After a failure the position is at the end too, so failed() must be checked as well. Text
    // left after the top-level value shows up only through this call.
    return !failed() && m_at == m_end;
}
