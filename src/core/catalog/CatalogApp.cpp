#include "CatalogApp.h"

#include "LocaleText.h"

#include <QHashFunctions>

QString CatalogApp::categoryTitle() const {
    return AppCategories::title(category);
}

QStringList CatalogApp::iconColorNames() const {
    QStringList names;
    names.reserve(iconColors.size());
    for (const Rgba& color : iconColors)
        names.append(color.name());
    return names;
}

QUrl CatalogApp::iconSource() const {
    if (!iconUrl)
        return {};
    const QUrl url(*iconUrl, QUrl::StrictMode);
    return url.isValid() && !url.isRelative() ? url : QUrl();
}

QString CatalogApp::downloadSizeText() const {
    return downloadSize ? LocaleText::size(*downloadSize) : QString();
}

QStringList CatalogApp::paragraphs(const QString& text) {
    QStringList result;
    QStringList lines;
    const auto endParagraph = [&] {
        if (!lines.isEmpty())
            result.append(lines.join(u'\n').trimmed());
        lines.clear();
    };
    for (const QStringView line : QStringView(text).split(u'\n')) {
        if (line.trimmed().isEmpty())
            endParagraph();
        else
            lines.append(line.toString());
    }
    endParagraph();
    return result;
}

namespace {
size_t hashOptional(const std::optional<QString>& text, size_t seed) {
    return text ? qHashMulti(seed, true, *text) : qHash(false, seed);
}
} // namespace

size_t qHash(const CatalogApp& app, size_t seed) noexcept {
    seed = qHashMulti(seed, app.id, app.name, app.tagline, app.ratingPercent, static_cast<int>(app.category),
                      app.platform, app.iconSymbol);
    seed = qHashRange(app.iconColors.cbegin(), app.iconColors.cend(), seed);
    for (const auto* text :
         {&app.heroEyebrow, &app.heroHeadline, &app.heroCaption, &app.iconUrl, &app.ratingLabel, &app.bannerImageUrl,
          &app.version, &app.description, &app.releaseNotes, &app.developer, &app.website})
        seed = hashOptional(*text, seed);
    seed = qHashRange(app.screenshotUrls.cbegin(), app.screenshotUrls.cend(), seed);
    return qHashMulti(seed, app.trendingRank.value_or(-1), app.trendingRank.has_value(), app.bannerShowsInstall,
                      app.comingSoon, app.downloadSize.value_or(-1));
}
