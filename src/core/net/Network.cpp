#include "Network.h"

#include "HttpCache.h"
#include "platform/Clock.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkProxyFactory>
#include <QNetworkRequest>
#include <QTimer>

namespace {
bool isLoopbackHost(const QString& host) {
    if (host.compare(u"localhost", Qt::CaseInsensitive) == 0)
        return true;
    // The unspecified address reaches this machine's listeners too.
    const QHostAddress address(host);
    return !address.isNull() &&
           (address.isLoopback() || address == QHostAddress::AnyIPv4 || address == QHostAddress::AnyIPv6);
}

// What a request that must not be sent is sent to instead: a scheme no manager speaks, so that it
// ends at once with ProtocolUnknownError and nothing leaves the process.
QUrl refusedAddress() {
    return QUrl(QStringLiteral("quorvane-refused:request"));
}

// Applies the redirect rule and the reply limits to every request, whoever built it.
class GuardedNetworkAccessManager : public QNetworkAccessManager {
public:
    GuardedNetworkAccessManager(QObject* parent, Clock& clock, bool imagesOnly)
        : QNetworkAccessManager(parent)
        , m_clock(clock)
        , m_imagesOnly(imagesOnly) {}

protected:
    QNetworkReply* createRequest(Operation operation, const QNetworkRequest& original, QIODevice* data) override {
        QNetworkRequest request(original);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, redirectPolicy(request));
        const bool refused =
            Network::isSignInListener(request.url()) || (m_imagesOnly && !Network::isImageAddress(request.url()));
        if (refused)
            request.setUrl(refusedAddress());
        ReplyLimits limits = m_imagesOnly ? Network::imageLimits : ReplyLimits::of(request);
        QNetworkReply* reply = QNetworkAccessManager::createRequest(operation, request, data);
        if (!refused)
            ReplyLimits::watch(reply, limits, m_clock);
        return reply;
    }

private:
    static QNetworkRequest::RedirectPolicy redirectPolicy(const QNetworkRequest& request) {
        const QVariant asked = request.attribute(QNetworkRequest::RedirectPolicyAttribute);
        if (asked.isValid() && asked.toInt() == QNetworkRequest::ManualRedirectPolicy)
            return QNetworkRequest::ManualRedirectPolicy; // nothing is followed
        // Plain http is only ever used on loopback: staying on the same origin keeps every hop
        // there. https may move to another https host unless the request carries a secret.
        const bool keep = (asked.isValid() && asked.toInt() == QNetworkRequest::SameOriginRedirectPolicy) ||
                          request.hasRawHeader("Authorization") || request.url().scheme() != u"https";
        return keep ? QNetworkRequest::SameOriginRedirectPolicy : QNetworkRequest::NoLessSafeRedirectPolicy;
    }

    Clock& m_clock;
    bool m_imagesOnly;
};
} // namespace

QNetworkAccessManager* Network::createManager(QObject* parent, Clock& clock) {
    QNetworkProxyFactory::setUseSystemConfiguration(true);
    auto* manager = new GuardedNetworkAccessManager(parent, clock, false);
    manager->setCache(HttpCache::create(manager));
    return manager;
}

QNetworkAccessManager* Network::createManager(QObject* parent) {
    return createManager(parent, Clock::system());
}

QNetworkAccessManager* Network::createImageManager(QObject* parent) {
    auto* manager = new GuardedNetworkAccessManager(parent, Clock::system(), true);
    manager->setCache(HttpCache::create(manager));
    return manager;
}

bool Network::isImageAddress(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty() || isSignInListener(url))
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == u"https" || (scheme == u"http" && isLoopbackHost(url.host()));
}

bool Network::isSignInListener(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    const int defaultPort = scheme == u"https" ? 443 : scheme == u"http" ? 80 : -1;
    return isLoopbackHost(url.host()) && url.port(defaultPort) == signInListenerPort;
}

void Network::keepToOrigin(QNetworkRequest& request) {
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
}

bool Network::isTransportError(QNetworkReply::NetworkError error) {
    // Below the content, protocol and server ranges.
    return error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}

bool Network::meansNoRoute(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::ProxyNotFoundError:
        return true;
    default:
        return false;
    }
}

void Network::abortWithoutFirstByte(QNetworkReply* reply, std::chrono::milliseconds wait) {
    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, reply, [reply] {
        if (reply->isRunning())
            reply->abort();
    });
    // Headers or body, whichever comes first, show that the service answers.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, timer, &QTimer::stop);
    QObject::connect(reply, &QNetworkReply::readyRead, timer, &QTimer::stop);
    QObject::connect(reply, &QNetworkReply::finished, timer, &QTimer::stop);
    timer->start(wait);
}
