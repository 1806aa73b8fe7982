#pragma once

#include "catalog/CatalogApp.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QUrl>

// What a featured app's hero card shows, decided once for the carousel's cards.
namespace FeaturedHero {

// The card is 46 : 15, as wide as offered.
inline constexpr double aspectRatio = 46.0 / 15.0;
double heightForWidth(double width);

// The hero headline, or the tagline when the shelf gives none.
QString headline(const CatalogApp& app);
// The hero caption, or "Discover <name> on Quorvane →".
QString caption(const CatalogApp& app);
// "96% · Linux".
QString ratingLine(const CatalogApp& app);
// Top-leading to bottom-trailing: the app's colours, or teal to violet when it has none.
QList<QColor> backgroundColors(const CatalogApp& app);
// The banner artwork's address when it parses as an absolute URL; empty gives the drawn banner.
QUrl bannerSource(const CatalogApp& app);

} // namespace FeaturedHero
