#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>

#include <chrono>
#include <memory>
#include <optional>

class QNetworkAccessManager;

// One quorvane-service instance for a test: started from QUORVANE_SERVICE_BINARY on a free loopback
// port with a temporary data folder, stopped when the object goes. Every call blocks until the
// service has answered (test support only; production code never waits like this).
//
//     ServiceProcess service;
//     QVERIFY2(service.start(), qPrintable(service.errorString()));
//     const auto tokens = service.obtainTokens(QStringLiteral("member"));
//     QVERIFY(tokens);
//
// The demo accounts, slugs and fault names are listed in service/README.md.
class ServiceProcess {
public:
    // A plain HTTP answer; redirects are never followed.
    struct Reply {
        int status = 0; // 0 when the request did not reach the service
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
        QString networkError;

        QByteArray header(const QByteArray& name) const; // case-insensitive, empty when absent
        QJsonObject json() const;                        // the body as a JSON object, empty if not one
    };

    struct Tokens {
        QString accessToken;
        QString refreshToken;
        qint64 expiresIn = 0; // seconds, as the token endpoint said
        QDateTime expiresAt;  // the moment the answer was read plus expiresIn
        QString tokenType;
    };

    ServiceProcess();
    ~ServiceProcess();
    ServiceProcess(const ServiceProcess&) = delete;
    ServiceProcess& operator=(const ServiceProcess&) = delete;

    // Starts the service with `--port 0 --data <temporary folder>` plus `extraArguments` (for example
    // {"--auto-approve", "member"} or {"--token-lifetime", "2"}) and waits up to 20 s for its four
    // start lines. False with errorString() when it does not come up.
    bool start(const QStringList& extraArguments = {});
    void stop();
    bool isRunning() const;
    QString errorString() const { return m_error; }

    QUrl baseUrl() const { return m_baseUrl; }              // http://127.0.0.1:PORT
    QString publisherKey() const { return m_publisherKey; } // minisign public key, base64 line
    QUrl updateFeedUrl() const { return m_updateFeedUrl; }
    QString updateKey() const { return m_updateKey; } // minisign public key of the update feed
    QString dataPath() const;                         // the service's data folder
    QByteArray standardError() const;                 // what the service wrote so far

    // The system environment plus QUORVANE_API_BASE_URL, QUORVANE_PUBLISHER_KEYS,
    // QUORVANE_UPDATE_FEED_URL and QUORVANE_UPDATE_KEY pointing at this instance.
    QProcessEnvironment clientEnvironment() const;
    // The same four variables set in this process (for in-process client code under test).
    void applyClientEnvironment() const;

    // ----- HTTP, relative to baseUrl() ("api/shelf") or absolute
    Reply get(const QString& pathOrUrl, const QString& bearer = {}) const;
    // A GET with the given raw headers, for example {"Authorization", "Basic …"}.
    Reply getWithHeaders(const QString& pathOrUrl, const QList<QPair<QByteArray, QByteArray>>& headers) const;
    Reply postForm(const QString& pathOrUrl, const QUrlQuery& form) const;
    Reply postJson(const QString& pathOrUrl, const QJsonObject& body) const;

    // ----- OAuth
    // The authorisation URL the client would open, for a fresh PKCE verifier; `overrides` replaces
    // or adds query items (an empty value removes the item).
    QUrl authorizeUrl(const QString& codeChallenge, const QString& state, const QUrlQuery& overrides = {}) const;
    // Runs the whole sign-in without a browser or loopback listener: GET authorize with PKCE, pick
    // `account` on the sign-in page (or rely on --auto-approve), read the code from the 302 Location,
    // POST the token endpoint. Nothing on failure (see errorString()).
    std::optional<Tokens> obtainTokens(const QString& account);
    // Only the first half: the authorisation code for `account` and the verifier that goes with it.
    struct Authorization {
        QString code;
        QString verifier;
        QString state;
        QString redirectUri;
    };
    std::optional<Authorization> authorize(const QString& account);
    Reply exchangeCode(const Authorization& authorization) const;
    Reply refresh(const QString& refreshToken) const;
    static QString redirectUri(); // http://127.0.0.1:8745/oauth/macos/callback

    // ----- Controls (POST control/…); each returns false with errorString() when refused.
    // Faults: see service/README.md for the names and their parameters.
    bool setFault(const QString& name, const QJsonObject& params = {});
    bool clearFault(const QString& name);
    bool clearFaults();
    // Raises an app's shelf version (the last number + 1, or `version` when given) and rebuilds its
    // archive. Returns the new version, empty on failure.
    QString bumpVersion(const QString& slug, const QString& version = {});
    // Changes an account's membership; `fields` may hold "membershipActive" (bool), "status" (text),
    // "currentPeriodEnd" (text, or null to remove), "periodEndsInDays" (number, from now),
    // "unlocked" (array of slugs unlocked for a non-member), "comingSoon" (array of slugs the
    // account's entitlement catalogue marks as coming soon).
    bool setMembership(const QString& account, const QJsonObject& fields);
    // Adds a release to the update feed (newest first) with a signed enclosure.
    bool publishClientVersion(const QString& shortVersion, const QString& build,
                              const QString& notes = QStringLiteral("Bug fixes and improvements."));
    // Adds or replaces a shelf app whose archive holds `fileCount` files of `totalBytes` in all,
    // built on first download and kept in the data folder.
    bool addGeneratedApp(const QString& slug, const QString& name, qint64 totalBytes, int fileCount);
    // Moves the service's clock forward, so that codes, tokens, download addresses and a
    // "service-down" expire without a wait (the client's own clock stays as it is).
    bool advanceClock(std::chrono::milliseconds by);
    // Any control action with a JSON body; the answer's JSON object, nothing when refused.
    std::optional<QJsonObject> control(const QString& action, const QJsonObject& body = {});

private:
    Reply send(const QString& method, const QString& pathOrUrl, const QByteArray& body,
               const QList<QPair<QByteArray, QByteArray>>& headers) const;
    QUrl resolve(const QString& pathOrUrl) const;
    bool readStartLines();

    std::unique_ptr<QTemporaryDir> m_dataDir;
    std::unique_ptr<QProcess> m_process;
    std::unique_ptr<QNetworkAccessManager> m_network;
    QByteArray m_stdout;
    QUrl m_baseUrl;
    QString m_publisherKey;
    QUrl m_updateFeedUrl;
    QString m_updateKey;
    mutable QString m_error;
};
