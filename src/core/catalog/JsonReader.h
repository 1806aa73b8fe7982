#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// A strict pull reader over one JSON text (RFC 8259, UTF-8, strings that are whole text), for decoders that turn a
// document straight into their records without building a generic tree first. After the first error every call fails
// and error() explains it.
class JsonReader {
public:
    enum class Type { null, boolean, number, string, array, object, invalid };

    explicit JsonReader(QByteArrayView text);

    // The type of the next value, without reading it.
    Type peek();

    bool readNull();
    bool readBool(bool& value);
    bool readNumber(double& value);
    // The same, except that a number beyond the range of a double is read all the same and gives
    // nothing: a value the caller may refuse on its own, where the text itself is sound.
    bool readNumber(std::optional<double>& value);
    bool readString(QString& value);
    // Reads and drops any value, nested ones included.
    bool skipValue();

    // Objects: beginObject(), then nextKey() until it returns false; the key's value is read
    // next. Keys with escapes are unescaped into a buffer that lives until the next call.
    bool beginObject();
    bool nextKey(QByteArrayView& key);
    // Arrays: beginArray(), then nextElement() until it returns false; the element is read next.
    bool beginArray();
    bool nextElement();

    // True when only white space follows the last value read.
    bool atEnd();

    bool failed() const { return !m_error.isEmpty(); }
    const QString& error() const { return m_error; }

private:
    bool fail(const char* what);
    void skipWhitespace();
    bool expect(char c);
    // Moves past the number at the current position; false when there is none.
    bool scanNumber(const char*& end);
    bool readRawString(QByteArrayView& raw, bool& escaped);
    // Escapes must give whole text: no NUL, no surrogate without its partner.
    bool unescape(QByteArrayView raw, QString& value);
    // The four hex digits of a \u escape at `p`, which moves past them.
    bool readEscapedUnit(const char*& p, const char* end, char16_t& unit);
    // Shared by objects and arrays: after the opening bracket, whether another member follows.
    bool nextMember(char closing);

    const char* m_begin;
    const char* m_at;
    const char* m_end;
    // Whether the container just opened has had a member yet (one flag per open container).
    QByteArray m_firstMember;
    QByteArray m_keyBuffer;
    QString m_error;
};
