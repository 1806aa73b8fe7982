#pragma once

#include "CatalogApp.h"

#include <QList>
#include <QSet>
#include <QStringList>

#include <functional>

// The lists the screens ask the catalog for, computed from its current state on every call.
namespace CatalogQueries {
// The first app whose id is `id` exactly, or null; valid while `apps` stays unchanged.
const CatalogApp* app(const QList<CatalogApp>& apps, const QString& id);
// The apps with banner artwork, else those with a hero headline, ordered by their first place in
// `featuredOrder` (apps not in it last, in list order).
QList<CatalogApp> featuredApps(const QList<CatalogApp>& apps, const QStringList& featuredOrder);
// The apps with a trending rank, best first; equal ranks keep list order.
QList<CatalogApp> trending(const QList<CatalogApp>& apps);
// Trending apps that are not installed.
QList<CatalogApp> quorvaneApps(const QList<CatalogApp>& apps, const QSet<QString>& installedNames);
// Apps that are installed, in list order.
QList<CatalogApp> downloadedApps(const QList<CatalogApp>& apps, const QSet<QString>& installedNames);
QList<CatalogApp> appsIn(const QList<CatalogApp>& apps, AppCategory category);
// The apps whose name, tagline or category title contains the trimmed query, ignoring case the
// way the user's language does; all apps for a blank query.
QList<CatalogApp> search(const QList<CatalogApp>& apps, const QString& query);

// The version rule: installed, not coming soon, both versions non-empty and different as texts
// (case-sensitive, no numeric reading: 1.4 and 1.4.0 differ).
bool needsUpdate(const CatalogApp& app, const QSet<QString>& installedNames,
                 const std::function<std::optional<QString>(const QString&)>& installedVersion);
QList<CatalogApp> appsNeedingUpdate(const QList<CatalogApp>& apps, const QSet<QString>& installedNames,
                                    const std::function<std::optional<QString>(const QString&)>& installedVersion);
} // namespace CatalogQueries
