#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <mutex>
#include <optional>

// One app on the shelf, as the service knows it.
struct ShelfApp {
    QString slug;
    QString name;
    QString tagline;
    QString category;
    QString accent;
    QString iconSymbol;
    QString version;
    int ratingPercent = 0;
    int trendingRank = 0; // 0: not trending
    bool hasIcon = true;  // false: the shelf sends no icon URL and the client draws its placeholder
    bool comingSoon = false;
    // The app's page; empty texts, a size of 0 and no screenshots are left out of the document.
    QString description;
    QString releaseNotes;
    QString developer;
    QString website;
    qint64 downloadSize = 0; // declared, not measured: the demo archives are a few kilobytes
    int screenshotCount = 0; // drawn at media/screenshots/<slug>-<1…count>.png
    // Generated apps (benchmarks): the archive's payload instead of the few demo resources.
    qint64 generatedBytes = 0;
    int generatedFiles = 0;
    // The share of the generated files (0…1) whose bytes differ from the app's first version, spread
    // evenly over them, so that an update can change only some files; `changeSalt` picks the bytes.
    double changedShare = 0;
    quint64 changeSalt = 0;

    // The bundle's executable: the name without spaces.
    QString executableName() const;
};

struct ShelfBanner {
    QString id;
    QString slug;
    QString headline;
    QString subheadline;
    QString featureTag;
    QString ratingLabel;
    QString accent;
    int sortOrder = 0;
    bool showsInstall = true;
};

// The demo shelf: apps, banners and the shelf document built from them. Thread-safe.
class ShelfCatalog {
public:
    ShelfCatalog();

    // The shelf document; media URLs are absolute under `baseUrl`.
    QJsonObject shelfDocument(const QString& baseUrl) const;
    std::optional<ShelfApp> app(const QString& slug) const;
    QList<ShelfApp> apps() const;
    std::optional<ShelfBanner> banner(const QString& id) const;

    // Raises the version (the last number + 1, or `version` when given); the new version, or
    // nothing for an unknown slug or a malformed version.
    std::optional<QString> bumpVersion(const QString& slug, const QString& version);
    // Adds the app, or replaces the one with the same slug.
    void putApp(const ShelfApp& app);

    static bool isValidSlug(const QString& slug);
    static bool isValidVersion(const QString& version);
    static bool isValidName(const QString& name);

private:
    mutable std::mutex m_mutex;
    QList<ShelfApp> m_apps;
    QList<ShelfBanner> m_banners;
    QDateTime m_updatedAt;
};
