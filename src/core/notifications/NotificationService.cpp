/*
 * Derives the notification list from a snapshot of what the client knows and keeps it in the
 * settings together with the cursor. derive() loads both, gathers shelf notices, surviving stored
 * items, membership notices and the client update, then restores read marks, sorts, cuts and
 * stores. The helpers change the cursor they are handed, so it is stored only after they have run.
 * Slugs are matched with CatalogApp::id, installed names with CatalogApp::name.
 */
#include "NotificationService.h"

#include "MembershipNotices.h"
#include "NotificationDerivationInput.h"
#include "NotificationTemplates.h"
#include "install/AppInstaller.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {
// A QSet has no dependable order. Sorting gives equal sets the same stored text, so an unchanged
// cursor is not written again.
QStringList sorted(const QSet<QString>& set) {
    QStringList list(set.cbegin(), set.cend());
    list.sort();
    return list;
}

// The pointer leads into `apps` and holds only while that list lives unchanged. For a repeated
// slug this takes the first app, while effectiveComingSoon() keeps the flag of the last.
const CatalogApp* firstApp(const QList<CatalogApp>& apps, const QString& slug) {
    const auto found =
        std::find_if(apps.cbegin(), apps.cend(), [&slug](const CatalogApp& app) { return app.id == slug; });
    return found == apps.cend() ? nullptr : &*found;
}

// The entitlement catalogue wins over the shelf when it knows the app; a repeated slug: the later app wins.
QHash<QString, bool> effectiveComingSoon(const NotificationDerivationInput& input) {
    QHash<QString, bool> flags;
    for (const CatalogApp& app : input.apps) {
        const auto entitlement = input.entitlementsBySlug.constFind(app.id);
        flags.insert(app.id, entitlement != input.entitlementsBySlug.cend() ? entitlement->comingSoon : app.comingSoon);
    }
    return flags;
}

bool startsWithAny(const QString& id, std::initializer_list<QStringView> prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(), [&id](QStringView prefix) { return id.startsWith(prefix); });
}
} // namespace

const QStringList& NotificationService::legacyKeys() {
    static const QStringList keys = {QStringLiteral("notifications.v1"), QStringLiteral("notifications.v1.seeded"),
                                     QStringLiteral("notifications.v2"), QStringLiteral("notifications.v2.cursor")};
    return keys;
}

NotificationService::NotificationService(Clock& clock)
    : NotificationService(AppInstaller::installedShortVersion, clock) {}

NotificationService::NotificationService(InstalledVersionLookup installedVersion, Clock& clock)
    : m_installedVersion(std::move(installedVersion))
    , m_clock(clock) {
    // Written only when there is something to remove: a start writes nothing it need not.
    for (const QString& key : legacyKeys()) {
        if (m_defaults.contains(key))
            m_writer.write(key, std::nullopt);
    }
}

void NotificationService::waitForWrites() {
    m_writer.waitForWrites();
}

void NotificationService::store(QStringView key, const QByteArray& data) {
    const QString name = key.toString();
    const QVariant stored = m_writer.value(m_defaults, name);
    // An absent value reads as empty bytes, so the validity check is what tells it from stored
    // empty data.
    if (!stored.isValid() || stored.toByteArray() != data)
        m_writer.write(name, data);
}

QList<AppNotification> NotificationService::load() const {
    const QByteArray data = m_writer.value(m_defaults, QString::fromUtf16(listKey)).toByteArray();
    // Absent or unreadable data counts as an empty list.
    return AppNotification::decodeList(data).value_or(QList<AppNotification>());
}

void NotificationService::save(const QList<AppNotification>& list) {
    store(listKey, AppNotification::encodeList(list));
}

NotificationCursor NotificationService::loadCursor() const {
    const QByteArray data = m_writer.value(m_defaults, QString::fromUtf16(cursorKey)).toByteArray();
    // The default cursor has no baseline, so after unreadable data the next ready shelf sets one
    // again without announcing its coming-soon and featured changes.
    return NotificationCursor::fromJson(data).value_or(NotificationCursor());
}

QList<AppNotification> NotificationService::derive(const NotificationDerivationInput& input) {
    NotificationCursor cursor = loadCursor();
    const QList<AppNotification> stored = load();
    // Notices are built anew in each run; the stored marks are looked up by id to keep a read one
    // read.
    QHash<QString, bool> readState;
    for (const AppNotification& item : stored)
        readState.insert(item.id, item.isRead);
    const QDateTime now = m_clock.now();

    QList<AppNotification> result;
    // Without a ready shelf the slug lists in the cursor stay as they are, so a change in the
    // meantime is still found at the next ready shelf.
    if (input.shelfReady)
        result = deriveShelfNotices(input, now, cursor);
    // Collected before the stored items join the result, so that carriedOver() can drop the stored
    // copy of a shelf notice derived again.
    QSet<QString> newIds;
    for (const AppNotification& item : std::as_const(result))
        newIds.insert(item.id);
    result += carriedOver(stored, newIds, input);
    result += MembershipNotices::forPhase(input.sessionPhase, now, cursor);
    if (input.clientHasUpdate) {
        // As the prompt and the updater's window name it: "2.4 (118)".
        QString label =
            input.clientAvailableDisplay.value_or(input.clientAvailableBuild.value_or(QStringLiteral("new")));
        // A build standing in for the display version is already the label: "118" alone stays
        // "118" and does not become "118 (118)". With neither known the label is "new".
        if (input.clientAvailableDisplay && input.clientAvailableBuild && !input.clientAvailableBuild->isEmpty())
            label += QStringLiteral(" (%1)").arg(*input.clientAvailableBuild);
        result.prepend(NotificationTemplates::clientUpdate(label, now));
    }

    for (AppNotification& item : result) {
        // The client update keeps the mark its template gives it, even when the stored one was
        // read.
        if (item.id == QStringView(NotificationTemplates::clientUpdateID))
            continue;
        if (const auto read = readState.constFind(item.id); read != readState.cend())
            item.isRead = *read;
    }
    // Newest first. Items of the same time keep the order in which they were gathered, so the
    // client update, put at the front above, stays ahead of its equals.
    std::stable_sort(result.begin(), result.end(),
                     [](const AppNotification& a, const AppNotification& b) { return a.createdAt > b.createdAt; });
    // Cutting after the sort makes the oldest items the ones that go.
    if (result.size() > maximumCount)
        result.resize(maximumCount);

    // Nothing is written when both are as stored.
    store(listKey, AppNotification::encodeList(result));
    store(cursorKey, cursor.toJson());
    return result;
}

