/*
 * Builds a synthetic shelf document purely from the two counts, so equal arguments give equal
 * bytes and benchmark runs stay comparable. Both loops derive their fields from the running index
 * by division and remainder, drawing text from two short lists that wrap around. Apps come first
 * under slugs "app-0", "app-1" and so on; banners then point back at those slugs, and everything
 * is joined into one compact JSON object.
 */
#include "ShelfGenerator.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace {
const QStringList words{QStringLiteral("Focus"),  QStringLiteral("Notes"),  QStringLiteral("Vault"),
                        QStringLiteral("Canvas"), QStringLiteral("Tide"),   QStringLiteral("Lumen"),
                        QStringLiteral("Forge"),  QStringLiteral("Quill"),  QStringLiteral("Harbor"),
                        QStringLiteral("Pixel"),  QStringLiteral("Cipher"), QStringLiteral("Atlas")};
const QStringList categories{QStringLiteral("productivity"), QStringLiteral("privacy"),    QStringLiteral("creative"),
                             QStringLiteral("dev"),          QStringLiteral("essentials"), QStringLiteral("education")};

// Wraps past the end of the list, so word(15) is entry 3, "Canvas". The index must not be
// negative, since the remainder would be negative too.
QString word(int i) {
    return words.at(i % words.size());
}
} // namespace

QByteArray ShelfGenerator::document(int appCount, int bannerCount) {
    QJsonArray apps;
    for (int i = 0; i < appCount; ++i) {
        const QString slug = QStringLiteral("app-%1").arg(i);
        apps.append(QJsonObject{
            {QStringLiteral("slug"), slug},
            {QStringLiteral("name"), QStringLiteral("%1 %2 %3").arg(word(i), word(i / 12), QString::number(i))},
            {QStringLiteral("tagline"), QStringLiteral("Keeps your %1 and %2 in order").arg(word(i + 3), word(i + 7))},
            {QStringLiteral("category"), categories.at(i % categories.size())},
            {QStringLiteral("ratingPercent"), 80 + i % 20},
            {QStringLiteral("platform"), QStringLiteral("Mac")},
            {QStringLiteral("accent"), QStringLiteral("#%1").arg(i * 2654435761U % 0xFFFFFF, 6, 16, QLatin1Char('0'))},
            {QStringLiteral("iconUrl"), QStringLiteral("https://cdn.example.test/icons/%1.png").arg(slug)},
            {QStringLiteral("iconSymbol"), QStringLiteral("app.fill")},
            {QStringLiteral("comingSoon"), i % 10 == 0},
            {QStringLiteral("trendingRank"), i % 3 == 0 ? QJsonValue(i / 3) : QJsonValue()},
            {QStringLiteral("version"), QStringLiteral("%1.%2.%3").arg(1 + i % 4).arg(i % 10).arg(i % 7)},
        });
    }
    QJsonArray banners;
    for (int i = 0; i < bannerCount; ++i) {
        // Steps of seven spread the banners over the apps. appCount is the divisor, so it must be
        // above zero when banners are requested.
        const QString slug = QStringLiteral("app-%1").arg(i * 7 % appCount);
        QJsonObject banner{
            {QStringLiteral("id"), QStringLiteral("banner-%1").arg(i)},
            {QStringLiteral("slug"), slug},
            {QStringLiteral("headline"), QStringLiteral("Meet %1").arg(word(i))},
            {QStringLiteral("subheadline"), QStringLiteral("Everything %1 needs, nothing else").arg(word(i + 1))},
            {QStringLiteral("featureTag"), QStringLiteral("Editor’s choice")},
            {QStringLiteral("ratingLabel"), QStringLiteral("4.%1 average").arg(i % 10)},
            {QStringLiteral("sortOrder"), bannerCount - i},
            {QStringLiteral("showsInstall"), i % 4 != 0},
        };
        // Odd banners lack the key altogether, unlike the null used for an unranked app.
        if (i % 2 == 0)
            banner.insert(QStringLiteral("imageUrl"), QStringLiteral("https://cdn.example.test/banners/%1.jpg").arg(i));
        banners.append(banner);
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("version"), 7},
                                     {QStringLiteral("updatedAt"), QStringLiteral("2026-12-01T09:00:00Z")},
                                     {QStringLiteral("banners"), banners},
                                     {QStringLiteral("apps"), apps}})
        .toJson(QJsonDocument::Compact);
}
