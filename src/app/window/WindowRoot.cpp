#include "WindowRoot.h"

#include "auth/AuthSession.h"
#include "catalog/CatalogStore.h"
#include "notifications/ToastCenter.h"
#include "update/ClientSelfUpdater.h"
#include "update/ClientUpdateManager.h"

#include "gui/catalog/CachedImageProvider.h"
#include "gui/catalog/HttpImageCache.h"
#include "gui/runtime/FirstFrameReport.h"
#include "gui/runtime/SingleInstance.h"
#include "platform/UserUnitManager.h"
#include "update/DesktopEntryMigration.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

WindowRoot::WindowRoot(PlatformServices& services, WindowPlacement& placement)
    : m_objects(services, Composition::StartShelf::none)
    , m_delegate(m_objects)
    , m_launched(m_delegate)
    , m_shell(m_objects.session(), m_objects.catalog(), m_objects.notifications(), services)
    , m_updaterWindow(m_delegate.updateChecker(), m_objects.clientUpdates().currentDisplayVersion(),
                      &m_delegate.selfUpdater())
    , m_installJobs(m_objects.installJobs())
    , m_removal(&m_objects.toast())
    , m_revert(&m_objects.toast())
    , m_fileManager(QDBusConnection::sessionBus(), services.urlOpener)
    , m_pageActions(services.urlOpener, m_fileManager, services.installRoot)
    , m_settings(m_fileManager, UserUnitManager::system(), services.installRoot)
    , m_autoUpdate(m_objects.session(), m_objects.catalog(), m_installJobs, m_objects.toast(), services.clock,
                   UserUnitManager::system())
    , m_context(m_installs, m_removal)
    , m_placement(placement) {
    QObject::connect(&m_shell, &MainShellBackend::notificationsRefreshRequested, &m_delegate,
                     &AppDelegate::refreshNotifications);
    QObject::connect(&m_shell, &MainShellBackend::checkForUpdatesRequested, &m_delegate, &AppDelegate::checkForUpdates);
    QObject::connect(&m_shell, &MainShellBackend::installClientUpdateRequested, &m_delegate, [this] {
        m_updaterWindow.installWhenShown();
        m_delegate.checkForUpdates();
    });
    m_objects.clientUpdates().setHowUpdated(m_delegate.selfUpdater().howUpdated());
    m_delegate.setWindowInFront([] { return QGuiApplication::applicationState() == Qt::ApplicationActive; });
    // A finished installation changes what the install folder holds.
    QObject::connect(&m_installJobs, &AppInstallJobs::installedAppsChanged, &m_objects.catalog(),
                     &CatalogStore::reloadAfterInstallation);
    m_shell.navigation()->updates()->followInstallations(m_installJobs);
    // A link to an app that is not on the shelf: the explore screen, under the toast that says so.
    QObject::connect(&m_delegate, &AppDelegate::exploreRequested, m_shell.navigation(),
                     [navigation = m_shell.navigation()] { navigation->setSelection(ShelfDestination::explore()); });
    // The updates screen, from an update run's notification.
    QObject::connect(&m_delegate, &AppDelegate::updatesRequested, m_shell.navigation(),
                     [navigation = m_shell.navigation()] { navigation->setSelection(ShelfDestination::updates()); });
    // A link to an app's page: the page, over whatever shows.
    QObject::connect(&m_delegate, &AppDelegate::appPageRequested, m_shell.navigation(), &ShellNavigation::openPage);
    m_context.setPages(*m_shell.navigation(), m_pageActions);
    m_context.setSettings(m_settings, m_recentUpdates);
    // What the update runs installed, read again as the updates screen shows and after the window's own run.
    QObject::connect(&m_autoUpdate, &WindowAutoUpdate::recentUpdatesChanged, &m_recentUpdates,
                     &RecentUpdatesModel::reload);
    QObject::connect(m_shell.navigation(), &ShellNavigation::selectionChanged, &m_recentUpdates,
                     &RecentUpdatesModel::reload);
    m_context.setRevert(m_revert);
    // A revert changes what the install folder holds; the kept copy of a failed one may have gone.
    QObject::connect(&m_revert, &AppRevertAction::finished, &m_objects.catalog(),
                     &CatalogStore::reloadAfterInstallation);
    // What an installation tells besides its progress (kept versions removed to make room).
    QObject::connect(&m_installJobs, &AppInstallJobs::noticed, &m_objects.toast(),
                     [toast = &m_objects.toast()](const QString& text) { toast->show(text, std::chrono::seconds(6)); });
    m_shell.navigation()->updateAll()->setEnvironment(&m_installs);
    m_installs.session = &m_objects.session();
    m_installs.catalog = &m_objects.catalog();
    m_installs.toast = &m_objects.toast();
    m_installs.jobs = &m_installJobs;
    m_installs.launcher = &services.appLauncher;
    m_installs.browser = &services.urlOpener;
    m_installs.clock = &services.clock;
}

