#pragma once

#include "HttpForward.h"

class DownloadTickets;
struct ServiceContext;

// Everything that is not the API: app archives (with the download faults), the drawn artwork, the
// web pages, the update feed with its enclosures, and the development publisher key.
class ContentRoutes {
public:
    ContentRoutes(ServiceContext& context, DownloadTickets& tickets);

    void registerRoutes(httplib::Server& server);

private:
    void archive(const httplib::Request& request, httplib::Response& response);
    void icon(const httplib::Request& request, httplib::Response& response);
    void bannerImage(const httplib::Request& request, httplib::Response& response);
    void enclosure(const httplib::Request& request, httplib::Response& response);

    ServiceContext& m_context;
    DownloadTickets& m_tickets;
};
