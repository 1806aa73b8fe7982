#include "AppDelegate.h"

#include "catalog/MockCatalog.h"

// The shared objects, created here and only here, in this order: the session, the catalog over
// the sample apps, the client-update state, the notification service and its list, the toast
// centre.
AppDelegate::AppDelegate(QObject* parent)
    : QObject(parent)
    , m_catalog(MockCatalog::apps()) {
    m_apps.setApps(m_catalog.apps());
    connect(&m_catalog, &CatalogStore::appsChanged, this, [this] { m_apps.setApps(m_catalog.apps()); });
}

void AppDelegate::applicationDidFinishLaunching() {}

void AppDelegate::openURLs(const QList<QUrl>& urls) {
    Q_UNUSED(urls);
    Q_EMIT activateWindowRequested();
}

void AppDelegate::checkForUpdates() {}
