#pragma once

#include "PlatformServices.h"

#include <memory>

class AppInstallJobs;
class AuthSession;
class CatalogStore;
class ClientSelfUpdater;
class ClientUpdateChecker;
class ClientUpdateManager;
class NotificationsViewModel;
class ToastCenter;

// The core's shared objects of one run, made over the platform services by whichever front end
// runs (the window, a command, the update run) and owned by it until it ends. Nothing else makes
// them. Each is made on first use, together with what it is made over, so that a command pays only
// for what it uses; a front end that needs a fixed order asks for them in that order. They are
// never replaced, only their contents change, and they go in the reverse order of their making.
class Composition {
public:
    // The apps the catalog shows until a shelf of the service's is applied: none (the window, the
    // update run) or the built-in sample (the catalog commands' listing without a shelf).
    enum class StartShelf { none, sample };

    // `services` outlive the composition.
    Composition(PlatformServices& services, StartShelf startShelf);
    ~Composition();
    Composition(const Composition&) = delete;
    Composition& operator=(const Composition&) = delete;

    PlatformServices& services() { return m_services; }

    // Sends the addresses the session would open to `opener` instead of the browser (the sign-in
    // command prints them); only before the session is first used. `opener` outlives the session.
    void useBrowser(UrlOpener& opener);

    // The account over the secret store, the browser, the network and the clock.
    AuthSession& session();
    // The catalog over the network and the clock: creating it reads the install folder and applies
    // the cached shelf document.
    CatalogStore& catalog();
    // The client's own update state.
    ClientUpdateManager& clientUpdates();
    // The in-app notification list, over a notification service on the clock.
    NotificationsViewModel& notifications();
    ToastCenter& toast();
    // Every installation of the run, whoever started it, with the session's tokens.
    AppInstallJobs& installJobs();
    // The client's update feed, with its standard configuration; its schedule is the front end's.
    ClientUpdateChecker& updateChecker();
    // Installs what the checker found into this installed copy.
    ClientSelfUpdater& selfUpdater();

private:
    PlatformServices& m_services;
    StartShelf m_startShelf;
    UrlOpener* m_browser;
    // Declared in dependency order: each is destroyed before what it was made over.
    std::unique_ptr<AuthSession> m_session;
    std::unique_ptr<CatalogStore> m_catalog;
    std::unique_ptr<ClientUpdateManager> m_clientUpdates;
    std::unique_ptr<NotificationsViewModel> m_notifications;
    std::unique_ptr<ToastCenter> m_toast;
    std::unique_ptr<AppInstallJobs> m_installJobs;
    std::unique_ptr<ClientUpdateChecker> m_updateChecker;
    std::unique_ptr<ClientSelfUpdater> m_selfUpdater;
};
