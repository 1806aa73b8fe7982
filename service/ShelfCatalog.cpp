/*
 * Keeps the demo shelf in memory and turns it into a JSON document. Lookups hand out copies;
 * bumpVersion() and putApp() change the list and move m_updatedAt, which the next document
 * carries. Readers and writers take m_mutex, which isn't recursive, so a method holding it must
 * not call another one that locks. The static checks need no lock, and putApp() stores its app
 * without running them.
 */
#include "ShelfCatalog.h"

#include "DemoShelf.h"

#include <QJsonArray>
#include <QRegularExpression>

QString ShelfApp::executableName() const {
    QString executable = name;
    executable.remove(QLatin1Char(' '));
    return executable;
}

ShelfCatalog::ShelfCatalog()
    : m_apps(DemoShelf::apps())
    , m_banners(DemoShelf::banners())
    , m_updatedAt(QDateTime::currentDateTimeUtc()) {}

namespace {
// The Z in the pattern is plain text, so the moment has to be turned into UTC first.
QString isoDate(const QDateTime& moment) {
    return moment.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"));
}

void putText(QJsonObject& object, const QString& key, const QString& value) {
    if (!value.isEmpty())
        object.insert(key, value);
}

void putPage(QJsonObject& item, const ShelfApp& app, const QString& baseUrl) {
    putText(item, QStringLiteral("description"), app.description);
    putText(item, QStringLiteral("releaseNotes"), app.releaseNotes);
    putText(item, QStringLiteral("developer"), app.developer);
    putText(item, QStringLiteral("website"), app.website);
    if (app.downloadSize > 0)
        item.insert(QStringLiteral("downloadSize"), app.downloadSize);
    QJsonArray screenshots;
    // Numbers start at 1: a count of 2 for the slug demo gives demo-1.png and demo-2.png. A count
    // of 0 leaves the array empty, and the key is then left out.
    for (int number = 1; number <= app.screenshotCount; ++number)
        screenshots.append(baseUrl + QStringLiteral("/media/screenshots/%1-%2.png").arg(app.slug).arg(number));
    if (!screenshots.isEmpty())
        item.insert(QStringLiteral("screenshots"), screenshots);
}
} // namespace

QJsonObject ShelfCatalog::shelfDocument(const QString& baseUrl) const {
    // Held to the end, so that apps, banners and the stamp come from one state of the shelf.
    std::lock_guard lock(m_mutex);
    QJsonArray apps;
    for (const ShelfApp& app : m_apps) {
        QJsonObject item{{QStringLiteral("slug"), app.slug},
                         {QStringLiteral("name"), app.name},
                         {QStringLiteral("tagline"), app.tagline},
                         {QStringLiteral("category"), app.category},
                         {QStringLiteral("platform"), QStringLiteral("Linux")},
                         {QStringLiteral("accent"), app.accent},
                         {QStringLiteral("iconSymbol"), app.iconSymbol},
                         {QStringLiteral("comingSoon"), app.comingSoon},
                         {QStringLiteral("version"), app.version}};
        if (app.ratingPercent > 0)
            item.insert(QStringLiteral("ratingPercent"), app.ratingPercent);
        if (app.trendingRank > 0)
            item.insert(QStringLiteral("trendingRank"), app.trendingRank);
        if (app.hasIcon)
            item.insert(QStringLiteral("iconUrl"), baseUrl + QStringLiteral("/media/icons/%1.png").arg(app.slug));
        putPage(item, app, baseUrl);
        apps.append(item);
    }
    QJsonArray banners;
    for (const ShelfBanner& banner : m_banners) {
        QJsonObject item{
            {QStringLiteral("id"), banner.id},
            {QStringLiteral("slug"), banner.slug},
            {QStringLiteral("headline"), banner.headline},
            {QStringLiteral("sortOrder"), banner.sortOrder},
            {QStringLiteral("accent"), banner.accent},
            {QStringLiteral("platform"), QStringLiteral("Linux")},
            {QStringLiteral("showsInstall"), banner.showsInstall},
            {QStringLiteral("imageUrl"), baseUrl + QStringLiteral("/media/banners/%1.png").arg(banner.id)}};
        putText(item, QStringLiteral("subheadline"), banner.subheadline);
        putText(item, QStringLiteral("featureTag"), banner.featureTag);
        putText(item, QStringLiteral("ratingLabel"), banner.ratingLabel);
        // A banner borrows the name and icon of the app with its slug. Without such an app it is
        // still listed, but lacks appName and iconUrl.
        for (const ShelfApp& app : m_apps) {
            if (app.slug != banner.slug)
                continue;
            item.insert(QStringLiteral("appName"), app.name);
            if (app.hasIcon)
                item.insert(QStringLiteral("iconUrl"), baseUrl + QStringLiteral("/media/icons/%1.png").arg(app.slug));
        }
        banners.append(item);
    }
    return QJsonObject{{QStringLiteral("version"), 1},
                       {QStringLiteral("updatedAt"), isoDate(m_updatedAt)},
                       {QStringLiteral("banners"), banners},
                       {QStringLiteral("apps"), apps}};
}

