#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace AppCategoryNS {
Q_NAMESPACE
// The five categories, in the order they are listed.
enum class AppCategory { focus, privacy, create, build, aiTools };
Q_ENUM_NS(AppCategory)
} // namespace AppCategoryNS
using AppCategoryNS::AppCategory;

namespace AppCategories {
// "Focus", "Privacy", "Create", "Build", "AI Tools": the title and the identifier.
QString rawValue(AppCategory category);
// The name the window and the command line show, in the member's language.
QString title(AppCategory category);
QString symbolName(AppCategory category);
// Exactly one of the five raw values (case-sensitive), or nothing.
std::optional<AppCategory> fromRawValue(const QString& rawValue);
// The shelf document's loose category words; never fails, falls back to focus.
AppCategory fromRemote(const std::optional<QString>& remote);
const QList<AppCategory>& all();
} // namespace AppCategories
