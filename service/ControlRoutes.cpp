/*
 * Turns POSTs under /control/ into changes of the shared ServiceContext and reports the outcome on
 * GET /control/state. Each request passes admit first; handle then parses the body and gives the
 * action word to run, which returns an answer or fills an error text that becomes a 400. The class
 * holds no state of its own: faults, catalog, archives, accounts, feed and clock live in the
 * context.
 */
#include "ControlRoutes.h"

#include "EndpointFaults.h"
#include "HttpSupport.h"
#include "ServiceContext.h"
#include "UpdateFeed.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <httplib.h>

#include <chrono>
#include <cmath>
#include <string_view>

namespace {
// The LL suffix makes the product 64-bit; 4294967296 would overflow a 32-bit int.
constexpr qint64 kMaxGeneratedBytes = 4LL * 1024 * 1024 * 1024;
constexpr int kMaxGeneratedFiles = 100000;
// 366 days are 31622400 seconds, so a step over a whole leap year still passes.
constexpr double kLongestClockStep = 366.0 * 24 * 3600; // seconds
} // namespace

ControlRoutes::ControlRoutes(ServiceContext& context)
    : m_context(context) {}

void ControlRoutes::registerRoutes(httplib::Server& server) {
    // The action is the captured word of lower-case letters and hyphens. The handlers capture
    // this, so the object must live as long as the server can call them.
    server.Post("/control/([a-z-]+)", [this](const httplib::Request& rq, httplib::Response& rs) { handle(rq, rs); });
    server.Get("/control/state", [this](const httplib::Request& rq, httplib::Response& rs) {
        // A GET carries no body, so the media type check is left out; the peer, Host and Origin
        // checks still run.
        if (admit(rq, rs, false))
            HttpSupport::sendJson(rs, 200, state());
    });
}

// Takes host and port without a scheme. The port is the text after the last colon of baseUrl, so a
// base ending in ":8080" gives "8080". The comparison is exact: a host without the port, or in
// capitals, does not match.
bool ControlRoutes::isThisServiceOrigin(const std::string& origin) const {
    const std::string port = m_context.baseUrl.section(QLatin1Char(':'), -1).toStdString();
    return origin == "127.0.0.1:" + port || origin == "localhost:" + port;
}

// The checks run in order of peer, Host, Origin and media type, and the first one that fails
// writes the answer. A caller that gets false must return without touching the response.
bool ControlRoutes::admit(const httplib::Request& request, httplib::Response& response, bool carriesBody) const {
    const auto refuse = [&response](int status, const QString& message) {
        HttpSupport::sendError(response, status,
                               status == 415 ? QStringLiteral("unsupported_media_type") : QStringLiteral("forbidden"),
                               message);
        return false;
    };
    if (!HttpSupport::isLoopbackPeer(request))
        return refuse(403, QStringLiteral("Loopback only."));
    // A page on another site (DNS rebinding included) names its own host.
    if (request.get_header_value_count("Host") != 1 || !isThisServiceOrigin(request.get_header_value("Host")))
        return refuse(403, QStringLiteral("The Host must be this service."));
    // Clients that are not browsers usually send no Origin, so a missing one passes. A present one
    // must occur once and use plain http; the opaque value "null" fails for lack of the scheme.
    if (request.has_header("Origin")) {
        const std::string origin = request.get_header_value("Origin");
        constexpr std::string_view scheme = "http://";
        // The scheme test has to come before substr, which throws when the text is shorter than
        // the scheme.
        if (request.get_header_value_count("Origin") != 1 || !origin.starts_with(scheme) ||
            !isThisServiceOrigin(origin.substr(scheme.size())))
            return refuse(403, QStringLiteral("Requests from other sites are refused."));
    }
    if (carriesBody) {
        // Only the media type counts: "application/json; charset=utf-8" is fine.
        const std::string type = request.get_header_value("Content-Type");
        // Without a semicolon find returns npos, and substr then takes the whole value.
        const std::string mediaType = type.substr(0, type.find(';'));
        if (QString::fromStdString(mediaType).trimmed().compare(u"application/json", Qt::CaseInsensitive) != 0)
            return refuse(415, QStringLiteral("The body must be application/json."));
    }
    return true;
}

