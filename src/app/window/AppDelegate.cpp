#include "AppDelegate.h"

#include "ClientSettings.h"

#include "auth/AuthSession.h"
#include "catalog/AppLink.h"
#include "catalog/CatalogQueries.h"
#include "catalog/CatalogStore.h"
#include "install/RunLock.h"
#include "notifications/ClientUpdateNotifier.h"
#include "notifications/NotificationsViewModel.h"
#include "notifications/ToastCenter.h"
#include "platform/NotificationCenter.h"
#include "update/ClientSelfUpdater.h"
#include "update/ClientUpdateChecker.h"
#include "update/ClientUpdateManager.h"

#include <QCoreApplication>
#include <chrono>
#include <utility>

namespace {
QString notOnShelfMessage() {
    return QCoreApplication::translate("AppDelegate", "This app isn't on the shelf.");
}
constexpr auto notOnShelfToastDuration = std::chrono::seconds(3);
// How long a slug that a load did not find is taken as missing without asking again; a newer
// shelf forgets it at once.
constexpr qint64 notOnShelfMemorySeconds = 60;
constexpr qsizetype notOnShelfRemembered = 256;
} // namespace

// The shared objects, asked for in this order: the session, the catalog (empty until a shelf of the
// service's arrives: the window shows no sample app), the client-update state, the notification
// service and its list, the toast centre. The updater stays unmade until launching has finished.
AppDelegate::AppDelegate(Composition& objects, QObject* parent)
    : QObject(parent)
    , m_objects(objects)
    , m_services(objects.services())
    , m_session(objects.session())
    , m_catalog(objects.catalog())
    , m_clientUpdates(objects.clientUpdates())
    , m_notifications(objects.notifications())
    , m_toast(objects.toast())
    , m_updateAnnouncer(m_clientUpdates, m_services.notificationCenter, [this] { refreshNotifications(); }) {
    refreshNotificationsOnChanges();
    followServiceReachability();
    connect(&m_catalog, &CatalogStore::shelfGenerationChanged, this, [this] { m_notOnShelf.clear(); });
    connect(&m_catalog, &CatalogStore::remoteLoadFinished, this, [this] {
        m_shelfLoaded = true;
        settleAppLink();
    });
    connect(&m_services.notificationCenter, &NotificationCenter::actionInvoked, this,
            &AppDelegate::notificationActionInvoked);
}

void AppDelegate::notificationActionInvoked(const QString& identifier) {
    // The client update's notification opens the window on the new-version prompt, also when the
    // update was put off before: the person asked for it.
    if (identifier != QString::fromUtf16(ClientUpdateNotifier::identifier) || !m_clientUpdates.hasAvailableUpdate())
        return;
    m_clientUpdates.setPromptPresented(true);
    Q_EMIT activateWindowRequested();
}

void AppDelegate::followServiceReachability() {
    ServiceReachability& reachability = m_session.reachability();
    m_catalog.setReachability(&reachability);
    // While the service is away, each retry asks for the shelf again (the session retries its own).
    connect(&reachability, &ServiceReachability::retryRequested, this, [this] { m_catalog.loadRemote(); });
    connect(&reachability, &ServiceReachability::reachedAgain, this, [this] {
        // Back: everything that was shown as last loaded is read again.
        m_session.refreshAccount();
        m_catalog.loadRemote();
        refreshNotifications();
        Q_EMIT serviceReachableAgain();
    });
}

void AppDelegate::refreshNotificationsOnChanges() {
    const auto refresh = [this] { refreshNotifications(); };
    connect(&m_catalog, &CatalogStore::shelfGenerationChanged, this, refresh);
    connect(&m_catalog, &CatalogStore::installedNamesChanged, this, refresh);
    // An update replaces an installed copy without changing the names: its notice goes.
    connect(&m_catalog, &CatalogStore::appsNeedingUpdateChanged, this, refresh);
    connect(&m_session, &AuthSession::phaseChanged, this, refresh);
    connect(&m_session, &AuthSession::entitlementsCatalogChanged, this, refresh);
    connect(&m_clientUpdates, &ClientUpdateManager::availableVersionsChanged, this, [this] {
        // Only whether an update is known matters here; the updater's reports refresh themselves.
        if (m_clientUpdates.hasAvailableUpdate() == m_clientUpdateKnown)
            return;
        m_clientUpdateKnown = m_clientUpdates.hasAvailableUpdate();
        refreshNotifications();
    });
}

