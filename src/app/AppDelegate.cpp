#include "AppDelegate.h"

#include "catalog/MockCatalog.h"

// The shared objects, created here and only here, in this order: the session, the catalog over
// the sample apps, the client-update state, the notification service and its list, the toast
// centre.
AppDelegate::AppDelegate(QObject* parent)
    : QObject(parent)
    , m_session(m_secretStore, m_browser)
    , m_catalog(MockCatalog::apps()) {
    m_apps.setApps(m_catalog.apps());
    connect(&m_catalog, &CatalogStore::appsChanged, this, [this] { m_apps.setApps(m_catalog.apps()); });
}

void AppDelegate::applicationDidFinishLaunching() {}

void AppDelegate::contentDidAppear() {
    startUp();
}

QCoro::Task<> AppDelegate::startUp() {
    co_await m_session.bootstrap();
}

void AppDelegate::openURLs(const QList<QUrl>& urls) {
    routeURLs(urls);
}

QCoro::Task<> AppDelegate::routeURLs(QList<QUrl> urls) {
    // One after another: the next URL only once the session has taken the previous one.
    for (const QUrl& url : urls)
        co_await m_session.handleIncomingURL(url);
    Q_EMIT activateWindowRequested();
}

void AppDelegate::checkForUpdates() {}