std::optional<ShelfApp> ShelfCatalog::app(const QString& slug) const {
    std::lock_guard lock(m_mutex);
    for (const ShelfApp& app : m_apps) {
        if (app.slug == slug)
            return app;
    }
    return std::nullopt;
}

// The list is a copy, so later bumps don't reach a caller that is still walking it.
QList<ShelfApp> ShelfCatalog::apps() const {
    std::lock_guard lock(m_mutex);
    return m_apps;
}

std::optional<ShelfBanner> ShelfCatalog::banner(const QString& id) const {
    std::lock_guard lock(m_mutex);
    for (const ShelfBanner& banner : m_banners) {
        if (banner.id == id)
            return banner;
    }
    return std::nullopt;
}

std::optional<QString> ShelfCatalog::bumpVersion(const QString& slug, const QString& version) {
    std::lock_guard lock(m_mutex);
    for (ShelfApp& app : m_apps) {
        if (app.slug != slug)
            continue;
        QString next = version;
        // With no version given, the last dotted part goes up by one: 1.4.9 becomes 1.4.10. If
        // that part isn't a whole number, a new one is added: 2.0-beta splits into 2 and 0-beta,
        // gets a 0 as placeholder and ends as 2.0-beta.1. A given version is not compared with the
        // current one.
        if (next.isEmpty()) {
            QStringList parts = app.version.split(QLatin1Char('.'));
            bool numeric = false;
            const int last = parts.isEmpty() ? 0 : parts.last().toInt(&numeric);
            if (!numeric)
                parts.append(QStringLiteral("0"));
            parts.last() = QString::number(numeric ? last + 1 : 1);
            next = parts.join(QLatin1Char('.'));
        }
        // Checks the given and the derived text alike, before anything changes, so a refusal
        // leaves version and stamp as they were. An empty current version would derive .1, which
        // fails here.
        if (!isValidVersion(next))
            return std::nullopt;
        app.version = next;
        m_updatedAt = QDateTime::currentDateTimeUtc();
        return next;
    }
    return std::nullopt;
}

// A replaced app keeps its place in the list; a new one goes to the end. The stamp moves in both
// cases.
void ShelfCatalog::putApp(const ShelfApp& app) {
    std::lock_guard lock(m_mutex);
    m_updatedAt = QDateTime::currentDateTimeUtc();
    for (ShelfApp& existing : m_apps) {
        if (existing.slug == app.slug) {
            existing = app;
            return;
        }
    }
    m_apps.append(app);
}

// One leading letter or digit, then up to 62 more characters. Capitals, dots and slashes fail, so
// the slug stays a single path segment in the media URLs.
bool ShelfCatalog::isValidSlug(const QString& slug) {
    static const QRegularExpression pattern(QStringLiteral("^[a-z0-9][a-z0-9-]{0,62}$"));
    return pattern.match(slug).hasMatch();
}

bool ShelfCatalog::isValidVersion(const QString& version) {
    static const QRegularExpression pattern(QStringLiteral("^[0-9A-Za-z][0-9A-Za-z.+-]{0,31}$"));
    return pattern.match(version).hasMatch();
}

bool ShelfCatalog::isValidName(const QString& name) {
    // Names become folder names inside archives: letters, digits, spaces and a few marks only.
    static const QRegularExpression pattern(QStringLiteral("^[\\w][\\w .&-]{0,59}$"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    // The pattern lets a trailing space and two dots in a row through, so both are refused
    // separately: A..B matches it but isn't valid.
    return pattern.match(name).hasMatch() && !name.endsWith(QLatin1Char(' ')) && !name.contains(QStringLiteral(".."));
}
