/*
 * Derives a hero card's texts, colours, artwork address and height from one CatalogApp, keeping no
 * state between calls; fallbacks stand in where the app has no hero text or colours of its own.
 */
#include "FeaturedHero.h"

#include "gui/theme/Colors.h"
#include "theme/ShelfTheme.h"

#include "LocaleText.h"

#include <QCoreApplication>

namespace FeaturedHero {

// A width of 920 gives a height of 300.
double heightForWidth(double width) {
    return width / aspectRatio;
}

QString headline(const CatalogApp& app) {
    // Only an unset headline falls back to the tagline; one set to an empty string is kept.
    return app.heroHeadline.value_or(app.tagline);
}

QString caption(const CatalogApp& app) {
    if (app.heroCaption)
        return *app.heroCaption;
    return QCoreApplication::translate("FeaturedHero", "Discover %1 on Quorvane →").arg(app.name);
}

QString ratingLine(const CatalogApp& app) {
    //: The share of members who like an app, and the system it runs on: “92 % of members like it · Linux”.
    return QCoreApplication::translate("FeaturedHero", "%1 % of members like it · %2")
        .arg(LocaleText::number(app.ratingPercent), app.platform);
}

QList<QColor> backgroundColors(const CatalogApp& app) {
    // The result is never empty, so a gradient can take its first and last colour.
    if (app.iconColors.isEmpty())
        return {toQColor(ShelfTheme::accentDeep), toQColor(ShelfTheme::violet)};
    QList<QColor> colors;
    colors.reserve(app.iconColors.size());
    for (const Rgba& color : app.iconColors)
        colors.append(toQColor(color));
    return colors;
}

QUrl bannerSource(const CatalogApp& app) {
    return app.bannerSource();
}

} // namespace FeaturedHero
