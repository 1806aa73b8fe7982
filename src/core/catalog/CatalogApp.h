#pragma once

#include "AppCategory.h"
#include "theme/Color.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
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
    Q_PROPERTY(QUrl iconSource READ iconSource CONSTANT)
    Q_PROPERTY(bool comingSoon MEMBER comingSoon CONSTANT)
    Q_PROPERTY(QString version READ versionText CONSTANT)
    Q_PROPERTY(QString description READ descriptionText CONSTANT)
    Q_PROPERTY(QStringList descriptionParagraphs READ descriptionParagraphs CONSTANT)
    Q_PROPERTY(QStringList screenshotUrls MEMBER screenshotUrls CONSTANT)
    Q_PROPERTY(QString releaseNotes READ releaseNotesText CONSTANT)
    Q_PROPERTY(QString developer READ developerText CONSTANT)
    Q_PROPERTY(QString website READ websiteText CONSTANT)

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
    // What the app's page shows; absent (or empty) where the shelf says nothing.
    // Plain text with "\n" line breaks; a blank line separates paragraphs.
    std::optional<QString> description;
    // http and https addresses only, in the shelf's order.
    QStringList screenshotUrls;
    std::optional<QString> releaseNotes;
    // Bytes; more than 0.
    std::optional<qint64> downloadSize;
    std::optional<QString> developer;
    // An https address.
    std::optional<QString> website;

    QString categoryTitle() const;
    QStringList iconColorNames() const;
    QString iconUrlText() const { return iconUrl.value_or(QString()); }
    // Where the icon and the banner artwork load from; empty (the icon is drawn) when the address
    // is none an image may come from (Network::isImageAddress).
    QUrl iconSource() const;
    QUrl bannerSource() const;
    QString versionText() const { return version.value_or(QString()); }
    QString descriptionText() const { return description.value_or(QString()); }
    QStringList descriptionParagraphs() const { return paragraphs(descriptionText()); }
    QString releaseNotesText() const { return releaseNotes.value_or(QString()); }
    // "48.2 MB"; empty without a size.
    QString downloadSizeText() const;
    QString developerText() const { return developer.value_or(QString()); }
    QString websiteText() const { return website.value_or(QString()); }

    // An app's page shows at most this many blocks (paragraphs or lines) of one text, and at most
    // this many characters of them: one text item per block, so a shelf's 32 MB bound alone would
    // let a description of 400,000 short paragraphs take gigabytes. Twenty screens of reading are
    // far more than a description needs; the rest is cut at the bound and marked with "…".
    static constexpr qsizetype maximumShownBlocks = 60;
    static constexpr qsizetype maximumShownCharacters = 20'000;

    // The paragraphs of a plain text: the runs of lines between blank lines, each trimmed; within
    // the bounds above.
    static QStringList paragraphs(const QString& text);
    // The lines of a plain text that hold more than spaces, each trimmed; within the same bounds.
    static QStringList lines(const QString& text);

    friend bool operator==(const CatalogApp&, const CatalogApp&) = default;
};

size_t qHash(const CatalogApp& app, size_t seed = 0) noexcept;

Q_DECLARE_METATYPE(CatalogApp)
