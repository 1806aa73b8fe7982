#pragma once

#include "HttpForward.h"

class DownloadTickets;
class OAuthServer;
struct ServiceContext;

// The API: "api/me", "api/entitlements", "api/download/<slug>" (bearer token) and "api/shelf".
class ApiRoutes {
public:
    ApiRoutes(ServiceContext& context, const OAuthServer& oauth, DownloadTickets& tickets);

    void registerRoutes(httplib::Server& server);

private:
    void me(const httplib::Request& request, httplib::Response& response);
    void entitlements(const httplib::Request& request, httplib::Response& response);
    void download(const httplib::Request& request, httplib::Response& response);
    void shelf(const httplib::Request& request, httplib::Response& response);
    // The shelf with `apps` generated apps (when above 0) and `padding` spaces after it.
    void sendOversizedShelf(httplib::Response& response, int apps, int padding) const;

    ServiceContext& m_context;
    const OAuthServer& m_oauth;
    DownloadTickets& m_tickets;
};
