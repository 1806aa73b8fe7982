#pragma once

#include "auth/AuthSession.h"
#include "catalog/CatalogStore.h"
#include "gui/AppListModel.h"
#include "gui/DesktopUrlOpener.h"
#include "platform/LibsecretStore.h"

#include <QCoro/QCoroTask>

#include <QList>
#include <QObject>
#include <QUrl>

// The composition root: creates the shared objects once, in their fixed order, owns them until the
// process ends and hands them to the window. Nothing else creates them.
class AppDelegate : public QObject {
    Q_OBJECT

public:
    explicit AppDelegate(QObject* parent = nullptr);

    AuthSession* session() { return &m_session; }
    CatalogStore* catalog() { return &m_catalog; }
    // The catalog's apps as the window lists them.
    AppListModel* apps() { return &m_apps; }

    // After the window exists: start-up work that needs the running event loop.
    void applicationDidFinishLaunching();
    // The window's content is shown for the first time: restore the sign-in, then the rest.
    void contentDidAppear();
    // URLs opened with the application, in order; then the window comes to the front.
    void openURLs(const QList<QUrl>& urls);
    // The "Check for Updates…" command.
    Q_INVOKABLE void checkForUpdates();

Q_SIGNALS:
    // The window should come to the front and take the focus.
    void activateWindowRequested();

private:
    QCoro::Task<> startUp();
    QCoro::Task<> routeURLs(QList<QUrl> urls);

    // The desktop facilities the shared objects use.
    LibsecretStore m_secretStore;
    DesktopUrlOpener m_browser;
    // The shared objects, in the order they are created.
    AuthSession m_session;
    CatalogStore m_catalog;
    AppListModel m_apps;
};
