/*
 * Keeps what the detail area shows: the selected destination, the search text, the open app page
 * and the app list that goes with them. Changes of destination pass through setSelection, which
 * closes the page, refills the list and then announces the selection. Catalog signals refill the
 * same list, so it follows both the selection and the shelf. For the updates screen it also
 * remembers when the shelf was last fetched and last asked for, which limits automatic checks and
 * feeds the "Last checked" text.
 */
#include "ShellNavigation.h"

#include "LocaleText.h"
#include "catalog/CatalogStore.h"

#include <QCoreApplication>

ShellNavigation::ShellNavigation(CatalogStore& catalog, Clock& clock, QString installRoot, QObject* parent)
    : QObject(parent)
    , m_catalog(catalog)
    , m_clock(clock)
    , m_lastCheckedTick(clock.createTimer())
    , m_updates(catalog, clock, std::move(installRoot)) {
    // The list is filled for the initial selection, since no catalog signal may come for a while.
    refreshApps();
    connect(m_lastCheckedTick.get(), &ClockTimer::timeout, this, [this] {
        // The tick ends by not being started again once another screen is selected; updatesShown
        // starts it anew.
        if (m_selection.kind() != ShelfDestination::Kind::updates)
            return;
        Q_EMIT lastCheckedChanged();
        m_lastCheckedTick->start(std::chrono::seconds(30));
    });
    connect(&m_catalog, &CatalogStore::remoteLoadFinished, this, [this](bool fetched) {
        // A load that fetched nothing keeps the earlier time, so the text never claims a check
        // that failed.
        if (fetched)
            m_lastChecked = m_clock.now();
        Q_EMIT lastCheckedChanged();
    });
    connect(&m_catalog, &CatalogStore::appsChanged, this, &ShellNavigation::refreshApps);
    connect(&m_catalog, &CatalogStore::appsNeedingUpdateChanged, this, [this] {
        refreshApps();
        Q_EMIT updatesBadgeChanged();
    });
}

void ShellNavigation::setSelection(const ShelfDestination& destination) {
    // This comes before the comparison, so choosing the destination already selected still leaves
    // an open app page.
    closePage();
    if (destination == m_selection)
        return;
    m_selection = destination;
    // Leaving search empties the field.
    if (destination.kind() != ShelfDestination::Kind::search && !m_searchText.isEmpty()) {
        // The text is cleared directly: setSearchText would start another change of selection from
        // within this one.
        m_searchText.clear();
        Q_EMIT searchTextChanged();
    }
    // The list is refilled before the signal, so whoever reacts to the new selection finds its
    // apps in place.
    refreshApps();
    Q_EMIT selectionChanged();
    if (destination.kind() == ShelfDestination::Kind::updates)
        updatesShown();
}

void ShellNavigation::updatesShown() {
    // What the screen says is worked out from now on.
    Q_EMIT lastCheckedChanged();
    m_lastCheckedTick->start(std::chrono::seconds(30));
    // Either time within the interval is enough to skip the check. The time of asking covers loads
    // that are still running or have failed, so going back and forth between screens does not ask
    // again each time.
    const QDateTime recent = m_clock.now().addSecs(-updatesCheckInterval.count());
    if ((m_lastChecked && *m_lastChecked > recent) || (m_lastAsked && *m_lastAsked > recent))
        return;
    checkForAppUpdates();
}

void ShellNavigation::checkForAppUpdates() {
    // A direct call is not held back by the interval, but it does postpone the next automatic
    // check.
    m_lastAsked = m_clock.now();
    m_catalog.reloadInstalled();
    m_catalog.loadRemote();
    Q_EMIT lastCheckedChanged();
}

bool ShellNavigation::checkingUpdates() const {
    return m_catalog.isLoadingRemote();
}

QString ShellNavigation::lastChecked() const {
    return lastCheckedText(m_lastChecked, m_clock.now());
}

QString ShellNavigation::lastCheckedText(const std::optional<QDateTime>& checkedAt, const QDateTime& now) {
    if (!checkedAt)
        return {};
    const qint64 seconds = checkedAt->secsTo(now);
    // Division drops the remainder: 119 seconds is still one minute, and 7199 seconds is still one
    // hour.
    const int minutes = int(seconds / 60);
    const int hours = int(seconds / 3600);
    // A time ahead of now, as after the clock was set back, gives negative seconds and also reads
    // "just now".
    if (seconds < 60)
        return QCoreApplication::translate("ShellNavigation", "Last checked just now");
    if (minutes == 1)
        return QCoreApplication::translate("ShellNavigation", "Last checked a minute ago");
    // The units are tried from small to large, and each test relies on the ones before it. 3599
    // seconds gives 59 minutes and stops here; 3600 gives 60 minutes and goes on to "an hour ago";
    // from 86400, which is 24 hours, the date is shown.
    if (minutes < 60)
        return QCoreApplication::translate("ShellNavigation", "Last checked %Ln minutes ago", nullptr, minutes);
    if (hours == 1)
        return QCoreApplication::translate("ShellNavigation", "Last checked an hour ago");
    if (hours < 24)
        return QCoreApplication::translate("ShellNavigation", "Last checked %Ln hours ago", nullptr, hours);
    //: %1 is a date, as 3 Jan 2027.
    return QCoreApplication::translate("ShellNavigation", "Last checked on %1")
        .arg(LocaleText::mediumDate(checkedAt->toLocalTime().date()));
}

