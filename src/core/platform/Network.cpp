#include "Network.h"

#include "HttpCache.h"

#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkProxyFactory>
#include <QNetworkRequest>
#include <QTimer>

namespace {
// Applies the redirect rule to every request, whoever built it.
class GuardedNetworkAccessManager : public QNetworkAccessManager {
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply* createRequest(Operation operation, const QNetworkRequest& original, QIODevice* data) override {
        QNetworkRequest request(original);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, redirectPolicy(request));
        return QNetworkAccessManager::createRequest(operation, request, data);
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
};
} // namespace

QNetworkAccessManager* Network::createManager(QObject* parent) {
    QNetworkProxyFactory::setUseSystemConfiguration(true);
    auto* manager = new GuardedNetworkAccessManager(parent);
    manager->setCache(HttpCache::create(manager));
    return manager;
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
