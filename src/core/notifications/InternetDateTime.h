#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// ISO 8601 internet date-times ("2025-03-01T09:30:00Z", "2025-03-01T11:30:00+02:00").
namespace InternetDateTime {
// UTC, whole seconds, "Z" suffix; sub-second precision is dropped.
QString format(const QDateTime& instant);
// Only the form without fractional seconds.
std::optional<QDateTime> parse(const QString& text);
// Only the form with fractional seconds.
std::optional<QDateTime> parseWithFractionalSeconds(const QString& text);
} // namespace InternetDateTime
