/*
 * Answers the API's GET requests from the shared service context. The three account routes run in
 * the same order: a configured fault may answer first, then the bearer token is resolved to an
 * account, and only then is the JSON built from the account directory and the catalogue. A
 * download request yields no archive but a link that carries a freshly issued ticket. The shelf
 * needs no sign-in and has its own set of faults, which shape the body, the status, the timing and
 * the cache headers.
 */
#include "ApiRoutes.h"

#include "DownloadTickets.h"
#include "EndpointFaults.h"
#include "HttpSupport.h"
#include "OAuthServer.h"
#include "ServiceContext.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {
// An empty result means the 401 has already been written to `response`, so callers just return. A
// token that resolves to no name and a name the directory does not know end the same way.
std::optional<DemoAccount> signedInAccount(const ServiceContext& context, const OAuthServer& oauth,
                                           const httplib::Request& request, httplib::Response& response) {
    const auto name = oauth.accountForRequest(request);
    auto account = name ? context.accounts.account(*name) : std::nullopt;
    if (!account) {
        response.set_header("WWW-Authenticate", "Bearer error=\"invalid_token\"");
        HttpSupport::sendError(response, 401, QStringLiteral("invalid_token"),
                               QStringLiteral("Sign in again to continue."));
    }
    return account;
}
} // namespace

// Only references are kept, so the context, the OAuth server and the tickets must outlive this
// object.
ApiRoutes::ApiRoutes(ServiceContext& context, const OAuthServer& oauth, DownloadTickets& tickets)
    : m_context(context)
    , m_oauth(oauth)
    , m_tickets(tickets) {}

// The handlers capture `this`, so the object has to stay alive and in place for as long as the
// server can call them.
void ApiRoutes::registerRoutes(httplib::Server& server) {
    server.Get("/api/me", [this](const httplib::Request& rq, httplib::Response& rs) { me(rq, rs); });
    server.Get("/api/entitlements",
               [this](const httplib::Request& rq, httplib::Response& rs) { entitlements(rq, rs); });
    // The group captures exactly one path segment, which download() reads as matches[1].
    server.Get("/api/download/([^/]+)",
               [this](const httplib::Request& rq, httplib::Response& rs) { download(rq, rs); });
    server.Get("/api/shelf", [this](const httplib::Request& rq, httplib::Response& rs) { shelf(rq, rs); });
}

void ApiRoutes::me(const httplib::Request& request, httplib::Response& response) {
    // The fault comes before the sign-in check, so it can also answer a request that carries no
    // valid token.
    if (EndpointFaults::apply(m_context.faults, QStringLiteral("me"), {}, response))
        return;
    if (const auto account = signedInAccount(m_context, m_oauth, request, response))
        HttpSupport::sendJson(response, 200, m_context.accounts.me(*account));
}

void ApiRoutes::entitlements(const httplib::Request& request, httplib::Response& response) {
    if (EndpointFaults::apply(m_context.faults, QStringLiteral("entitlements"), {}, response))
        return;
    if (const auto account = signedInAccount(m_context, m_oauth, request, response))
        HttpSupport::sendJson(response, 200,
                              m_context.accounts.entitlements(*account, m_context.catalog.apps(), m_context.baseUrl));
}

void ApiRoutes::download(const httplib::Request& request, httplib::Response& response) {
    if (EndpointFaults::apply(m_context.faults, QStringLiteral("download"), QString::fromStdString(request.matches[1]),
                              response))
        return;
    const auto account = signedInAccount(m_context, m_oauth, request, response);
    if (!account)
        return;
    const QString slug = QString::fromStdString(request.matches[1]);
    const auto app = m_context.catalog.app(slug);
    if (!app)
        return HttpSupport::sendError(response, 404, QStringLiteral("not_found"),
                                      QStringLiteral("There is no app with that name on the shelf."));
    // Must come before the unlock check: isUnlockedFor() is false for a coming-soon app too, so in
    // the other order a paying member would be told to get a membership.
    if (AccountDirectory::isComingSoonFor(*account, *app))
        return HttpSupport::sendError(response, 409, QStringLiteral("coming_soon"),
                                      QStringLiteral("%1 is coming soon.").arg(app->name));
    if (!AccountDirectory::isUnlockedFor(*account, *app))
        return HttpSupport::sendError(response, 403, QStringLiteral("no_entitlement"),
                                      QStringLiteral("A membership is required to download %1.").arg(app->name));
    // Issued only after every check has passed, and bound to the slug and version the catalogue
    // holds now.
    const QString ticket = m_tickets.issue(app->slug, app->version);
    // The name may hold spaces: "API Probe" becomes "API%20Probe.zip". The two-argument arg()
    // below fills both markers in one pass, so the "%20" is not mistaken for a marker.
    const QString file = QString::fromLatin1(QUrl::toPercentEncoding(app->name + QStringLiteral(".zip")));
    HttpSupport::sendJson(response, 200,
                          QJsonObject{{QStringLiteral("slug"), app->slug},
                                      {QStringLiteral("name"), app->name},
                                      {QStringLiteral("version"), app->version},
                                      {QStringLiteral("downloadUrl"),
                                       m_context.baseUrl + QStringLiteral("/downloads/%1/%2").arg(ticket, file)}});
}

