#pragma once

#include "PlatformServices.h"
#include "auth/AuthSession.h"
#include "catalog/CatalogStore.h"
#include "notifications/ClientUpdateAnnouncer.h"
#include "notifications/NotificationsViewModel.h"
#include "notifications/ToastCenter.h"
#include "update/ClientSelfUpdater.h"
#include "update/ClientUpdateChecker.h"
#include "update/ClientUpdateManager.h"

#include <QCoro/QCoroTask>

#include <QList>
#include <QObject>
#include <QUrl>

#include <memory>

// The core's part of the composition root: creates the shared objects once, in their fixed order,
// and owns them until the process ends. Nothing else creates them; the window's root (WindowRoot)
// makes the window's own objects over them.
class AppDelegate : public QObject {
    Q_OBJECT

public:
    // `services` outlive the delegate.
    explicit AppDelegate(PlatformServices& services, QObject* parent = nullptr);

    PlatformServices& services() { return m_services; }
    AuthSession* session() { return &m_session; }
    CatalogStore* catalog() { return &m_catalog; }
    ClientUpdateManager* clientUpdates() { return &m_clientUpdates; }
    NotificationsViewModel* notifications() { return &m_notifications; }
    ToastCenter* toast() { return &m_toast; }
    // The client update checker, created on first use with its schedule started.
    ClientUpdateChecker& updateChecker();
    // "Install Update" and "Relaunch Quorvane" of the updater's window.
    ClientSelfUpdater* selfUpdater();
    // Re-derives the notification list from the live session, catalog and update state.
    void refreshNotifications();

    // After the window exists: start-up work that needs the running event loop.
    void applicationDidFinishLaunching();
    // The window's content is shown for the first time: restore the sign-in, then the rest.
    void contentDidAppear();
    // URLs opened with the application, in order; then the window comes to the front.
    void openURLs(const QList<QUrl>& urls);
    // The "Check for Updates…" command.
    void checkForUpdates();

Q_SIGNALS:
    // The window should come to the front and take the focus.
    void activateWindowRequested();
    // The service answers again after it could not be reached: images that failed may load now.
    void serviceReachableAgain();

private:
    QCoro::Task<> startUp();
    QCoro::Task<> routeURLs(QList<QUrl> urls);
    void refreshNotificationsOnChanges();
    void followServiceReachability();

    // The desktop facilities the shared objects use.
    PlatformServices& m_services;
    // The shared objects, in the order they are created.
    AuthSession m_session;
    CatalogStore m_catalog;
    ClientUpdateManager m_clientUpdates;
    NotificationsViewModel m_notifications;
    ToastCenter m_toast;
    // What the application answers the client update checker; the checker itself comes at launch.
    ClientUpdateAnnouncer m_updateAnnouncer;
    std::unique_ptr<ClientUpdateChecker> m_updateChecker;
    std::unique_ptr<ClientSelfUpdater> m_selfUpdater;
    bool m_clientUpdateKnown = false;
};
