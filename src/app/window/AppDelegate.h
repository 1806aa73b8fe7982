#pragma once

#include "composition/Composition.h"
#include "notifications/ClientUpdateAnnouncer.h"

#include <QCoro/QCoroTask>

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QUrl>

#include <functional>
#include <optional>

class AuthSession;
class CatalogStore;
class ClientSelfUpdater;
class ClientUpdateChecker;
class ClientUpdateManager;
class NotificationsViewModel;
class ToastCenter;

// What the window's application does with the core's shared objects: asks the composition for
// them in their fixed order (the session, the catalog with no apps until a shelf of the service's
// arrives, the client-update state, the notification list, the toast centre), keeps the list in
// step with them, runs the start-up work and routes the URLs the window is opened with.
class AppDelegate : public QObject {
    Q_OBJECT

public:
    // `objects` outlive the delegate.
    explicit AppDelegate(Composition& objects, QObject* parent = nullptr);

    // The client update checker, followed by the announcer and with its schedule started on first use.
    ClientUpdateChecker& updateChecker();
    // "Install Update" and "Relaunch Quorvane" of the updater's window.
    ClientSelfUpdater& selfUpdater();
    // Re-derives the notification list from the live session, catalog and update state.
    void refreshNotifications();

    // After the window exists: start-up work that needs the running event loop.
    void applicationDidFinishLaunching();
    // The window's content is shown for the first time: restore the sign-in, then the rest.
    void contentDidAppear();
    // URLs opened with the application, in order; then the window comes to the front. A link to an
    // app's page (quorvane://app/<slug>) only ever navigates; every other URL goes to the session.
    void openURLs(const QList<QUrl>& urls);
    // The "Check for Updates…" command.
    void checkForUpdates();
    // Whether the window is in front: the desktop notification of a client update waits for a
    // window that is not.
    void setWindowInFront(std::function<bool()> inFront) { m_updateAnnouncer.setWindowInFront(std::move(inFront)); }

Q_SIGNALS:
    // The window should come to the front and take the focus.
    void activateWindowRequested();
    // The service answers again after it could not be reached: images that failed may load now.
    void serviceReachableAgain();
    // A link asked for the page of this app of the shelf.
    void appPageRequested(const QString& slug);
    // A link asked for an app that is not on the shelf: the explore screen shows instead, under
    // the toast that says so.
    void exploreRequested();
    // A link to the updates screen (an update run's notification).
    void updatesRequested();

private:
    QCoro::Task<> startUp();
    void notificationActionInvoked(const QString& identifier);
    QCoro::Task<> routeURLs(QList<QUrl> urls);
    void refreshNotificationsOnChanges();
    void followServiceReachability();
    // A link to the page of `slug`: the page when the app is on the shelf; otherwise decided once
    // a shelf load has ended.
    void openAppLink(const QString& slug);
    void settleAppLink();
    bool isOnShelf(const QString& slug) const;

    // The shared objects and the desktop facilities they use, in the order they are asked for.
    Composition& m_objects;
    PlatformServices& m_services;
    AuthSession& m_session;
    CatalogStore& m_catalog;
    ClientUpdateManager& m_clientUpdates;
    NotificationsViewModel& m_notifications;
    ToastCenter& m_toast;
    // What the application answers the client update checker; the checker itself comes at launch.
    ClientUpdateAnnouncer m_updateAnnouncer;
    bool m_followsUpdateChecker = false;
    bool m_clientUpdateKnown = false;
    // Whether a remote shelf load has ended since the start, and the slug of the latest link that
    // waits for the next one to end.
    bool m_shelfLoaded = false;
    std::optional<QString> m_pendingAppLink;
    // Slugs of links that a shelf load made for them did not find, with the moment it ended: a
    // repeated link to one of them says so at once instead of loading the shelf again.
    QHash<QString, QDateTime> m_notOnShelf;
};
