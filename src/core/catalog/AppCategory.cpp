/*
 * Maps the app categories to their identifiers, symbols and translated titles, and maps words back
 * to categories. Identifiers and symbols come from one constant table, titles from a switch. A new
 * category needs an entry in the enum, the table, title() and all().
 */
#include "AppCategory.h"

#include <QCoreApplication>
#include <array>

namespace {
struct CategoryInfo {
    AppCategory category;
    const char16_t* rawValue;
    const char16_t* symbol;
};

// The rows must stand in the enum's order, because info() uses the enum's value as the index:
// aiTools is 4 and finds the fifth row.
constexpr std::array<CategoryInfo, 5> kCategories{{
    {AppCategory::focus, u"Focus", u"target"},
    {AppCategory::privacy, u"Privacy", u"lock.shield"},
    {AppCategory::create, u"Create", u"paintbrush.pointed"},
    {AppCategory::build, u"Build", u"hammer"},
    {AppCategory::aiTools, u"AI Tools", u"sparkles"},
}};

const CategoryInfo& info(AppCategory category) {
    // at() throws for a value beyond the table instead of reading past it.
    return kCategories.at(static_cast<size_t>(category));
}
} // namespace

QString AppCategories::rawValue(AppCategory category) {
    return QString::fromUtf16(info(category).rawValue);
}

QString AppCategories::title(AppCategory category) {
    // The titles are written out here rather than taken from the table because Qt's translation
    // tools collect literal strings from translate() calls.
    switch (category) {
    case AppCategory::focus:
        //: A category of apps: apps that help one concentrate.
        return QCoreApplication::translate("AppCategory", "Focus");
    case AppCategory::privacy:
        return QCoreApplication::translate("AppCategory", "Privacy");
    case AppCategory::create:
        //: A category of apps: creative tools.
        return QCoreApplication::translate("AppCategory", "Create");
    case AppCategory::build:
        //: A category of apps: developer tools.
        return QCoreApplication::translate("AppCategory", "Build");
    case AppCategory::aiTools:
        return QCoreApplication::translate("AppCategory", "AI Tools");
    }
    Q_UNREACHABLE();
}

QString AppCategories::symbolName(AppCategory category) {
    return QString::fromUtf16(info(category).symbol);
}

std::optional<AppCategory> AppCategories::fromRawValue(const QString& rawValue) {
    for (const auto& entry : kCategories) {
        if (rawValue == QString::fromUtf16(entry.rawValue))
            return entry.category;
    }
    return std::nullopt;
}

AppCategory AppCategories::fromRemote(const std::optional<QString>& remote) {
    if (!remote)
        return AppCategory::focus;
    // Spaces and case are dropped first, so " Dev " is read as "dev" and gives build.
    const QString word = remote->trimmed().toLower();
    if (word == u"education" || word == u"creative")
        return AppCategory::create;
    if (word == u"privacy")
        return AppCategory::privacy;
    if (word == u"dev" || word == u"build")
        return AppCategory::build;
    // "essentials", "productivity", "focus" and every other word.
    return AppCategory::focus;
}

const QList<AppCategory>& AppCategories::all() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const QList<AppCategory> categories{AppCategory::focus, AppCategory::privacy, AppCategory::create,
                                               AppCategory::build, AppCategory::aiTools};
    return categories;
}
