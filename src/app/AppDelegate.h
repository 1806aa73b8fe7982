#pragma once

#include "catalog/CatalogStore.h"
#include "gui/AppListModel.h"

#include <QList>
#include <QObject>
#include <QUrl>

// The composition root: creates the shared objects once, in their fixed order, owns them until the
// process ends and hands them to the window. Nothing else creates them.
class AppDelegate : public QObject {
    Q_OBJECT

public:
    explicit AppDelegate(QObject* parent = nullptr);

    CatalogStore* catalog() { return &m_catalog; }
    // The catalog's apps as the window lists them.
    AppListModel* apps() { return &m_apps; }

    // After the window exists: start-up work that needs the running event loop.
    void applicationDidFinishLaunching();
    // URLs opened with the application, in order; then the window comes to the front.
    void openURLs(const QList<QUrl>& urls);
    // The "Check for Updates…" command.
    Q_INVOKABLE void checkForUpdates();

Q_SIGNALS:
    // The window should come to the front and take the focus.
    void activateWindowRequested();

private:
    CatalogStore m_catalog;
    AppListModel m_apps;
};
