/*
 * Converts between text and UTC instants, checking the text's shape with a regular expression
 * before Qt reads the values.
 */
#include "InternetDateTime.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace {
std::optional<QDateTime> parseMatching(const QString& text, bool fractional) {
    static const QRegularExpression whole(
        QStringLiteral(R"(^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}(Z|[+-]\d{2}:\d{2})$)"));
    static const QRegularExpression withFraction(
        QStringLiteral(R"(^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d+(Z|[+-]\d{2}:\d{2})$)"));
    // Qt alone would accept looser forms, such as a text without an offset, which it takes as
    // local time.
    if (!(fractional ? withFraction : whole).match(text).hasMatch())
        return std::nullopt;
    // The pattern only counts digits: month 13 passes it and is turned away here as invalid.
    QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        return std::nullopt;
    return parsed.toUTC();
}
} // namespace

QString InternetDateTime::format(const QDateTime& instant) {
    return instant.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + u'Z';
}

std::optional<QDateTime> InternetDateTime::parse(const QString& text) {
    return parseMatching(text, false);
}

std::optional<QDateTime> InternetDateTime::parseWithFractionalSeconds(const QString& text) {
    return parseMatching(text, true);
}