void ApiRoutes::shelf(const httplib::Request& /*request*/, httplib::Response& response) {
    // A lambda, so that each fault can return early and the cache headers after it are still
    // applied.
    const auto answer = [this, &response] {
        // The delay adds to whatever follows, whereas of the next three faults the first one set
        // decides the answer. Without a usable "ms" it waits 3000 milliseconds, holding up the
        // thread that serves this request.
        if (const auto delay = m_context.faults.find(QStringLiteral("shelf-delay")))
            std::this_thread::sleep_for(std::chrono::milliseconds(delay->value(u"ms").toInt(3000)));
        if (const auto failure = m_context.faults.find(QStringLiteral("shelf-500")))
            return HttpSupport::sendError(response, failure->value(u"status").toInt(500),
                                          QStringLiteral("server_error"), QStringLiteral("The shelf is unavailable."));
        if (const auto invalid = m_context.faults.find(QStringLiteral("shelf-invalid"))) {
            // A given body is sent exactly as it is, labelled as JSON whether or not it parses.
            if (invalid->value(u"body").isString()) {
                response.set_content(invalid->value(u"body").toString().toStdString(), "application/json");
                return;
            }
            // By default valid JSON, but the first app lacks its required name.
            return HttpSupport::sendJson(
                response, 200,
                QJsonObject{{QStringLiteral("version"), 1},
                            {QStringLiteral("apps"),
                             QJsonArray{QJsonObject{{QStringLiteral("slug"), QStringLiteral("focus-flow")}}}}});
        }
        // Missing numbers read as 0, which sends the ordinary shelf without padding.
        if (const auto oversized = m_context.faults.find(QStringLiteral("shelf-oversized")))
            return sendOversizedShelf(response, oversized->value(u"apps").toInt(),
                                      oversized->value(u"padding").toInt());
        HttpSupport::sendJson(response, 200, m_context.catalog.shelfDocument(m_context.baseUrl));
    };
    answer();
    // Applies to error answers and broken bodies too, as it runs after all of them.
    if (m_context.faults.find(QStringLiteral("shelf-cacheable"))) {
        // Whatever was answered may be kept and reused by an HTTP cache for an hour.
        response.headers.erase("Cache-Control");
        // set_header() adds to a multimap instead of replacing, so without the erase an earlier
        // Cache-Control would be sent alongside this one.
        response.set_header("Cache-Control", "public, max-age=3600");
        response.set_header("Last-Modified", "Mon, 01 Jan 2024 00:00:00 GMT");
    }
}

void ApiRoutes::sendOversizedShelf(httplib::Response& response, int apps, int padding) const {
    QJsonObject document = m_context.catalog.shelfDocument(m_context.baseUrl);
    // Generated apps replace the real list and carry just a slug and a name: 2 gives "app-0" and
    // "app-1". With 0 or less the real apps stay.
    if (apps > 0) {
        QJsonArray many;
        for (int index = 0; index < apps; ++index)
            many.append(QJsonObject{{QStringLiteral("slug"), QStringLiteral("app-%1").arg(index)},
                                    {QStringLiteral("name"), QStringLiteral("App %1").arg(index)}});
        document.insert(QStringLiteral("apps"), many);
    }
    std::string body = QJsonDocument(document).toJson(QJsonDocument::Compact).toStdString();
    // Spaces after a JSON document are allowed, so padding makes the body longer without changing
    // what it parses to. The max() matters because a negative number cast to size_t would ask for
    // an enormous string.
    body.append(static_cast<std::size_t>(std::max(padding, 0)), ' ');
    response.set_content(body, "application/json");
}