void ControlRoutes::handle(const httplib::Request& request, httplib::Response& response) {
    if (!admit(request, response, true))
        return;
    QJsonParseError parse{};
    // An empty body counts as {}, so clear-faults can be posted without one. Text that does not
    // parse gives a null document, which the object check below refuses together with arrays.
    const QJsonDocument document = request.body.empty()
                                       ? QJsonDocument(QJsonObject())
                                       : QJsonDocument::fromJson(QByteArray::fromStdString(request.body), &parse);
    if (!document.isObject())
        return HttpSupport::sendError(response, 400, QStringLiteral("invalid_request"),
                                      QStringLiteral("The body must be a JSON object."));
    // The error text alone decides the outcome, since run may return its ok object after setting
    // an error. It must be checked before the answer is sent.
    QString error;
    const QJsonObject answer = run(QString::fromStdString(request.matches[1]), document.object(), &error);
    if (!error.isEmpty())
        return HttpSupport::sendError(response, 400, QStringLiteral("invalid_request"), error);
    HttpSupport::sendJson(response, 200, answer);
}

// An action succeeds when the error text stays empty. Missing or wrongly typed body values read as
// empty strings, zeros or empty objects, so each action checks the values it depends on or passes
// them on.
QJsonObject ControlRoutes::run(const QString& action, const QJsonObject& body, QString* error) {
    QJsonObject ok{{QStringLiteral("ok"), true}};
    if (action == u"fault") {
        const QString name = body.value(u"name").toString();
        QJsonObject params = body.value(u"params").toObject();
        // The caller gives a duration, but EndpointFaults::serviceDown compares against a
        // deadline. It must be stamped before set stores the parameters.
        if (name == u"service-down")
            EndpointFaults::stampServiceDown(params, m_context.clock);
        if (!m_context.faults.set(name, params))
            *error = QStringLiteral("Unknown fault “%1”.").arg(name);
        return ok;
    }
    if (action == u"clear-fault") {
        m_context.faults.clear(body.value(u"name").toString());
        return ok;
    }
    if (action == u"clear-faults") {
        m_context.faults.clearAll();
        return ok;
    }
    if (action == u"bump-version") {
        const QString slug = body.value(u"slug").toString();
        const auto version = m_context.catalog.bumpVersion(slug, body.value(u"version").toString());
        // Read after the bump, so the archive below is built from the entry as it stands now.
        const auto app = m_context.catalog.app(slug);
        if (!version || !app) {
            *error = QStringLiteral("Unknown app or malformed version.");
            return {};
        }
        // Building now reports a failure in this answer instead of at the first download.
        // Generated apps, with a file count above 0, skip this step.
        if (app->generatedFiles == 0 && !m_context.archives->archive(*app, ArchiveVariant::signedBundle, error))
            return {};
        return QJsonObject{{QStringLiteral("ok"), true}, {QStringLiteral("version"), *version}};
    }
    if (action == u"membership") {
        m_context.accounts.applyMembership(body.value(u"account").toString(), body, error);
        return ok;
    }
    if (action == u"client-version") {
        const QString notes = body.value(u"notes").toString(QStringLiteral("Bug fixes and improvements."));
        // The presence of the key chooses the path, whatever its value: with it the caller
        // supplies the enclosure and its signatures, without it only the signed comment is passed
        // on.
        if (body.contains(u"enclosure"))
            m_context.feed->publishFile(body.value(u"shortVersion").toString(), body.value(u"build").toString(), notes,
                                        body.value(u"enclosure").toString(),
                                        {body.value(u"signature").toString(), body.value(u"signedComment").toString(),
                                         body.value(u"commentSignature").toString()},
                                        error);
        else
            m_context.feed->publish(body.value(u"shortVersion").toString(), body.value(u"build").toString(), notes,
                                    error, body.value(u"signedComment").toString());
        return ok;
    }
    if (action == u"generated-app") {
        ShelfApp app;
        app.slug = body.value(u"slug").toString();
        app.name = body.value(u"name").toString();
        app.generatedBytes = body.value(u"totalBytes").toInteger();
        app.generatedFiles = body.value(u"fileCount").toInt();
        // Absent counts read as 0 and are refused here. Requiring at least as many bytes as files
        // leaves a byte for each one: 10 files need 10 bytes or more.
        if (!ShelfCatalog::isValidSlug(app.slug) || !ShelfCatalog::isValidName(app.name) || app.generatedFiles < 1 ||
            app.generatedFiles > kMaxGeneratedFiles || app.generatedBytes < app.generatedFiles ||
            app.generatedBytes > kMaxGeneratedBytes) {
            *error = QStringLiteral("A generated app needs a slug, a name, 1 to %1 files and at most 4 GB.")
                         .arg(kMaxGeneratedFiles);
            return {};
        }
        app.tagline = QStringLiteral("A large app for install measurements");
        app.category = QStringLiteral("dev");
        app.accent = QStringLiteral("#6C757D");
        app.iconSymbol = QStringLiteral("shippingbox.fill");
        app.version = body.value(u"version").toString(QStringLiteral("1.0.0"));
        app.changedShare = body.value(u"changedShare").toDouble(0);
        // The salt depends on the version alone, so two apps at the same version share it within a
        // run. A share of 0 gives salt 0 for every version.
        app.changeSalt = app.changedShare > 0 ? qHash(app.version, 0x5157) : 0;
        if (!ShelfCatalog::isValidVersion(app.version) || !(app.changedShare >= 0 && app.changedShare <= 1)) {
            *error = QStringLiteral("Malformed version or changed share.");
            return {};
        }
        m_context.catalog.putApp(app);
        // Built now, so that a benchmark measures the download and not the build.
        if (!m_context.archives->archive(app, ArchiveVariant::signedBundle, error))
            return {};
        return ok;
    }
    if (action == u"archive-upload") {
        // A known slug keeps its tagline, category and other details, and its name unless the body
        // has one. An unknown slug starts from a blank app. The version is not inherited.
        ShelfApp app = m_context.catalog.app(body.value(u"slug").toString()).value_or(ShelfApp{});
        app.slug = body.value(u"slug").toString();
        app.name = body.value(u"name").toString(app.name);
        app.version = body.value(u"version").toString();
        const QByteArray zip = QByteArray::fromBase64(body.value(u"archive").toString().toLatin1());
        if (!ShelfCatalog::isValidSlug(app.slug) || !ShelfCatalog::isValidName(app.name) ||
            !ShelfCatalog::isValidVersion(app.version) || zip.isEmpty()) {
            *error = QStringLiteral("An uploaded archive needs a slug, a name, a version and the archive.");
            return {};
        }
        // An empty tagline marks an app without display details, so these four are filled
        // together.
        if (app.tagline.isEmpty()) {
            app.tagline = QStringLiteral("An app from an uploaded archive");
            app.category = QStringLiteral("dev");
            app.accent = QStringLiteral("#6C757D");
            app.iconSymbol = QStringLiteral("shippingbox.fill");
        }
        // Stored before the catalog entry is put, so a failed upload returns without listing the
        // new version.
        if (!m_context.archives->storeUploaded(app, zip, error))
            return {};
        m_context.catalog.putApp(app);
        return ok;
    }
    if (action == u"clock") {
        const QJsonValue advance = body.value(u"advanceSeconds");
        // A string such as "60" reads as 0 here and is refused by the type check as well.
        const double seconds = advance.toDouble();
        if (!advance.isDouble() || !(seconds > 0 && seconds <= kLongestClockStep)) {
            *error = QStringLiteral("“advanceSeconds” must be a number of seconds above 0 and at most a year.");
            return {};
        }
        // Rounding up makes even the smallest step move the clock: 0.0001 seconds is 0.1 ms and
        // becomes 1 ms.
        m_context.clock.advance(std::chrono::milliseconds(qint64(std::ceil(seconds * 1000))));
        return QJsonObject{{QStringLiteral("ok"), true}, {QStringLiteral("clockOffsetSeconds"), clockOffsetSeconds()}};
    }
    *error = QStringLiteral("Unknown control action “%1”.").arg(action);
    return {};
}

double ControlRoutes::clockOffsetSeconds() const {
    // Converting before the division keeps the fraction: 1500 ms gives 1.5.
    return double(m_context.clock.offset().count()) / 1000.0;
}

QJsonObject ControlRoutes::state() const {
    QJsonObject versions;
    for (const ShelfApp& app : m_context.catalog.apps())
        versions.insert(app.slug, app.version);
    return QJsonObject{{QStringLiteral("faults"), QJsonArray::fromStringList(m_context.faults.active())},
                       {QStringLiteral("versions"), versions},
                       {QStringLiteral("archiveRequests"), m_context.archiveRequests.entries()},
                       {QStringLiteral("clockOffsetSeconds"), clockOffsetSeconds()}};
}
