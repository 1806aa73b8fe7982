#pragma once

#include "auth/AuthSession.h"
#include "auth/EntitlementCatalogItem.h"
#include "catalog/CatalogApp.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// A snapshot of what the client knows, from which the notifications are derived.
struct NotificationDerivationInput {
    // The shelf came from the service in this run.
    bool shelfReady = false;
    QList<CatalogApp> apps;
    // Slugs of the featured banners.
    QStringList featuredOrder;
    // Names of the apps in the install folder, compared with CatalogApp::name.
    QSet<QString> installedNames;
    QHash<QString, EntitlementCatalogItem> entitlementsBySlug;
    AuthSession::Phase sessionPhase;
    bool clientHasUpdate = false;
    QString clientCurrentDisplay;
    std::optional<QString> clientAvailableDisplay;
    std::optional<QString> clientAvailableBuild;
};