void WindowRoot::prepare(QQmlApplicationEngine& engine) {
    m_context.serve(engine);
    engine.setNetworkAccessManagerFactory(&m_networkFactory);
    engine.addImageProvider(QStringLiteral("httpcache"), new CachedImageProvider);
}

void WindowRoot::connectWindow(QQuickWindow& window, QQmlApplicationEngine& engine, SingleInstance& instance,
                               bool screenshot) {
    QQuickWindow* shown = &window;
    m_placement.follow(window);
    // Icons and artwork that failed load again when the service answers again and with each new
    // shelf; their gradients show meanwhile.
    if (auto* images = engine.singletonInstance<HttpImageCache*>(qmlTypeId("Quorvane", 1, 0, "HttpImageCache"))) {
        QObject::connect(&m_delegate, &AppDelegate::serviceReachableAgain, images, &HttpImageCache::retryFailed);
        QObject::connect(&m_objects.catalog(), &CatalogStore::remoteLoadFinished, images, [images](bool fetched) {
            if (fetched)
                images->retryFailed();
        });
    }
    reportFrameAfter(shown, "shelf", &m_objects.catalog(), &CatalogStore::shelfGenerationChanged);
    reportFrameAfter(shown, "search", m_shell.navigation(), &ShellNavigation::searchTextChanged);
    reportFrameAfter(shown, "page", m_shell.navigation(), &ShellNavigation::pageChanged);

    QObject::connect(&m_delegate, &AppDelegate::activateWindowRequested, shown, [shown] {
        shown->show();
        shown->raise();
        shown->requestActivate();
    });
    QObject::connect(&instance, &SingleInstance::activationRequested, &m_delegate, &AppDelegate::openURLs);
    // "Relaunch Quorvane": the new version must find no running instance to hand its start to.
    ClientSelfUpdater* selfUpdater = &m_delegate.selfUpdater();
    QObject::connect(selfUpdater, &ClientSelfUpdater::aboutToRelaunch, &instance, &SingleInstance::close);
    QObject::connect(selfUpdater, &ClientSelfUpdater::relaunchFailed, &instance, [&instance, screenshot] {
        if (!screenshot)
            instance.listen();
    });
}

void WindowRoot::showContent(QQuickWindow& window, const QList<QUrl>& urls) {
    const QVariantMap content{
        {QStringLiteral("catalog"), QVariant::fromValue(&m_objects.catalog())},
        {QStringLiteral("clientUpdates"), QVariant::fromValue(&m_objects.clientUpdates())},
        {QStringLiteral("toast"), QVariant::fromValue(&m_objects.toast())},
        {QStringLiteral("shell"), QVariant::fromValue(&m_shell)},
        {QStringLiteral("updaterWindow"), QVariant::fromValue(&m_updaterWindow)},
        {QStringLiteral("placement"), QVariant::fromValue(&m_placement)},
    };
    QMetaObject::invokeMethod(&window, "showContent", Q_ARG(QVariant, content));
    if (reportingFrames())
        reportNextFrame(&window, "content");
    // The explore screen is built in the background: the frame that first shows it.
    reportFrameAfterFirst(&window, "explore", window.findChild<QObject*>(QStringLiteral("exploreLoader")),
                          SIGNAL(loaded()));
    contentDidAppear(urls);
}

void WindowRoot::contentDidAppear(const QList<QUrl>& urls) {
    // The window is up: a version kept by an update is no longer needed, nor an entry it named.
    const std::optional<ClientTree> installedTree = ClientSelfUpdater::standardOptions().tree;
    ClientSelfUpdater::confirmStarted(installedTree);
    if (installedTree)
        DesktopEntryMigration::retireOldEntry(*installedTree);

    m_delegate.contentDidAppear();
    m_shell.shown();
    m_autoUpdate.start();
    if (!urls.isEmpty())
        m_delegate.openURLs(urls);
}
