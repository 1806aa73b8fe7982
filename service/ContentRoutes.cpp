/*
 * Answers GET requests for app archives, artwork, the client's update feed and downloads, the
 * publisher's public key and two web pages. `registerRoutes` ties each path to its handler, which
 * reads the pattern's captures from `request.matches`. An archive request goes from ticket to
 * catalog entry to a built archive, then to `serveArchive`, which settles ranges and headers
 * before streaming. Faults looked up by app slug in the shared context change the outcome at set
 * points along that path.
 */
#include "ContentRoutes.h"

#include "DownloadTickets.h"
#include "FileStreaming.h"
#include "HttpSupport.h"
#include "ServiceContext.h"
#include "UpdateFeed.h"
#include "WebPages.h"

#include <QFileInfo>

#include <httplib.h>

namespace {
// Which broken archive a fault asks for, checked in this order.
const std::pair<const char*, ArchiveVariant> kArchiveFaults[] = {
    {"archive-unsigned", ArchiveVariant::unsignedBundle}, {"archive-tampered", ArchiveVariant::tampered},
    {"archive-dotdot", ArchiveVariant::dotDot},           {"archive-no-app", ArchiveVariant::noApp},
    {"archive-nested", ArchiveVariant::nested},
};

// Clients may reuse a picture for an hour, so a changed accent can take that long to show.
void sendPng(httplib::Response& response, const QByteArray& png) {
    response.set_header("Cache-Control", "public, max-age=3600");
    response.set_content(png.toStdString(), "image/png");
}

void notFound(httplib::Response& response) {
    HttpSupport::sendError(response, 404, QStringLiteral("not_found"), QStringLiteral("Nothing here."));
}
} // namespace

// Both are kept as references and the registered handlers capture `this`, so the context, the
// tickets and this object must outlive the server's use of the routes.
ContentRoutes::ContentRoutes(ServiceContext& context, DownloadTickets& tickets)
    : m_context(context)
    , m_tickets(tickets) {}

void ContentRoutes::registerRoutes(httplib::Server& server) {
    // Has to be registered before the ticket route: `/downloads/refused/404` fits that pattern
    // too, with "refused" as the ticket, and the first matching handler wins.
    server.Get("/downloads/refused/([0-9]{3})", [](const httplib::Request& rq, httplib::Response& rs) {
        const int status = std::stoi(rq.matches[1]);
        // Only error codes are passed on: `/downloads/refused/200` is answered 404.
        HttpSupport::sendHtml(
            rs, status >= 400 && status < 600 ? status : 404,
            WebPages::error(QStringLiteral("Download unavailable"), QStringLiteral("This file can’t be downloaded.")));
    });
    // The second segment is not read by the handler; the ticket alone decides which archive is
    // sent.
    server.Get("/downloads/([A-Za-z0-9_-]+)/([^/]+)",
               [this](const httplib::Request& rq, httplib::Response& rs) { archive(rq, rs); });
    server.Get("/media/icons/([a-z0-9-]+)\\.png",
               [this](const httplib::Request& rq, httplib::Response& rs) { icon(rq, rs); });
    server.Get("/media/banners/([a-z0-9-]+)\\.png",
               [this](const httplib::Request& rq, httplib::Response& rs) { bannerImage(rq, rs); });
    // The slug may itself hold hyphens and digits. It matches greedily, so `notes-2-10.png` is
    // screenshot 10 of `notes-2`.
    server.Get("/media/screenshots/([a-z0-9-]+)-([0-9]{1,2})\\.png",
               [this](const httplib::Request& rq, httplib::Response& rs) { screenshot(rq, rs); });
    server.Get("/client/appcast.xml", [this](const httplib::Request&, httplib::Response& rs) {
        rs.set_header("Cache-Control", "no-store");
        rs.set_content(m_context.feed->document(m_context.baseUrl).toStdString(), "application/rss+xml");
    });
    server.Get("/client/downloads/([^/]+)",
               [this](const httplib::Request& rq, httplib::Response& rs) { enclosure(rq, rs); });
    server.Get("/dev/publisher-key", [this](const httplib::Request&, httplib::Response& rs) {
        rs.set_content(m_context.publisherKey.publicKeyLine().toStdString() + "\n", "text/plain");
    });
    server.Get("/pricing", [this](const httplib::Request&, httplib::Response& rs) {
        HttpSupport::sendHtml(rs, 200, WebPages::pricing(m_context.baseUrl));
    });
    server.Get("/account/billing", [this](const httplib::Request&, httplib::Response& rs) {
        HttpSupport::sendHtml(rs, 200, WebPages::billing(m_context.baseUrl));
    });
}

