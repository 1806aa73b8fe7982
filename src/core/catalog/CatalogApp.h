#pragma once

#include "AppCategory.h"
#include "theme/Color.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QUrl>

#include <optional>

// One app as the screens show it. Identified by its slug (`id`); equality covers every field.
struct CatalogApp {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString tagline MEMBER tagline CONSTANT)
    Q_PROPERTY(int ratingPercent MEMBER ratingPercent CONSTANT)
    Q_PROPERTY(QString categoryTitle READ categoryTitle CONSTANT)
    Q_PROPERTY(QString platform MEMBER platform CONSTANT)
    Q_PROPERTY(QString iconSymbol MEMBER iconSymbol CONSTANT)
    Q_PROPERTY(QStringList iconColorNames READ iconColorNames CONSTANT)
    Q_PROPERTY(QString iconUrl READ iconUrlText CONSTANT)
    Q_PROPERTY(QUrl iconSource READ iconSource CONSTANT)
    Q_PROPERTY(bool comingSoon MEMBER comingSoon CONSTANT)

public:
    // Fixed at creation.
    QString id;
    QString name;
    QString tagline;
    int ratingPercent = 0;
    AppCategory category = AppCategory::focus;
    QString platform;
    QString iconSymbol;
    QList<Rgba> iconColors;
    std::optional<QString> heroEyebrow;
    std::optional<QString> heroHeadline;
    std::optional<QString> heroCaption;
    std::optional<int> trendingRank;
    // Adjusted while an app is built from the shelf document.
    std::optional<QString> iconUrl;
    std::optional<QString> ratingLabel;
    std::optional<QString> bannerImageUrl;
    bool bannerShowsInstall = false;
    bool comingSoon = false;
    std::optional<QString> version;

    QString categoryTitle() const;
    QStringList iconColorNames() const;
    QString iconUrlText() const { return iconUrl.value_or(QString()); }
    // The icon URL when it parses as an absolute URL; otherwise empty and the icon is drawn.
    QUrl iconSource() const;

    friend bool operator==(const CatalogApp&, const CatalogApp&) = default;
};

size_t qHash(const CatalogApp& app, size_t seed = 0) noexcept;

Q_DECLARE_METATYPE(CatalogApp)