QList<AppNotification> NotificationService::deriveShelfNotices(const NotificationDerivationInput& input,
                                                               const QDateTime& now, NotificationCursor& cursor) const {
    const QHash<QString, bool> comingSoon = effectiveComingSoon(input);
    QSet<QString> nowComingSoon;
    for (auto flag = comingSoon.cbegin(); flag != comingSoon.cend(); ++flag) {
        if (flag.value())
            nowComingSoon.insert(flag.key());
    }
    const QSet<QString> featuredNow(input.featuredOrder.cbegin(), input.featuredOrder.cend());

    QList<AppNotification> result;
    if (cursor.baselined) {
        // With a and b in the cursor and b and c coming soon now, only a is left over and gets a
        // notice; c just enters the cursor.
        QSet<QString> left(cursor.comingSoonSlugs.cbegin(), cursor.comingSoonSlugs.cend());
        left.subtract(nowComingSoon);
        for (const QString& slug : sorted(left)) {
            const CatalogApp* app = firstApp(input.apps, slug);
            // A slug also leaves the set when its app is gone from the shelf; that app has not
            // become available, so there is no notice.
            if (!app)
                continue;
            result.append(input.installedNames.contains(app->name)
                              ? NotificationTemplates::appLeftComingSoonInstalled(slug, app->name, now)
                              : NotificationTemplates::appLeftComingSoonAvailable(slug, app->name, now));
        }
        QSet<QString> newlyFeatured = featuredNow;
        newlyFeatured.subtract(QSet<QString>(cursor.featuredSlugs.cbegin(), cursor.featuredSlugs.cend()));
        for (const QString& slug : sorted(newlyFeatured)) {
            const CatalogApp* app = firstApp(input.apps, slug);
            // A banner whose slug matches no app is still announced, with the slug in place of the
            // name.
            result.append(NotificationTemplates::newFeaturedBanner(slug, app ? app->name : slug, now));
        }
    } else {
        // The first ready shelf only sets the baseline: nothing on it is news.
        cursor.baselined = true;
    }
    // Replaced only after the comparisons, which need the earlier sets. A change is thus found by
    // one derivation; from then on carriedOver() keeps its notice in the list.
    cursor.comingSoonSlugs = sorted(nowComingSoon);
    cursor.featuredSlugs = sorted(featuredNow);

    // Needs no baseline, since it compares versions and not the cursor: the first ready shelf can
    // already give these notices.
    for (const CatalogApp& app : input.apps) {
        if (comingSoon.value(app.id) || !input.installedNames.contains(app.name) || !app.version ||
            app.version->isEmpty())
            continue;
        const auto installed = m_installedVersion(app.name);
        // Any difference counts, not just a higher version: 2.1 installed against 2.0 on the shelf
        // gives a notice too. An installed version that cannot be told gives none.
        if (!installed || *installed == *app.version)
            continue;
        result.append(NotificationTemplates::installedVersionDiffers(app.id, app.name, *app.version, *installed, now));
    }
    return result;
}

QList<AppNotification> NotificationService::carriedOver(const QList<AppNotification>& stored,
                                                        const QSet<QString>& newIds,
                                                        const NotificationDerivationInput& input) const {
    // While the session is restored or a sign-in runs, the membership is not known: its notice stays
    // as it was until the session settles, so that a re-derived notice finds its read mark.
    const bool membershipUnknown = input.sessionPhase.kind == AuthSession::PhaseKind::loading ||
                                   input.sessionPhase.kind == AuthSession::PhaseKind::authenticating;
    QList<AppNotification> kept;
    for (const AppNotification& item : stored) {
        if (membershipUnknown && item.kind == AppNotificationKind::membership) {
            kept.append(item);
            continue;
        }
        // Client update items, and membership items once the session has settled, stop here: they
        // stay in the list only if this run derives them again.
        if (!startsWithAny(item.id, {u"app-available-", u"app-update-", u"app-version-", u"shelf-featured-"}) ||
            newIds.contains(item.id))
            continue;
        // The kind is checked besides the id, so a matching prefix alone does not keep an item.
        if (item.kind != AppNotificationKind::appUpdate && item.kind != AppNotificationKind::appAvailable &&
            item.kind != AppNotificationKind::shelfNews)
            continue;
        if (item.id.startsWith(u"app-version-") && item.relatedSlug) {
            // An update that has since been installed is no longer news.
            const CatalogApp* app = firstApp(input.apps, *item.relatedSlug);
            // When the app is not in the snapshot or has no version there, nothing can be compared
            // and the notice stays.
            if (app && app->version) {
                const auto installed = m_installedVersion(app->name);
                if (installed && *installed == *app->version)
                    continue;
            }
        }
        kept.append(item);
    }
    return kept;
}
