/*
 * Ties the window's events to the session, the catalog and the navigation. Being shown or becoming
 * active reads the catalog again and asks for the notification list to be derived anew; a picked
 * notification is marked read and then routed by its action and the session's phase. Update checks
 * and client installs are only passed on as signals. The account presenter uses the row model, so
 * m_rows has to stay declared before m_account.
 */
#include "MainShellBackend.h"

#include "PlatformServices.h"
#include "auth/AuthSession.h"
#include "catalog/CatalogStore.h"
#include "gui/notifications/NotificationRouting.h"
#include "gui/theme/MotionPreference.h"
#include "platform/Clock.h"

#include <QCoreApplication>
#include <QGuiApplication>

MainShellBackend::MainShellBackend(AuthSession& session, CatalogStore& catalog, NotificationsViewModel& notifications,
                                   PlatformServices& services, QObject* parent)
    : QObject(parent)
    , m_session(session)
    , m_catalog(catalog)
    , m_services(services)
    , m_rows(notifications, catalog, services.clock)
    , m_account(session, m_rows, services.urlOpener, services.clock)
    , m_navigation(catalog, services.clock, services.installRoot) {
    // Other states, such as inactive or hidden, are passed over: only the return to the front
    // reads things again.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            activated();
    });
    connect(&session.reachability(), &ServiceReachability::stateChanged, this,
            &MainShellBackend::serviceMessageChanged);
}

MainShellBackend::~MainShellBackend() {
    m_catalog.stopInstalledAppsMonitoring();
}

void MainShellBackend::setShowNotifications(bool show) {
    // Without this check a repeated call with true would read the account again each time.
    if (show == m_showNotifications)
        return;
    m_showNotifications = show;
    Q_EMIT showNotificationsChanged();
    // The panel speaks of the membership: it is read again as it opens.
    if (show)
        m_account.readAgainSoon();
}

bool MainShellBackend::reduceMotion() const {
    return MotionPreference::reduceMotion();
}

QString MainShellBackend::serviceMessage() const {
    switch (m_session.reachability().state()) {
    case ServiceReachability::State::Reachable:
        return {};
    // Offline with the network up leaves the switch like Unavailable does, and both get the
    // general message below.
    case ServiceReachability::State::Offline:
        // The network may well be up while only the service keeps quiet or refuses connections.
        if (m_session.reachability().networkDown())
            return QCoreApplication::translate("MainShellBackend",
                                               "You’re offline. Quorvane shows what it last loaded.");
        break;
    case ServiceReachability::State::Unavailable:
        break;
    }
    return QCoreApplication::translate("MainShellBackend", "Quorvane’s service isn’t answering right now.");
}

void MainShellBackend::retryService() {
    m_session.reachability().retryNow();
}

void MainShellBackend::shown() {
    // The first showing stops the folder watch before starting it; later activations leave it
    // running.
    refreshCatalog(true);
}

void MainShellBackend::activated() {
    refreshCatalog(false);
    // A membership may have ended or started while the window was in the background.
    const auto& readAt = m_session.accountReadAt();
    // The account is read again when it was never read or its reading is at least ten minutes old.
    // At 12:10 a reading from 12:00 is renewed, one from 12:01 is kept. Other phases have no
    // signed-in account to renew.
    if (m_session.phaseKind() == AuthSession::PhaseKind::signedIn &&
        (!readAt || *readAt <= m_services.clock.now().addSecs(-entitlementsLifetime.count())))
        m_session.refreshAccount();
}

void MainShellBackend::exploreShown() {
    reloadCatalog(false);
}

void MainShellBackend::reloadCatalog(bool restartWatch) {
    // The installed apps are read before the shelf is asked for, so local changes need not wait
    // for the network.
    m_catalog.reloadInstalled();
    if (restartWatch)
        m_catalog.stopInstalledAppsMonitoring();
    m_catalog.startInstalledAppsMonitoring();
    m_catalog.loadRemote();
}

void MainShellBackend::refreshCatalog(bool restartWatch) {
    reloadCatalog(restartWatch);
    // Exploring calls reloadCatalog directly and so skips this signal; showing and activating the
    // window send it.
    Q_EMIT notificationsRefreshRequested();
}

void MainShellBackend::pickNotification(const QString& id) {
    // An id that is no longer in the list gives a negative row, and the pick is ignored with the
    // panel left open.
    const int row = m_rows.rowOf(id);
    if (row < 0)
        return;
    // The action as the row showed it, before the read mark changes the list.
    const AppNotificationAction action = m_rows.at(row).action;
    m_rows.markRead(id);
    handleNotificationAction(action);
}

void MainShellBackend::handleNotificationAction(AppNotificationAction action) {
    // The panel closes first for every action, even one that leads nowhere, so it never covers the
    // screen or page that follows.
    setShowNotifications(false);
    // The session's phase takes part in the choice, so the same action can lead elsewhere once the
    // user has signed in or out.
    const NotificationRoute route = NotificationRoute::of(action, m_session.phaseKind());
    switch (route.kind) {
    case NotificationRoute::Kind::nothing:
        break;
    case NotificationRoute::Kind::checkClientUpdate:
        checkForUpdates();
        break;
    case NotificationRoute::Kind::showUpdates:
        m_navigation.setSelection(ShelfDestination::updates());
        break;
    case NotificationRoute::Kind::showExplore:
        m_navigation.setSelection(ShelfDestination::explore());
        break;
    case NotificationRoute::Kind::openPage:
        m_account.openPage(route.page);
        break;
    case NotificationRoute::Kind::signIn:
        m_account.signIn();
        break;
    }
}

void MainShellBackend::checkForUpdates() {
    Q_EMIT checkForUpdatesRequested();
}

void MainShellBackend::installClientUpdate() {
    Q_EMIT installClientUpdateRequested();
}
