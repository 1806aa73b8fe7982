#include "AppDelegate.h"

#include "catalog/MockCatalog.h"

AppDelegate::AppDelegate(QObject* parent)
    : QObject(parent) {
    // The shared objects, created here and only here, in this order: the session, the catalog over
    // the sample apps, the client-update state, the notification service and its list, the toast
    // centre. Until the catalog store arrives, the window lists the sample apps directly.
    m_apps.setApps(MockCatalog::apps());
}

void AppDelegate::applicationDidFinishLaunching() {}

void AppDelegate::openURLs(const QList<QUrl>& urls) {
    Q_UNUSED(urls);
    Q_EMIT activateWindowRequested();
}

void AppDelegate::checkForUpdates() {}
