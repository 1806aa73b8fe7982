#pragma once

#include "auth/AuthSession.h"
#include "catalog/CatalogApp.h"
#include "catalog/CatalogStore.h"
#include "notifications/NotificationsViewModel.h"
#include "notifications/ToastCenter.h"
#include "update/ClientUpdateChecker.h"
#include "update/ClientUpdateManager.h"

#include <QObject>
#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

// The shared objects of the core as QML types of the module, so that the window's properties are
// typed. The composition root makes the one instance of each; QML never creates them.

struct AuthSessionForeign {
    Q_GADGET
    QML_FOREIGN(AuthSession)
    QML_NAMED_ELEMENT(AuthSession)
    QML_UNCREATABLE("The session is made once by the application")
};

struct CatalogStoreForeign {
    Q_GADGET
    QML_FOREIGN(CatalogStore)
    QML_NAMED_ELEMENT(CatalogStore)
    QML_UNCREATABLE("The catalog is made once by the application")
};

struct NotificationsViewModelForeign {
    Q_GADGET
    QML_FOREIGN(NotificationsViewModel)
    QML_NAMED_ELEMENT(NotificationsViewModel)
    QML_UNCREATABLE("The notification list is made once by the application")
};

struct ToastCenterForeign {
    Q_GADGET
    QML_FOREIGN(ToastCenter)
    QML_NAMED_ELEMENT(ToastCenter)
    QML_UNCREATABLE("The toast centre is made once by the application")
};

struct ClientUpdateManagerForeign {
    Q_GADGET
    QML_FOREIGN(ClientUpdateManager)
    QML_NAMED_ELEMENT(ClientUpdateManager)
    QML_UNCREATABLE("The client update state is made once by the application")
};

struct ClientUpdateCheckerForeign {
    Q_GADGET
    QML_FOREIGN(ClientUpdateChecker)
    QML_NAMED_ELEMENT(ClientUpdateChecker)
    QML_UNCREATABLE("The update checker is made once by the application")
};

// One app as the views read it: its fields by name, lists of apps as typed lists.
struct CatalogAppForeign {
    Q_GADGET
    QML_FOREIGN(CatalogApp)
    QML_VALUE_TYPE(catalogApp)
};
