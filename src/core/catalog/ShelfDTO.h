#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The records of the shelf document the service publishes. Absent optional keys (or null) stay
// absent, except where a record gives a default.

// One promotional banner. `id`, `appName`, `ratingPercent`, `platform`, `accent` and `iconSymbol`
// are read but not used by the client.
struct ShelfBannerDTO {
    std::optional<QString> id;
    QString slug;
    std::optional<QString> appName;
    QString headline;
    std::optional<QString> subheadline;
    std::optional<QString> featureTag;
    std::optional<int> ratingPercent;
    std::optional<QString> ratingLabel;
    std::optional<QString> platform;
    std::optional<QString> accent;
    std::optional<QString> iconUrl;
    std::optional<QString> iconSymbol;
    std::optional<QString> imageUrl;
    int sortOrder = 0;
    std::optional<bool> showsInstall;

    friend bool operator==(const ShelfBannerDTO&, const ShelfBannerDTO&) = default;
};

// One app of the shelf. The keys of the app's page (from `description` on) came later: a value of
// the wrong type there is left out on its own instead of refusing the document, so that a service
// mistake in them never costs the shelf.
struct ShelfAppDTO {
    QString slug;
    QString name;
    QString tagline;
    std::optional<QString> category;
    std::optional<int> ratingPercent;
    std::optional<QString> platform;
    std::optional<QString> accent;
    std::optional<QString> iconUrl;
    std::optional<QString> iconSymbol;
    bool comingSoon = false;
    std::optional<int> trendingRank;
    std::optional<QString> version;
    // Plain text, paragraphs separated by blank lines.
    std::optional<QString> description;
    // Image addresses in the order of the document; elements that are not texts are left out.
    QStringList screenshots;
    // Plain text about `version`.
    std::optional<QString> releaseNotes;
    // Bytes of the download; a whole number from 0 to 2^53.
    std::optional<qint64> downloadSize;
    std::optional<QString> developer;
    std::optional<QString> website;

    friend bool operator==(const ShelfAppDTO&, const ShelfAppDTO&) = default;
};

// The document root.
struct ShelfResponse {
    int version = 1;
    std::optional<QString> updatedAt;
    QList<ShelfBannerDTO> banners;
    QList<ShelfAppDTO> apps;

    friend bool operator==(const ShelfResponse&, const ShelfResponse&) = default;
};
