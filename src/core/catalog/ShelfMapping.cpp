/*
 * Turns a decoded shelf document into catalog apps and a featured order. map() sorts the banners,
 * picks one per slug, builds each app through catalogApp() and then derives the featured order
 * from the same sorted list. The small text and address helpers make blank or unusable values
 * absent, so catalogApp() can fall back or leave a field unset. Nothing here keeps state between
 * calls.
 */
#include "ShelfMapping.h"

#include "ShownText.h"
#include "net/Network.h"
#include "theme/ShelfTheme.h"

#include <QHash>
#include <QSet>
#include <QUrl>

#include <algorithm>

namespace {
// A blank address counts as no image. map() and bannersWithImageCount() share this test, so they
// agree on which banners have one.
bool hasImage(const ShelfBannerDTO& banner) {
    return ShelfMapping::nonEmptyTrimmed(banner.imageUrl).has_value();
}
} // namespace

QList<Rgba> ShelfMapping::fallbackGradient() {
    return {ShelfTheme::accentDeep, ShelfTheme::violet};
}

std::optional<QString> ShelfMapping::nonEmptyTrimmed(const std::optional<QString>& text) {
    if (!text)
        return std::nullopt;
    QString trimmed = text->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

std::optional<QString> ShelfMapping::nonEmptyLine(const std::optional<QString>& text) {
    if (!text)
        return std::nullopt;
    // Trimmed after the conversion, so a text that is blank only once converted also gives
    // nothing.
    return nonEmptyTrimmed(ShownText::line(*text));
}

std::optional<QString> ShelfMapping::nonEmptyPlainText(const std::optional<QString>& text) {
    if (!text)
        return std::nullopt;
    QString lines = *text;
    // The pairs go first: replacing single "\r" first would turn one "\r\n" into two line breaks.
    // "a\r\nb\rc" becomes "a\nb\nc".
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    lines = ShownText::lines(std::move(lines)).trimmed();
    if (lines.isEmpty())
        return std::nullopt;
    return lines;
}

std::optional<QString> ShelfMapping::imageAddress(const QString& text) {
    QString trimmed = text.trimmed();
    // Strict parsing refuses a malformed address instead of repairing it. The parsed URL serves
    // only for the check; the caller gets the trimmed text itself.
    if (!Network::isImageAddress(QUrl(trimmed, QUrl::StrictMode)))
        return std::nullopt;
    return trimmed;
}

std::optional<QString> ShelfMapping::webAddress(const QString& text, const QStringList& schemes) {
    QString trimmed = text.trimmed();
    const QUrl url(trimmed, QUrl::StrictMode);
    // The host is tested separately because a URL can be valid and absolute without one, as
    // "https:/page" is.
    if (!url.isValid() || url.isRelative() || url.host().isEmpty() || !schemes.contains(url.scheme().toLower()))
        return std::nullopt;
    return trimmed;
}

QList<ShelfBannerDTO> ShelfMapping::sortedBanners(const QList<ShelfBannerDTO>& banners) {
    QList<ShelfBannerDTO> sorted = banners;
    // Stability matters beyond display: among banners of one slug with equal sortOrder, the
    // earlier in the document comes first, and map() takes the first.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const ShelfBannerDTO& a, const ShelfBannerDTO& b) { return a.sortOrder < b.sortOrder; });
    return sorted;
}

// `banner` may be null and is read only during the call. Its tag can replace the app's tagline,
// and its icon fills in only when the app has none.
CatalogApp ShelfMapping::catalogApp(const ShelfAppDTO& app, const ShelfBannerDTO* banner,
                                    const QList<Rgba>& fallbackColors) {
    CatalogApp result;
    result.id = app.slug;
    result.name = ShownText::line(app.name);
    const std::optional<QString> featureTag = banner ? nonEmptyLine(banner->featureTag) : std::nullopt;
    // A blank feature tag has already become nothing, so it cannot hide the app's own tagline.
    result.tagline = ShownText::line(featureTag.value_or(app.tagline));
    // An app without a rating gets 0, the same value as one rated 0.
    result.ratingPercent = app.ratingPercent.value_or(0);
    result.category = AppCategories::fromRemote(app.category);
    result.platform = ShownText::line(app.platform.value_or(QStringLiteral("Linux")));
    result.iconSymbol = app.iconSymbol.value_or(QStringLiteral("app.fill"));
    result.iconColors = Color::gradientPair(app.accent).value_or(fallbackColors);
    result.trendingRank = app.trendingRank;
    // Neither icon address is trimmed, and an empty one still counts as given. Addresses stay as
    // they came; what may be loaded from them is iconSource()'s and bannerSource()'s rule.
    result.iconUrl = app.iconUrl;
    result.comingSoon = app.comingSoon;
    result.version = nonEmptyLine(app.version);
    result.description = nonEmptyPlainText(app.description);
    for (const QString& screenshot : app.screenshots) {
        if (std::optional<QString> address = imageAddress(screenshot))
            result.screenshotUrls.append(std::move(*address));
    }
    result.releaseNotes = nonEmptyPlainText(app.releaseNotes);
    if (app.downloadSize > 0)
        result.downloadSize = app.downloadSize;
    result.developer = nonEmptyLine(app.developer);
    if (app.website)
        result.website = webAddress(*app.website, {QStringLiteral("https")});
    // Install is shown unless a banner says otherwise: no banner, or one without the key, leaves
    // this true.
    result.bannerShowsInstall = true;
    if (banner) {
        result.heroHeadline = nonEmptyLine(banner->headline);
        result.heroCaption = nonEmptyLine(banner->subheadline);
        if (!result.iconUrl)
            result.iconUrl = banner->iconUrl;
        result.ratingLabel = nonEmptyLine(banner->ratingLabel);
        result.bannerImageUrl = nonEmptyTrimmed(banner->imageUrl);
        result.bannerShowsInstall = banner->showsInstall.value_or(true);
    }
    return result;
}

ShelfMapping::MappedShelf ShelfMapping::map(const ShelfResponse& document) {
    const QList<ShelfBannerDTO> sorted = sortedBanners(document.banners);
    // The first banner of each slug in sorted order feeds that slug's app.
    QHash<QString, qsizetype> chosen;
    chosen.reserve(sorted.size());
    for (qsizetype i = 0; i < sorted.size(); ++i) {
        // Inserting again would overwrite the index and let the last banner win. With sortOrder 5
        // and 2 for one slug, the banner with 2 sits earlier in `sorted` and is kept.
        if (!chosen.contains(sorted.at(i).slug))
            chosen.insert(sorted.at(i).slug, i);
    }

    MappedShelf mapped;
    mapped.apps.reserve(document.apps.size());
    QSet<QString> ids;
    ids.reserve(document.apps.size());
    const QList<Rgba> fallback = fallbackGradient();
    for (const ShelfAppDTO& app : document.apps) {
        const auto found = chosen.constFind(app.slug);
        // Points into `sorted`, which is const and outlives the loop, so the pointer stays valid
        // while the app is built.
        const ShelfBannerDTO* banner = found == chosen.cend() ? nullptr : &sorted.at(*found);
        mapped.apps.append(catalogApp(app, banner, fallback));
        ids.insert(app.slug);
    }

    // One banner with an image is enough to drop those without: of three banners, one with an
    // image leaves at most that one featured, while none with an image lets all three through.
    // `ids` must be complete by now, since a banner whose slug names no app is skipped.
    const bool anyImage = std::any_of(sorted.cbegin(), sorted.cend(), hasImage);
    for (const ShelfBannerDTO& banner : sorted) {
        if ((!anyImage || hasImage(banner)) && ids.contains(banner.slug))
            mapped.featuredOrder.append(banner.slug);
    }
    return mapped;
}

qsizetype ShelfMapping::bannersWithImageCount(const QList<ShelfBannerDTO>& banners) {
    // Counts banners, not featured apps: one whose slug matches no app still counts here, though
    // map() leaves it out.
    return std::count_if(banners.cbegin(), banners.cend(), hasImage);
}

QString ShelfMapping::fingerprint(const ShelfResponse& document, const QStringList& featuredOrder) {
    // A missing updatedAt leaves its place empty, as in "v3||a,b". The apps' own fields do not
    // enter, so a change in them alone gives the same fingerprint.
    return u'v' + QString::number(document.version) + u'|' + document.updatedAt.value_or(QString()) + u'|' +
           featuredOrder.join(u',');
}
