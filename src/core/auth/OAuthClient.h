#pragma once

#include "AuthError.h"
#include "DownloadAPIResponse.h"
#include "EntitlementsResponse.h"
#include "MeResponse.h"
#include "PKCE.h"
#include "Result.h"
#include "StoredTokens.h"
#include "platform/Clock.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QUrl>

#include <chrono>
#include <optional>
#include <utility>

class QNetworkAccessManager;
class QNetworkRequest;
class ServiceReachability;
class UrlOpener;

// The account subsystem's HTTP client: starts the browser sign-in, exchanges the redirect for
// tokens, refreshes them and reads the protected resources with a bearer token. It keeps no
// tokens; its only state is the proof key of the sign-in waiting for its redirect. No call is
// retried; a request that gets no answer for 30 seconds gives up. How each request ended is
// reported to the service's reachability.
class OAuthClient : public QObject {
    Q_OBJECT

public:
    using FormFields = QList<std::pair<QString, QString>>;

    // How long a request may go without an answer.
    static constexpr std::chrono::milliseconds standardRequestTimeout = std::chrono::seconds(30);

    // `browser` opens the authorisation page; every request goes through `network`, and gives up
    // after `requestTimeout`; tokens are stamped with the time on `clock` at which they were read.
    // All outlive the client.
    OAuthClient(UrlOpener& browser, QNetworkAccessManager& network, Clock& clock,
                std::chrono::milliseconds requestTimeout = standardRequestTimeout, QObject* parent = nullptr);

    // What every request goes through; also the way to the files the service points to.
    QNetworkAccessManager& network() const { return m_network; }
    // Told how every request ended; may be null.
    void setReachability(ServiceReachability* reachability) { m_reachability = reachability; }
    std::chrono::milliseconds requestTimeout() const { return m_requestTimeout; }

    const std::optional<PKCE::Challenge>& pendingPKCE() const { return m_pendingPKCE; }
    void clearPendingPKCE() { m_pendingPKCE.reset(); }

    // Makes a fresh challenge (replacing any earlier one) and opens the authorisation URL in the
    // browser. Returns the URL that was opened.
    Result<QUrl, AuthError> beginBrowserSignIn();
    // Exchanges the redirect of the pending attempt for tokens; the attempt ends either way.
    QCoro::Task<Result<StoredTokens, AuthError>> finishSignIn(QUrl callbackURL);
    // The record exactly as the token endpoint gives it.
    QCoro::Task<Result<StoredTokens, AuthError>> refresh(QString refreshToken);

    QCoro::Task<Result<MeResponse, AuthError>> fetchMe(QString accessToken);
    QCoro::Task<Result<EntitlementsResponse, AuthError>> fetchEntitlements(QString accessToken);
    QCoro::Task<Result<DownloadAPIResponse, AuthError>> fetchDownload(QString slug, QString accessToken);

    // The formats, open for inspection.
    static QUrl authorizationURL(const PKCE::Challenge& challenge);
    // Form fields as the token endpoint takes them: "&", "+", "=" and "?" always escaped.
    static QByteArray formBody(const FormFields& fields);
    // The token endpoint's answer: `status` 0 when there was no HTTP status; `readAt` is when it
    // was read.
    static Result<StoredTokens, AuthError> tokensFromResponse(int status, const QByteArray& body,
                                                              const QDateTime& readAt);

private:
    QCoro::Task<Result<StoredTokens, AuthError>> exchangeCallback(QUrl callbackURL, PKCE::Challenge pkce);
    QCoro::Task<Result<StoredTokens, AuthError>> requestToken(FormFields body);
    QCoro::Task<Result<QJsonObject, AuthError>> getJson(QUrl url, QString accessToken);

    void report(int status, bool failedInTransport, bool noRoute, const QString& reason);

    UrlOpener& m_browser;
    QNetworkAccessManager& m_network;
    Clock& m_clock;
    std::chrono::milliseconds m_requestTimeout;
    ServiceReachability* m_reachability = nullptr;
    std::optional<PKCE::Challenge> m_pendingPKCE;
};
