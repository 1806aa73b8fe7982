#pragma once

#include "AccountDirectory.h"
#include "ArchiveBuilder.h"
#include "ArchiveRequestLog.h"
#include "ArtworkPainter.h"
#include "FaultSwitches.h"
#include "MinisignKey.h"
#include "ServiceClock.h"
#include "ShelfCatalog.h"

#include <QString>

#include <memory>

class UpdateFeed;

// Start options of the service.
struct ServiceOptions {
    quint16 port = 0;
    QString dataPath;
    QString autoApprove;      // a demo account signed in without the sign-in page
    int tokenLifetime = 3600; // seconds an access token lives
    int codeLifetime = 60;    // seconds an authorisation code lives
    int requestDeadline = 10; // seconds a request's head and body may take to arrive
};

// Everything the route handlers share. Each member guards its own state.
struct ServiceContext {
    ServiceOptions options;
    QString baseUrl; // http://127.0.0.1:PORT, set once the port is bound
    ServiceClock clock;
    MinisignKey publisherKey;
    MinisignKey updateKey;
    ShelfCatalog catalog;
    AccountDirectory accounts;
    FaultSwitches faults;
    ArchiveRequestLog archiveRequests;
    ArtworkPainter artwork;
    std::unique_ptr<ArchiveBuilder> archives;
    std::unique_ptr<UpdateFeed> feed;
};
