#pragma once

#include "FileStreaming.h"
#include "HttpForward.h"

#include <QString>

#include <atomic>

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
    // The archive at `path`, or the ranges a request asks for when its If-Range still holds;
    // with the range and drop faults applied.
    bool serveArchive(const httplib::Request& request, httplib::Response& response, const QString& path,
                      const QString& slug, FileStreaming::Options options);
    void icon(const httplib::Request& request, httplib::Response& response);
    void bannerImage(const httplib::Request& request, httplib::Response& response);
    void screenshot(const httplib::Request& request, httplib::Response& response);
    void enclosure(const httplib::Request& request, httplib::Response& response) const;

    ServiceContext& m_context;
    DownloadTickets& m_tickets;
    std::atomic<int> m_etagChanges{0};
};
