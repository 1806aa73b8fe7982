/*
 * Turns a catalog entry into the JSON object that the catalog commands print, without any install
 * state. Fields that always have a value are set together, then the optional ones are added if
 * present, so a missing key, never a null, means that the shelf gave no value.
 */
#include "CatalogJson.h"

#include <QJsonArray>

namespace {
// Tests for presence, not content: a value that is set but empty is still written, as "".
void insertOptional(QJsonObject& object, const char* key, const std::optional<QString>& value) {
    if (value)
        object.insert(QLatin1String(key), *value);
}

// Drops the "#" and the two alpha digits in front: "#ff3366cc" becomes "#3366cc".
QString rgbName(const Rgba& color) {
    // "#rrggbb": the colours of an app are always opaque.
    return QLatin1Char('#') + color.name().mid(3);
}
} // namespace

QJsonObject toJson(const CatalogApp& app) {
    QJsonArray colors;
    for (const Rgba& color : app.iconColors)
        colors.append(rgbName(color));
    QJsonObject object{
        {QStringLiteral("id"), app.id},
        {QStringLiteral("name"), app.name},
        {QStringLiteral("tagline"), app.tagline},
        {QStringLiteral("ratingPercent"), app.ratingPercent},
        {QStringLiteral("category"), AppCategories::rawValue(app.category)},
        {QStringLiteral("platform"), app.platform},
        {QStringLiteral("iconSymbol"), app.iconSymbol},
        {QStringLiteral("iconColors"), colors},
        {QStringLiteral("bannerShowsInstall"), app.bannerShowsInstall},
        {QStringLiteral("comingSoon"), app.comingSoon},
    };
    insertOptional(object, "heroEyebrow", app.heroEyebrow);
    insertOptional(object, "heroHeadline", app.heroHeadline);
    insertOptional(object, "heroCaption", app.heroCaption);
    // A rank of 0 would still be written, since only an absent one is skipped.
    if (app.trendingRank)
        object.insert(QStringLiteral("trendingRank"), *app.trendingRank);
    insertOptional(object, "iconUrl", app.iconUrl);
    insertOptional(object, "ratingLabel", app.ratingLabel);
    insertOptional(object, "bannerImageUrl", app.bannerImageUrl);
    insertOptional(object, "version", app.version);
    insertOptional(object, "description", app.description);
    // A plain list has no absent state, so an empty one is treated as absent and gets no key.
    if (!app.screenshotUrls.isEmpty())
        object.insert(QStringLiteral("screenshots"), QJsonArray::fromStringList(app.screenshotUrls));
    insertOptional(object, "releaseNotes", app.releaseNotes);
    if (app.downloadSize)
        object.insert(QStringLiteral("downloadSize"), *app.downloadSize);
    insertOptional(object, "developer", app.developer);
    insertOptional(object, "website", app.website);
    return object;
}
