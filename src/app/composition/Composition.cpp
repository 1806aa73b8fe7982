/*
 * Makes the shared objects on demand: an accessor tests its pointer, builds the object if there is
 * none, and hands out a reference to that same object from then on. Where one shared object is
 * built over another, the accessor calls the other's accessor instead of reading the member, so
 * the dependency exists first.
 */
#include "Composition.h"

#include "auth/AuthSession.h"
#include "catalog/CatalogStore.h"
#include "catalog/SampleCatalog.h"
#include "install/AppInstallJob.h"
#include "notifications/NotificationService.h"
#include "notifications/NotificationsViewModel.h"
#include "notifications/ToastCenter.h"
#include "update/ClientSelfUpdater.h"
#include "update/ClientUpdateChecker.h"
#include "update/ClientUpdateManager.h"

// The session's addresses go to the platform's opener unless useBrowser names another.
Composition::Composition(PlatformServices& services, StartShelf startShelf)
    : m_services(services)
    , m_startShelf(startShelf)
    , m_browser(&services.urlOpener) {}

// Defined here because the unique_ptr members need the complete types to delete, and the header
// only declares them.
Composition::~Composition() = default;

void Composition::useBrowser(UrlOpener& opener) {
    // The session is given *m_browser when it is made, so changing the pointer afterwards would
    // not reach it.
    Q_ASSERT(!m_session);
    m_browser = &opener;
}

AuthSession& Composition::session() {
    if (!m_session)
        m_session =
            std::make_unique<AuthSession>(m_services.secretStore, *m_browser, m_services.network, m_services.clock);
    return *m_session;
}

CatalogStore& Composition::catalog() {
    if (!m_catalog)
        m_catalog = std::make_unique<CatalogStore>(m_startShelf == StartShelf::sample ? SampleCatalog::apps()
                                                                                      : QList<CatalogApp>(),
                                                   m_services.network, m_services.clock);
    return *m_catalog;
}

ClientUpdateManager& Composition::clientUpdates() {
    if (!m_clientUpdates)
        m_clientUpdates = std::make_unique<ClientUpdateManager>();
    return *m_clientUpdates;
}

NotificationsViewModel& Composition::notifications() {
    // Creating the service removes the preference keys of older notification formats.
    if (!m_notifications)
        m_notifications =
            std::make_unique<NotificationsViewModel>(std::make_unique<NotificationService>(m_services.clock));
    return *m_notifications;
}

ToastCenter& Composition::toast() {
    if (!m_toast)
        m_toast = std::make_unique<ToastCenter>(m_services.clock);
    return *m_toast;
}

AppInstallJobs& Composition::installJobs() {
    // session() makes the session here if nothing has asked for it yet. Its member is declared
    // earlier, so it outlives the jobs.
    if (!m_installJobs)
        m_installJobs = std::make_unique<AppInstallJobs>(session(), m_services.installContext());
    return *m_installJobs;
}

ClientUpdateChecker& Composition::updateChecker() {
    if (!m_updateChecker)
        m_updateChecker = std::make_unique<ClientUpdateChecker>(ClientUpdateChecker::standardConfiguration(),
                                                                m_services.network, m_services.clock);
    return *m_updateChecker;
}

ClientSelfUpdater& Composition::selfUpdater() {
    // The updater shares the checker that updateChecker() returns to everyone else, so it works
    // from the same findings.
    if (!m_selfUpdater)
        m_selfUpdater = std::make_unique<ClientSelfUpdater>(updateChecker(), ClientSelfUpdater::standardOptions());
    return *m_selfUpdater;
}