ShellNavigation::Kind ShellNavigation::kind() const {
    switch (m_selection.kind()) {
    case ShelfDestination::Kind::explore:
        return Kind::Explore;
    case ShelfDestination::Kind::category:
        return Kind::Category;
    case ShelfDestination::Kind::updates:
        return Kind::Updates;
    case ShelfDestination::Kind::search:
        return Kind::Search;
    }
    Q_UNREACHABLE();
}

void ShellNavigation::setSearchText(const QString& text) {
    if (text == m_searchText)
        return;
    // The field keeps the text as typed while the query is trimmed: " pdf " stays in the field and
    // searches for "pdf". Blank text leaves the search for explore, which also empties the field
    // of any spaces; on another screen blank text changes no selection.
    m_searchText = text;
    Q_EMIT searchTextChanged();
    const QString trimmed = text.trimmed();
    if (!trimmed.isEmpty())
        setSelection(ShelfDestination::search(trimmed));
    else if (m_selection.kind() == ShelfDestination::Kind::search)
        setSelection(ShelfDestination::explore());
}

void ShellNavigation::submitSearch() {
    const QString trimmed = m_searchText.trimmed();
    // For a query already shown this only closes an open page, bringing the results back.
    if (!trimmed.isEmpty())
        setSelection(ShelfDestination::search(trimmed));
}

void ShellNavigation::openFirstResult() {
    // The selection refills the list before it returns, so the first app belongs to the text just
    // submitted. With an empty field after showAll nothing is submitted, and the first app of that
    // list opens.
    submitSearch();
    if (m_selection.kind() == ShelfDestination::Kind::search && !m_apps.apps().isEmpty())
        openPage(m_apps.apps().constFirst().id);
}

void ShellNavigation::showAll() {
    // The field is emptied here because setSelection does so only when search is left, and this
    // stays in search.
    if (!m_searchText.isEmpty()) {
        m_searchText.clear();
        Q_EMIT searchTextChanged();
    }
    setSelection(ShelfDestination::search(QString()));
}

void ShellNavigation::openPage(const QString& slug) {
    // An empty slug means no page is open, so closing twice sends one signal.
    if (slug == m_pageSlug)
        return;
    m_pageSlug = slug;
    Q_EMIT pageChanged();
}

void ShellNavigation::closePage() {
    openPage(QString());
}

QString ShellNavigation::updatesBadge() const {
    const auto count = m_catalog.appsNeedingUpdate().size();
    return count == 0 ? QString() : LocaleText::number(count);
}

void ShellNavigation::select(const QString& destinationId) {
    if (destinationId == u"explore") {
        setSelection(ShelfDestination::explore());
    } else if (destinationId == u"updates") {
        setSelection(ShelfDestination::updates());
    } else {
        // Category ids are compared with those ShelfDestination makes, the same ones rows hands
        // out. An id that matches nothing leaves the selection and any open page alone.
        for (AppCategory category : AppCategories::all()) {
            if (ShelfDestination::category(category).id() == destinationId)
                setSelection(ShelfDestination::category(category));
        }
    }
}

QString ShellNavigation::title(const ShelfDestination& destination) {
    return destination.kind() == ShelfDestination::Kind::search
               ? QCoreApplication::translate("ShellNavigation", "Search results")
               : destination.title();
}

QString ShellNavigation::subtitle(const ShelfDestination& destination) {
    if (destination.kind() != ShelfDestination::Kind::search)
        return {};
    // An empty query is the list of showAll, which has nothing to quote; emptyText makes the same
    // distinction.
    if (destination.query().isEmpty())
        return QCoreApplication::translate("ShellNavigation", "All apps");
    return QCoreApplication::translate("ShellNavigation", "Matching “%1”").arg(destination.query());
}

QString ShellNavigation::emptyText(const ShelfDestination& destination) {
    if (destination.kind() == ShelfDestination::Kind::search && !destination.query().isEmpty())
        return QCoreApplication::translate("ShellNavigation", "No apps match “%1”.").arg(destination.query());
    return QCoreApplication::translate("ShellNavigation", "No apps match this view yet.");
}

QVariantList ShellNavigation::rows() const {
    const auto row = [](const ShelfDestination& destination, const QString& symbol) {
        return QVariantMap{{QStringLiteral("id"), destination.id()},
                           {QStringLiteral("title"), destination.title()},
                           {QStringLiteral("symbol"), symbol}};
    };
    // The order here is the order of the rows: explore, the categories as AppCategories lists
    // them, then updates.
    QVariantList list{row(ShelfDestination::explore(), QStringLiteral("square.grid.2x2"))};
    for (AppCategory category : AppCategories::all())
        list.append(row(ShelfDestination::category(category), AppCategories::symbolName(category)));
    list.append(row(ShelfDestination::updates(), QStringLiteral("arrow.down.circle")));
    return list;
}

void ShellNavigation::refreshApps() {
    // Each case replaces the whole list. A new kind of destination needs a case here, or the
    // previous screen's apps would stay.
    switch (m_selection.kind()) {
    case ShelfDestination::Kind::explore:
        m_apps.setApps(m_catalog.apps());
        break;
    case ShelfDestination::Kind::category:
        m_apps.setApps(m_catalog.appsIn(m_selection.appCategory()));
        break;
    case ShelfDestination::Kind::updates:
        m_apps.setApps(m_catalog.appsNeedingUpdate());
        break;
    case ShelfDestination::Kind::search:
        m_apps.setApps(m_catalog.search(m_selection.query()));
        break;
    }
}
