/*
 * Holds the notification list that the interface binds to and replaces it with whatever the
 * service derives from a snapshot of session, catalog and update state. A refresh runs snapshot(),
 * derive() and setItems() in that order; it signals a change but calls no save itself. Marking as
 * read edits the list in place, emits itemsChanged and then hands the whole list to the service to
 * save.
 */
#include "NotificationsViewModel.h"

#include "NotificationServicing.h"
#include "catalog/CatalogStore.h"
#include "update/ClientUpdateManager.h"

#include <algorithm>

NotificationsViewModel::NotificationsViewModel(std::unique_ptr<NotificationServicing> service, QObject* parent)
    : QObject(parent)
    , m_service(std::move(service)) {}

// Defaulted here and not in the header, because the unique_ptr needs the full
// NotificationServicing type to delete it.
NotificationsViewModel::~NotificationsViewModel() = default;

int NotificationsViewModel::unreadCount() const {
    return static_cast<int>(
        std::count_if(m_items.cbegin(), m_items.cend(), [](const AppNotification& item) { return !item.isRead; }));
}

NotificationDerivationInput NotificationsViewModel::snapshot(const AuthSession& session, const CatalogStore& catalog,
                                                             const ClientUpdateManager& clientUpdates) {
    NotificationDerivationInput input;
    // Any source other than "remote" counts as not ready.
    input.shelfReady = catalog.shelfSource() == u"remote";
    input.apps = catalog.apps();
    input.featuredOrder = catalog.featuredOrder();
    input.installedNames = catalog.installedNames();
    for (const EntitlementCatalogItem& item : session.entitlementsCatalog())
        input.entitlementsBySlug.insert(item.slug, item);
    input.sessionPhase = session.phase();
    input.clientHasUpdate = clientUpdates.hasAvailableUpdate();
    input.clientCurrentDisplay = clientUpdates.currentDisplayVersion();
    input.clientAvailableDisplay = clientUpdates.availableDisplayVersion();
    input.clientAvailableBuild = clientUpdates.availableBuildVersion();
    return input;
}

void NotificationsViewModel::refresh(const AuthSession& session, const CatalogStore& catalog,
                                     const ClientUpdateManager& clientUpdates) {
    refresh(snapshot(session, catalog, clientUpdates));
}

void NotificationsViewModel::refresh(const NotificationDerivationInput& input) {
    setItems(m_service->derive(input));
}

void NotificationsViewModel::setItems(const QList<AppNotification>& items) {
    // An equal list ends here, so a refresh that changes nothing does not make bound views update.
    if (m_items == items)
        return;
    m_items = items;
    Q_EMIT itemsChanged();
}

void NotificationsViewModel::markRead(const QString& id) {
    const auto found =
        std::find_if(m_items.begin(), m_items.end(), [&id](const AppNotification& item) { return item.id == id; });
    // An unknown or already read id neither signals nor saves.
    if (found == m_items.end() || found->isRead)
        return;
    found->isRead = true;
    Q_EMIT itemsChanged();
    m_service->save(m_items);
}

void NotificationsViewModel::markAllRead() {
    bool changed = false;
    for (AppNotification& item : m_items) {
        if (item.isRead)
            continue;
        item.isRead = true;
        changed = true;
    }
    // The flag gathers the loop into one signal and one save: three unread items cause one of
    // each, no unread item causes neither.
    if (!changed)
        return;
    Q_EMIT itemsChanged();
    m_service->save(m_items);
}
