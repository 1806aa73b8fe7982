#include "FeaturedHero.h"

#include "gui/theme/Colors.h"
#include "theme/ShelfTheme.h"

#include <QCoreApplication>

namespace FeaturedHero {

double heightForWidth(double width) {
    return width / aspectRatio;
}

QString headline(const CatalogApp& app) {
    return app.heroHeadline.value_or(app.tagline);
}

QString caption(const CatalogApp& app) {
    if (app.heroCaption)
        return *app.heroCaption;
    return QCoreApplication::translate("FeaturedHero", "Discover %1 on Quorvane →").arg(app.name);
}

QString ratingLine(const CatalogApp& app) {
    return QStringLiteral("%1% · %2").arg(app.ratingPercent).arg(app.platform);
}

QList<QColor> backgroundColors(const CatalogApp& app) {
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
