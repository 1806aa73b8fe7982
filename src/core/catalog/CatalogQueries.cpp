/*
 * Answers each list request by scanning the given apps and copying out the matches; nothing is
 * kept between calls. Most queries run through one filter that keeps list order, and the ranked
 * ones then sort its result stably, so ties stay in list order. Installed apps are recognised by
 * name, while lookup and the featured order go by id. Search picks one of two ways of ignoring
 * case, depending on the language of the default locale.
 */
#include "CatalogQueries.h"

#include <QHash>
#include <QLocale>
#include <QStringMatcher>

#include <algorithm>
#include <array>
#include <limits>

namespace {
// Copies the apps for which `keep` is true, in list order; an empty input gives an empty list.
template <typename Predicate>
QList<CatalogApp> filtered(const QList<CatalogApp>& apps, Predicate keep) {
    QList<CatalogApp> result;
    for (const CatalogApp& app : apps) {
        if (keep(app))
            result.append(app);
    }
    return result;
}

// Case folding is the same everywhere except for the dotted and dotless i of Turkish and
// Azerbaijani and the retained dot of Lithuanian; those languages lower both texts by their rules.
bool hasOwnCaseRules(const QLocale& locale) {
    const QLocale::Language language = locale.language();
    return language == QLocale::Turkish || language == QLocale::Azerbaijani || language == QLocale::Lithuanian;
}

// The enum value serves as the slot in the array of search(); at() there throws if a value lies
// outside its five slots.
size_t index(AppCategory category) {
    return static_cast<size_t>(category);
}
} // namespace

const CatalogApp* CatalogQueries::app(const QList<CatalogApp>& apps, const QString& id) {
    const auto found = std::find_if(apps.cbegin(), apps.cend(), [&](const CatalogApp& app) { return app.id == id; });
    return found == apps.cend() ? nullptr : &*found;
}

QList<CatalogApp> CatalogQueries::featuredApps(const QList<CatalogApp>& apps, const QStringList& featuredOrder) {
    QList<CatalogApp> candidates = filtered(apps, [](const CatalogApp& app) { return app.bannerImageUrl.has_value(); });
    // The fallback applies to the whole list, not per app: a single app with a banner is enough to
    // leave out those that have only a headline.
    if (candidates.isEmpty())
        candidates = filtered(apps, [](const CatalogApp& app) { return app.heroHeadline.has_value(); });
    if (featuredOrder.isEmpty())
        return candidates;

    QHash<QString, int> position;
    position.reserve(featuredOrder.size());
    for (int i = 0; i < featuredOrder.size(); ++i) {
        // Only the first place of a repeated id counts: for the order a, b, a the positions are a
        // = 0 and b = 1.
        if (!position.contains(featuredOrder.at(i)))
            position.insert(featuredOrder.at(i), i);
    }
    // An id missing from the order ranks as the largest int, so it sorts behind every listed one;
    // the stable sort then leaves such apps in list order.
    const auto rank = [&](const CatalogApp& app) { return position.value(app.id, std::numeric_limits<int>::max()); };
    std::stable_sort(candidates.begin(), candidates.end(),
                     [&](const CatalogApp& a, const CatalogApp& b) { return rank(a) < rank(b); });
    return candidates;
}

QList<CatalogApp> CatalogQueries::trending(const QList<CatalogApp>& apps) {
    QList<CatalogApp> ranked = filtered(apps, [](const CatalogApp& app) { return app.trendingRank.has_value(); });
    std::stable_sort(ranked.begin(), ranked.end(), [](const CatalogApp& a, const CatalogApp& b) {
        return a.trendingRank.value_or(99) < b.trendingRank.value_or(99);
    });
    return ranked;
}

QList<CatalogApp> CatalogQueries::quorvaneApps(const QList<CatalogApp>& apps, const QSet<QString>& installedNames) {
    QList<CatalogApp> result = trending(apps);
    result.removeIf([&](const CatalogApp& app) { return installedNames.contains(app.name); });
    return result;
}

QList<CatalogApp> CatalogQueries::downloadedApps(const QList<CatalogApp>& apps, const QSet<QString>& installedNames) {
    return filtered(apps, [&](const CatalogApp& app) { return installedNames.contains(app.name); });
}

QList<CatalogApp> CatalogQueries::appsIn(const QList<CatalogApp>& apps, AppCategory category) {
    return filtered(apps, [=](const CatalogApp& app) { return app.category == category; });
}

QList<CatalogApp> CatalogQueries::search(const QList<CatalogApp>& apps, const QString& query) {
    const QString trimmed = query.trimmed();
    if (trimmed.isEmpty())
        return apps;
    const QLocale locale;
    if (hasOwnCaseRules(locale)) {
        // Query and fields must be lowered by the same locale. In Turkish "I" becomes "ı", so the
        // query "ISI" finds "ısı" but not "isi".
        const QString needle = locale.toLower(trimmed);
        return filtered(apps, [&](const CatalogApp& app) {
            return locale.toLower(app.name).contains(needle) || locale.toLower(app.tagline).contains(needle) ||
                   locale.toLower(app.categoryTitle()).contains(needle);
        });
    }
    // Whether each category title matches, decided once per query.
    std::array<bool, 5> categoryMatches{};
    // The raw value of a category matches as well as its title, so an app can be found by a word
    // that its name and tagline lack.
    for (AppCategory category : AppCategories::all())
        categoryMatches.at(index(category)) =
            AppCategories::rawValue(category).contains(trimmed, Qt::CaseInsensitive) ||
            AppCategories::title(category).contains(trimmed, Qt::CaseInsensitive);
    // One matcher per query: its skip table is built once for all apps.
    const QStringMatcher matcher(trimmed, Qt::CaseInsensitive);
    return filtered(apps, [&](const CatalogApp& app) {
        return categoryMatches.at(index(app.category)) || matcher.indexIn(app.name) >= 0 ||
               matcher.indexIn(app.tagline) >= 0;
    });
}

bool CatalogQueries::needsUpdate(const CatalogApp& app, const QSet<QString>& installedNames,
                                 const std::function<std::optional<QString>(const QString&)>& installedVersion) {
    // The cheap checks come first, so `installedVersion` is asked only about apps that are
    // installed and have a version to compare with.
    if (!installedNames.contains(app.name) || app.comingSoon || !app.version || app.version->isEmpty())
        return false;
    const std::optional<QString> installed = installedVersion(app.name);
    // Any difference counts, in either direction: 1.5 installed against 1.4 in the catalog also
    // reports an update.
    return installed && !installed->isEmpty() && *installed != *app.version;
}

QList<CatalogApp>
CatalogQueries::appsNeedingUpdate(const QList<CatalogApp>& apps, const QSet<QString>& installedNames,
                                  const std::function<std::optional<QString>(const QString&)>& installedVersion) {
    return filtered(apps, [&](const CatalogApp& app) { return needsUpdate(app, installedNames, installedVersion); });
}
