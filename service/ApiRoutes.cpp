#include "ApiRoutes.h"

#include "DownloadTickets.h"
#include "HttpSupport.h"
#include "OAuthServer.h"
#include "ServiceContext.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

#include <httplib.h>

#include <chrono>
#include <thread>

namespace {
std::optional<DemoAccount> signedInAccount(const ServiceContext& context, const OAuthServer& oauth,
                                           const httplib::Request& request, httplib::Response& response) {
    const auto name = oauth.accountForRequest(request);
    const auto account = name ? context.accounts.account(*name) : std::nullopt;
    if (!account) {
        response.set_header("WWW-Authenticate", "Bearer error=\"invalid_token\"");
        HttpSupport::sendError(response, 401, QStringLiteral("invalid_token"),
                               QStringLiteral("Sign in again to continue."));
    }
    return account;
}
} // namespace

ApiRoutes::ApiRoutes(ServiceContext& context, const OAuthServer& oauth, DownloadTickets& tickets)
    : m_context(context)
    , m_oauth(oauth)
    , m_tickets(tickets) {}

void ApiRoutes::registerRoutes(httplib::Server& server) {
    server.Get("/api/me", [this](const httplib::Request& rq, httplib::Response& rs) { me(rq, rs); });
    server.Get("/api/entitlements",
               [this](const httplib::Request& rq, httplib::Response& rs) { entitlements(rq, rs); });
    server.Get("/api/download/([^/]+)",
               [this](const httplib::Request& rq, httplib::Response& rs) { download(rq, rs); });
    server.Get("/api/shelf", [this](const httplib::Request& rq, httplib::Response& rs) { shelf(rq, rs); });
}

void ApiRoutes::me(const httplib::Request& request, httplib::Response& response) {
    if (const auto account = signedInAccount(m_context, m_oauth, request, response))
        HttpSupport::sendJson(response, 200, m_context.accounts.me(*account));
}

void ApiRoutes::entitlements(const httplib::Request& request, httplib::Response& response) {
    if (const auto account = signedInAccount(m_context, m_oauth, request, response))
        HttpSupport::sendJson(response, 200,
                              m_context.accounts.entitlements(*account, m_context.catalog.apps(), m_context.baseUrl));
}

void ApiRoutes::download(const httplib::Request& request, httplib::Response& response) {
    const auto account = signedInAccount(m_context, m_oauth, request, response);
    if (!account)
        return;
    const QString slug = QString::fromStdString(request.matches[1]);
    const auto app = m_context.catalog.app(slug);
    if (!app)
        return HttpSupport::sendError(response, 404, QStringLiteral("not_found"),
                                      QStringLiteral("There is no app with that name on the shelf."));
    if (AccountDirectory::isComingSoonFor(*account, *app))
        return HttpSupport::sendError(response, 409, QStringLiteral("coming_soon"),
                                      QStringLiteral("%1 is coming soon.").arg(app->name));
    if (!AccountDirectory::isUnlockedFor(*account, *app))
        return HttpSupport::sendError(response, 403, QStringLiteral("no_entitlement"),
                                      QStringLiteral("A membership is required to download %1.").arg(app->name));
    const QString ticket = m_tickets.issue(app->slug, app->version);
    const QString file = QString::fromLatin1(QUrl::toPercentEncoding(app->name + QStringLiteral(".zip")));
    HttpSupport::sendJson(response, 200,
                          QJsonObject{{QStringLiteral("slug"), app->slug},
                                      {QStringLiteral("name"), app->name},
                                      {QStringLiteral("version"), app->version},
                                      {QStringLiteral("downloadUrl"),
                                       m_context.baseUrl + QStringLiteral("/downloads/%1/%2").arg(ticket, file)}});
}

void ApiRoutes::shelf(const httplib::Request&, httplib::Response& response) {
    if (const auto delay = m_context.faults.find(QStringLiteral("shelf-delay")))
        std::this_thread::sleep_for(std::chrono::milliseconds(delay->value(u"ms").toInt(3000)));
    if (m_context.faults.find(QStringLiteral("shelf-500")))
        return HttpSupport::sendError(response, 500, QStringLiteral("server_error"),
                                      QStringLiteral("The shelf is unavailable."));
    if (const auto invalid = m_context.faults.find(QStringLiteral("shelf-invalid"))) {
        if (invalid->value(u"body").isString()) {
            response.set_content(invalid->value(u"body").toString().toStdString(), "application/json");
            return;
        }
        // By default valid JSON, but the first app lacks its required name.
        HttpSupport::sendJson(
            response, 200,
            QJsonObject{{QStringLiteral("version"), 1},
                        {QStringLiteral("apps"),
                         QJsonArray{QJsonObject{{QStringLiteral("slug"), QStringLiteral("focus-flow")}}}}});
        return;
    }
    HttpSupport::sendJson(response, 200, m_context.catalog.shelfDocument(m_context.baseUrl));
}
