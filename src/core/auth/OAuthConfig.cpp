/*
 * Supplies the fixed sign-in parameters and derives the service URLs from one base address. The
 * environment or the build default gives the text, parseBaseURL checks and normalises it, and
 * configuredBaseURL keeps the first result for the life of the process. A refused address leaves
 * an empty base on which the endpoints are still built, so apiBaseURLProblem() has to be consulted
 * before they are used.
 */
#include "OAuthConfig.h"

#include <QCoreApplication>
#include <QHostAddress>

QString OAuthConfig::clientID() {
    return QStringLiteral("quorvane-macos");
}

QString OAuthConfig::callbackPath() {
    return QStringLiteral("/oauth/macos/callback");
}

QString OAuthConfig::redirectURI() {
    // Built from the same port and path that OAuthLoopbackServer uses. The authorization and token
    // requests must both carry this exact text, since OAuth compares the two.
    return QStringLiteral("http://127.0.0.1:") + QString::number(loopbackPort) + callbackPath();
}

QString OAuthConfig::scopes() {
    return QStringLiteral("openid profile email offline_access");
}

namespace {
// Host names are not looked up: apart from "localhost", only a numeric address can pass, because
// any other name gives a null QHostAddress.
bool isLoopbackHost(const QString& host) {
    if (host.compare(u"localhost", Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

QString configuredBaseURLText() {
    // A variable that is set but empty counts as unset.
    const QByteArray fromEnvironment = qgetenv("QUORVANE_API_BASE_URL");
    return fromEnvironment.isEmpty() ? QStringLiteral(QUORVANE_DEFAULT_API_BASE_URL)
                                     : QString::fromUtf8(fromEnvironment);
}

const Result<QUrl, QString>& configuredBaseURL() {
    // Initialised on first use, so changing the environment later has no effect on the URLs.
    static const Result<QUrl, QString> url = OAuthConfig::parseBaseURL(configuredBaseURLText());
    return url;
}
} // namespace

// Accepts surrounding spaces and a lone trailing "/", and refuses user info, a longer path, a
// query or a fragment.
Result<QUrl, QString> OAuthConfig::parseBaseURL(const QString& text) {
    const QString trimmed = text.trimmed();
    const QUrl url(trimmed, QUrl::StrictMode);
    const auto refuse = [&](const QString& why) {
        return QCoreApplication::translate("OAuthConfig", "The service address “%1” can’t be used: %2")
            .arg(trimmed, why);
    };
    if (!url.isValid() || url.host().isEmpty())
        return refuse(QCoreApplication::translate("OAuthConfig", "it is not a web address."));
    const QString scheme = url.scheme().toLower();
    if (scheme != u"https" && !(scheme == u"http" && isLoopbackHost(url.host())))
        return refuse(QCoreApplication::translate(
            "OAuthConfig", "use https://, or http:// on this computer only (127.0.0.1, ::1, localhost)."));
    if (!url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment() ||
        (!url.path().isEmpty() && url.path() != u"/"))
        return refuse(
            QCoreApplication::translate("OAuthConfig", "give the scheme, host and port only, with no path or query."));
    // Rebuilt from the checked parts only, which drops the trailing "/" so that endpoint() can add
    // exactly one. Without an explicit port, url.port() is -1, which leaves the port unset.
    QUrl base;
    base.setScheme(scheme);
    base.setHost(url.host());
    base.setPort(url.port());
    return base;
}

QUrl OAuthConfig::apiBaseURL() {
    const auto& url = configuredBaseURL();
    return url ? url.value() : QUrl();
}

QString OAuthConfig::apiBaseURLProblem() {
    // Read again, not from the kept result: the message speaks the language of the moment it is asked.
    const auto url = parseBaseURL(configuredBaseURLText());
    return url ? QString() : url.error();
}

QString OAuthConfig::resource() {
    return apiBaseURL().toString(QUrl::FullyEncoded);
}

// The path comes without a leading "/" and already escaped, since strict parsing does not repair
// it.
QUrl OAuthConfig::endpoint(const QString& path) {
    return QUrl::fromEncoded(resource().toUtf8() + '/' + path.toUtf8(), QUrl::StrictMode);
}

QUrl OAuthConfig::authorizeURL() {
    return endpoint(QStringLiteral("api/auth/oauth2/authorize"));
}

QUrl OAuthConfig::tokenURL() {
    return endpoint(QStringLiteral("api/auth/oauth2/token"));
}

QUrl OAuthConfig::meURL() {
    return endpoint(QStringLiteral("api/me"));
}

QUrl OAuthConfig::entitlementsURL() {
    return endpoint(QStringLiteral("api/entitlements"));
}

QUrl OAuthConfig::downloadURL(const QString& slug) {
    // Percent-encoding keeps a "/" or "?" inside the slug from starting a new component or a query.
    return QUrl::fromEncoded(resource().toUtf8() + "/api/download/" + QUrl::toPercentEncoding(slug), QUrl::StrictMode);
}
