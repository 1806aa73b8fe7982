#pragma once

#include "HttpForward.h"
#include "ServiceContext.h"

#include <QString>

#include <memory>

class BoundedServer;

class ApiRoutes;
class ContentRoutes;
class ControlRoutes;
class DownloadTickets;
class OAuthServer;

// The whole service: keys from the data folder, the shared state, the routes, and the HTTP
// server on 127.0.0.1.
class Service {
public:
    explicit Service(ServiceOptions options);
    ~Service();

    // Loads or makes the keys, binds the port and publishes the first client release. False with
    // errorString() when that fails.
    bool prepare();
    // The four start lines, each flushed.
    void printStartLines() const;
    // Serves until the process ends.
    bool run();
    QString errorString() const { return m_error; }

private:
    ServiceContext m_context;
    std::unique_ptr<BoundedServer> m_server;
    std::unique_ptr<DownloadTickets> m_tickets;
    std::unique_ptr<OAuthServer> m_oauth;
    std::unique_ptr<ApiRoutes> m_api;
    std::unique_ptr<ContentRoutes> m_content;
    std::unique_ptr<ControlRoutes> m_control;
    QString m_error;
};