void AppDelegate::refreshNotifications() {
    m_notifications.refresh(m_session, m_catalog, m_clientUpdates);
}

ClientUpdateChecker& AppDelegate::updateChecker() {
    ClientUpdateChecker& checker = m_objects.updateChecker();
    if (!std::exchange(m_followsUpdateChecker, true)) {
        m_updateAnnouncer.follow(checker);
        // The member may have turned the checks at launch and daily off; "Check for Updates…" still asks.
        if (ClientSettings::value(ClientSettings::Switch::clientUpdateChecks))
            checker.startScheduledChecks();
    }
    return checker;
}

ClientSelfUpdater& AppDelegate::selfUpdater() {
    // The checker it installs from is followed first.
    updateChecker();
    return m_objects.selfUpdater();
}

void AppDelegate::applicationDidFinishLaunching() {
    // What installations of runs that died left behind, off the main thread.
    AppInstaller::startSweep();
    updateChecker();
    ClientUpdateNotifier::requestAuthorizationIfNeeded(m_services.notificationCenter);
    m_session.reachability().watchSystemNetwork();
    refreshNotifications();
}

void AppDelegate::contentDidAppear() {
    startUp();
}

QCoro::Task<> AppDelegate::startUp() {
    co_await m_session.bootstrap();
    m_catalog.loadRemote();
    refreshNotifications();
}

void AppDelegate::openURLs(const QList<QUrl>& urls) {
    routeURLs(urls);
}

QCoro::Task<> AppDelegate::routeURLs(QList<QUrl> urls) {
    // One after another: the next URL only once the session has taken the previous one.
    for (const QUrl& url : urls) {
        const AppLink::Parsed link = AppLink::parse(url);
        // A page link is never a sign-in redirect, whatever its path says; a malformed one names
        // nothing to show.
        if (link.kind == AppLink::Kind::app)
            openAppLink(link.slug);
        else if (link.kind == AppLink::Kind::updates)
            Q_EMIT updatesRequested();
        else if (link.kind == AppLink::Kind::other)
            co_await m_session.handleIncomingURL(url);
    }
    Q_EMIT activateWindowRequested();
}

bool AppDelegate::isOnShelf(const QString& slug) const {
    return CatalogQueries::app(m_catalog.apps(), slug) != nullptr;
}

void AppDelegate::openAppLink(const QString& slug) {
    // The latest link wins over one still waiting.
    m_pendingAppLink.reset();
    if (isOnShelf(slug)) {
        Q_EMIT appPageRequested(slug);
        return;
    }
    const auto missing = m_notOnShelf.constFind(slug);
    if (missing != m_notOnShelf.cend() && missing->secsTo(m_services.clock.now()) < notOnShelfMemorySeconds) {
        Q_EMIT exploreRequested();
        m_toast.show(notOnShelfMessage(), notOnShelfToastDuration);
        return;
    }
    // Not on the shelf shown now: perhaps on the one being fetched, or on a newer one than the
    // shelf last fetched. Before the first load the start-up's load comes by itself.
    m_pendingAppLink = slug;
    if (m_shelfLoaded)
        m_catalog.loadRemote();
}

void AppDelegate::settleAppLink() {
    if (!m_pendingAppLink)
        return;
    const QString slug = *std::exchange(m_pendingAppLink, std::nullopt);
    if (isOnShelf(slug)) {
        Q_EMIT appPageRequested(slug);
        return;
    }
    if (m_notOnShelf.size() >= notOnShelfRemembered)
        m_notOnShelf.clear();
    m_notOnShelf.insert(slug, m_services.clock.now());
    Q_EMIT exploreRequested();
    m_toast.show(notOnShelfMessage(), notOnShelfToastDuration);
}

void AppDelegate::checkForUpdates() {
    // An open new-version prompt closes before the updater's own window opens.
    m_clientUpdates.setPromptPresented(false);
    updateChecker().checkForUpdates();
}
