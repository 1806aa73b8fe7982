#pragma once

#include "HttpForward.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <mutex>
#include <optional>

struct ServiceContext;

// The authorisation server for the one public client "quorvane-macos": authorisation code with
// PKCE (S256) and a resource indicator, single-use codes, rotating refresh tokens (a reused code or
// rotated refresh token withdraws every token it led to), and the bearer check of the API. Tokens live in memory only.
// Thread-safe.
class OAuthServer {
public:
    explicit OAuthServer(ServiceContext& context);

    void registerRoutes(httplib::Server& server);

    // The demo account a request's bearer token belongs to, when the token is known and unexpired.
    std::optional<QString> accountForRequest(const httplib::Request& request) const;

    static QString clientId();
    static QString loopbackRedirectUri();
    static QString appRedirectUri();

private:
    struct PendingRequest {
        QString redirectUri;
        QString state;
        QString challenge;
        QString scope;
        QDateTime expiresAt;
    };
    struct Grant {
        QString account;
        QString redirectUri;
        QString challenge;
        QString scope;
        QDateTime expiresAt;
        bool used = false;
    };
    struct AccessToken {
        QString account;
        QString family; // the code the token chain started from
        QDateTime expiresAt;
    };
    struct RefreshToken {
        QString account;
        QString family;
        QString scope;
    };

    void authorize(const httplib::Request& request, httplib::Response& response);
    void decide(const httplib::Request& request, httplib::Response& response);
    void token(const httplib::Request& request, httplib::Response& response);
    void exchangeCode(const httplib::Request& request, httplib::Response& response);
    void refresh(const httplib::Request& request, httplib::Response& response);

    bool isThisService(const QString& resource) const;
    QString issueCode(const PendingRequest& pending, const QString& account);
    void issueTokens(httplib::Response& response, const QString& account, const QString& family, const QString& scope);
    void revokeFamily(const QString& family);

    ServiceContext& m_context;
    mutable std::mutex m_mutex;
    QHash<QString, PendingRequest> m_pending;
    QHash<QString, Grant> m_grants;
    QHash<QString, AccessToken> m_accessTokens;
    QHash<QString, RefreshToken> m_refreshTokens;
    QHash<QString, QString> m_spentRefreshTokens; // rotated token → its family, until the family goes
};