void ContentRoutes::archive(const httplib::Request& request, httplib::Response& response) {
    const auto ticket = m_tickets.find(QString::fromStdString(request.matches[1]));
    // A local copy, so setting its version below leaves the catalog untouched.
    auto app = ticket ? m_context.catalog.app(ticket->slug) : std::nullopt;
    if (!ticket || !app)
        return HttpSupport::sendError(response, 404, QStringLiteral("not_found"),
                                      QStringLiteral("This download link has expired."));
    const QString slug = app->slug;
    // The client first sees a 302 and meets the error only at the redirect's target. With both
    // faults set, 404 wins.
    for (const int status : {404, 403}) {
        if (m_context.faults.find(QStringLiteral("download-%1-after-redirect").arg(status), slug)) {
            response.set_redirect(m_context.baseUrl.toStdString() + "/downloads/refused/" + std::to_string(status),
                                  302);
            return;
        }
    }
    // The ticket keeps the version it was issued for, so a bump during a download changes nothing.
    app->version = ticket->version;
    ArchiveVariant variant = ArchiveVariant::signedBundle;
    for (const auto& [fault, broken] : kArchiveFaults) {
        if (m_context.faults.find(QString::fromLatin1(fault), slug)) {
            variant = broken;
            break;
        }
    }
    QString error;
    const auto path = m_context.archives->archive(*app, variant, &error);
    if (!path)
        return HttpSupport::sendError(response, 500, QStringLiteral("server_error"),
                                      QStringLiteral("The archive could not be built: %1").arg(error));
    FileStreaming::Options options;
    // The fault's presence is enough here; its values are not read.
    options.chunked = m_context.faults.find(QStringLiteral("download-no-content-length"), slug).has_value();
    // Without a numeric `fraction` half is used. The cap of 0.99 keeps a fraction of 1 from asking
    // for the whole file.
    if (const auto fault = m_context.faults.find(QStringLiteral("download-truncated"), slug))
        options.truncateAt = std::clamp(fault->value(u"fraction").toDouble(0.5), 0.0, 0.99);
    // The floor of 1024 keeps a zero or negative rate out of the options; without a usable value
    // the rate is 256 KiB a second.
    if (const auto fault = m_context.faults.find(QStringLiteral("download-throttle"), slug))
        options.bytesPerSecond = std::max<qint64>(1024, fault->value(u"bytesPerSecond").toInteger(qint64{256} * 1024));
    if (!serveArchive(request, response, *path, slug, options))
        HttpSupport::sendError(response, 500, QStringLiteral("server_error"),
                               QStringLiteral("Cannot read the archive."));
}

// Returns false only when `FileStreaming::serve` does, and the caller then answers 500. A 416
// counts as handled and returns true.
bool ContentRoutes::serveArchive(const httplib::Request& request, httplib::Response& response, const QString& path,
                                 const QString& slug, FileStreaming::Options options) {
    QString etag = FileStreaming::entityTag(path);
    // The count goes before the closing quote: with a count of 1, `"abc"` becomes `"abc-1"`. Each
    // request gets a new tag, and this must precede `takeRanges`, which is handed the tag along
    // with the request. The counter is shared by all apps.
    if (m_context.faults.find(QStringLiteral("download-etag-change"), slug))
        etag.insert(etag.size() - 1, u'-' + QString::number(m_etagChanges.fetch_add(1) + 1));
    const QString modified = FileStreaming::lastModified(path);
    bool unsatisfiable = false;
    const qint64 size = QFileInfo(path).size();
    options.ranges = FileStreaming::takeRanges(request, size, {etag, modified}, &unsatisfiable);
    // Clearing the flag as well makes a range beyond the end of the file yield the whole file with
    // 200 instead of a 416.
    if (m_context.faults.find(QStringLiteral("download-ignore-range"), slug)) {
        options.ranges.clear();
        unsatisfiable = false;
    }
    // Records the range headers as the client sent them, even when a fault made the service ignore
    // them.
    const auto log = [&](int status) {
        m_context.archiveRequests.add(slug, QString::fromStdString(request.get_header_value("Range")),
                                      QString::fromStdString(request.get_header_value("If-Range")), status);
    };
    if (unsatisfiable) {
        log(416);
        response.status = 416;
        response.set_header("Content-Range", "bytes */" + std::to_string(size));
        return true;
    }
    // Fetched with `take`, unlike the other faults, and only past the 416 return, so an
    // unsatisfiable request never reaches it. A missing or negative `after` becomes 0.
    if (const auto drop = m_context.faults.take(QStringLiteral("download-drop"), slug))
        options.dropAfter = std::max<qint64>(0, drop->value(u"after").toInteger(0));
    response.set_header("ETag", etag.toStdString());
    response.set_header("Last-Modified", modified.toStdString());
    response.set_header("Accept-Ranges", "bytes");
    // Logged before the body goes out, so an entry doesn't show that the transfer finished.
    log(options.ranges.isEmpty() ? 200 : 206);
    return FileStreaming::serve(response, path, "application/zip", options);
}

void ContentRoutes::icon(const httplib::Request& request, httplib::Response& response) {
    const auto app = m_context.catalog.app(QString::fromStdString(request.matches[1]));
    if (!app)
        return notFound(response);
    // The slug serves as the seed, so an app keeps its emblem when its accent changes.
    sendPng(response, m_context.artwork.iconPng(app->slug, app->accent));
}

void ContentRoutes::bannerImage(const httplib::Request& request, httplib::Response& response) {
    const auto banner = m_context.catalog.banner(QString::fromStdString(request.matches[1]));
    if (!banner)
        return notFound(response);
    sendPng(response, m_context.artwork.bannerPng(banner->slug, banner->accent));
}

void ContentRoutes::screenshot(const httplib::Request& request, httplib::Response& response) {
    const auto app = m_context.catalog.app(QString::fromStdString(request.matches[1]));
    const int index = std::stoi(request.matches[2]);
    // Indexes count from 1. Refusing the rest here also keeps pictures beyond the app's count from
    // being drawn and cached.
    if (!app || index < 1 || index > app->screenshotCount)
        return notFound(response);
    sendPng(response, m_context.artwork.screenshotPng(app->slug, app->accent, index));
}

// Sends with default options, without the faults, range handling or request log of `serveArchive`.
// An unknown name and a file that can't be served both end in 404.
void ContentRoutes::enclosure(const httplib::Request& request, httplib::Response& response) const {
    const auto path = m_context.feed->enclosurePath(QString::fromStdString(request.matches[1]));
    if (!path || !FileStreaming::serve(response, *path, "application/zip", {}))
        notFound(response);
}
