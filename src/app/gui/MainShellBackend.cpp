/*
 * Connects the main window to the objects the delegate holds. Showing the window or activating the
 * application reloads the catalog and the notifications through one shared path. A picked
 * notification is marked read and then routed to a navigation, account or update step. The
 * delegate is kept by reference and used even in the destructor, so it must outlive this object.
 */
#include "MainShellBackend.h"

#include "AppDelegate.h"
#include "MotionPreference.h"
#include "NotificationRouting.h"

#include <QGuiApplication>

MainShellBackend::MainShellBackend(AppDelegate& delegate, QObject* parent)
    : QObject(parent)
    , m_delegate(delegate)
    , m_rows(*delegate.notifications(), *delegate.catalog(), delegate.services().clock)
    , m_account(*delegate.session(), m_rows, delegate.services().urlOpener)
    , m_navigation(*delegate.catalog()) {
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            activated();
    });
}

MainShellBackend::~MainShellBackend() {
    m_delegate.catalog()->stopInstalledAppsMonitoring();
}

void MainShellBackend::setShowNotifications(bool show) {
    if (show == m_showNotifications)
        return;
    m_showNotifications = show;
    Q_EMIT showNotificationsChanged();
}

bool MainShellBackend::reduceMotion() const {
    return MotionPreference::reduceMotion();
}

void MainShellBackend::shown() {
    refreshCatalog(true);
}

void MainShellBackend::activated() {
    refreshCatalog(false);
}

// Both callers ask for a running watch; only showing the window stops it first, so that it starts
// afresh. Activation leaves out the stop.
void MainShellBackend::refreshCatalog(bool restartWatch) {
    CatalogStore& catalog = *m_delegate.catalog();
    catalog.reloadInstalled();
    if (restartWatch)
        catalog.stopInstalledAppsMonitoring();
    catalog.startInstalledAppsMonitoring();
    catalog.loadRemote();
    m_delegate.refreshNotifications();
}

// An id that is not in the list gives a negative row, and the pick does nothing.
void MainShellBackend::pickNotification(const QString& id) {
    const int row = m_rows.rowOf(id);
    if (row < 0)
        return;
    // The action as the row showed it, before the read mark changes the list.
    const AppNotificationAction action = m_rows.at(row).action;
    m_rows.markRead(id);
    handleNotificationAction(action);
}

// The list closes first, even when the route turns out to be nothing. The session phase is part of
// the lookup, so the route has to be worked out at the time of the pick.
void MainShellBackend::handleNotificationAction(AppNotificationAction action) {
    setShowNotifications(false);
    const NotificationRoute route = NotificationRoute::of(action, m_delegate.session()->phaseKind());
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
    m_delegate.checkForUpdates();
}

// The prompt is withdrawn before the check starts, so the two do not overlap on this path.
void MainShellBackend::updateFromPrompt() {
    m_delegate.clientUpdates()->setPromptPresented(false);
    m_delegate.checkForUpdates();
}
