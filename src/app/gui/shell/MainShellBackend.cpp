#include "MainShellBackend.h"

#include "AppDelegate.h"
#include "NotificationRouting.h"
#include "gui/theme/MotionPreference.h"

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
    connect(&delegate.session()->reachability(), &ServiceReachability::stateChanged, this,
            &MainShellBackend::serviceMessageChanged);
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

QString MainShellBackend::serviceMessage() const {
    switch (m_delegate.session()->reachability().state()) {
    case ServiceReachability::State::Reachable:
        return {};
    case ServiceReachability::State::Offline:
        return QStringLiteral("You’re offline. Quorvane shows what it last loaded.");
    case ServiceReachability::State::Unavailable:
        return QStringLiteral("Quorvane’s service isn’t answering right now.");
    }
    Q_UNREACHABLE();
}

void MainShellBackend::retryService() {
    m_delegate.session()->reachability().retryNow();
}

void MainShellBackend::shown() {
    refreshCatalog(true);
}

void MainShellBackend::activated() {
    refreshCatalog(false);
    // A membership may have ended or started while the window was in the background.
    AuthSession& session = *m_delegate.session();
    const auto& readAt = session.accountReadAt();
    if (session.phaseKind() == AuthSession::PhaseKind::signedIn &&
        (!readAt || *readAt <= m_delegate.services().clock().addSecs(-entitlementsLifetime.count())))
        session.refreshAccount();
}

void MainShellBackend::refreshCatalog(bool restartWatch) {
    CatalogStore& catalog = *m_delegate.catalog();
    catalog.reloadInstalled();
    if (restartWatch)
        catalog.stopInstalledAppsMonitoring();
    catalog.startInstalledAppsMonitoring();
    catalog.loadRemote();
    m_delegate.refreshNotifications();
}

void MainShellBackend::pickNotification(const QString& id) {
    const int row = m_rows.rowOf(id);
    if (row < 0)
        return;
    // The action as the row showed it, before the read mark changes the list.
    const AppNotificationAction action = m_rows.at(row).action;
    m_rows.markRead(id);
    handleNotificationAction(action);
}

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

void MainShellBackend::updateFromPrompt() {
    m_delegate.clientUpdates()->setPromptPresented(false);
    m_delegate.checkForUpdates();
}
