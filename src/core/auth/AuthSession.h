#pragma once

#include "AuthError.h"
#include "EntitlementCatalogItem.h"
#include "EntitlementsResponse.h"
#include "MeResponse.h"
#include "OAuthClient.h"
#include "OvertakenGuard.h"
#include "Result.h"
#include "StoredTokens.h"
#include "TokenKeeper.h"
#include "net/ServiceReachability.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>

class OAuthLoopbackServer;
class SecretStore;
class UrlOpener;

// The signed-in state of the application and the owner of every account operation: restores the
// sign-in at start-up, runs the browser sign-in, accepts a redirect opened with the application,
// hands out valid access tokens (kept by its TokenKeeper) and keeps a summary of the entitlements.
// One instance for the whole process, on the main thread; every property notifies only when its
// value changes.
class AuthSession : public QObject {
    Q_OBJECT
    Q_PROPERTY(PhaseKind phaseKind READ phaseKind NOTIFY phaseChanged)
    Q_PROPERTY(QString userName READ userName NOTIFY phaseChanged)
    Q_PROPERTY(QString userEmail READ userEmail NOTIFY phaseChanged)
    Q_PROPERTY(QString errorMessage READ errorMessageText NOTIFY errorMessageChanged)
    Q_PROPERTY(QString entitlementsSummary READ entitlementsSummaryText NOTIFY entitlementsSummaryChanged)
    Q_PROPERTY(QString authorizeURLHint READ authorizeURLHintText NOTIFY authorizeURLHintChanged)
    Q_PROPERTY(bool offline READ isOffline NOTIFY offlineChanged)

public:
    enum class PhaseKind { loading, signedOut, authenticating, signedIn };
    Q_ENUM(PhaseKind)

    // Where the account stands; signedIn carries the profile read at sign-in or start-up.
    struct Phase {
        PhaseKind kind = PhaseKind::loading;
        std::optional<MeResponse> profile; // set exactly for signedIn

        static Phase signedIn(MeResponse profile) { return {PhaseKind::signedIn, std::move(profile)}; }
        static Phase of(PhaseKind kind) { return {kind, std::nullopt}; }
        bool is(PhaseKind other) const { return kind == other; }

        friend bool operator==(const Phase&, const Phase&) = default;
    };

    // How long a browser sign-in waits for the redirect.
    static constexpr std::chrono::milliseconds signInTimeout = std::chrono::seconds(300);

    // `store` holds the tokens between runs; `browser` opens the authorisation page; the service is
    // asked through `network`, each request given up after `requestTimeout`; `clock` tells when a
    // token is due for a refresh and counts the waits. All outlive the session.
    AuthSession(SecretStore& store, UrlOpener& browser, QNetworkAccessManager& network, Clock& clock,
                std::chrono::milliseconds requestTimeout = OAuthClient::standardRequestTimeout,
                QObject* parent = nullptr);
    ~AuthSession() override;

    const Phase& phase() const { return m_phase; }
    PhaseKind phaseKind() const { return m_phase.kind; }
    const std::optional<QString>& errorMessage() const { return m_errorMessage; }
    const std::optional<QString>& entitlementsSummary() const { return m_entitlementsSummary; }
    const QList<EntitlementCatalogItem>& entitlementsCatalog() const { return m_entitlementsCatalog; }
    const std::optional<QString>& authorizeURLHint() const { return m_authorizeURLHint; }
    OAuthClient& client() { return m_client; }
    // Whether the service answers, as this session's requests found out.
    ServiceReachability& reachability() { return m_reachability; }
    // True while a stored sign-in is kept that the service has not confirmed in this run (it did
    // not answer): the profile and entitlements are the ones last read, if any were.
    bool isOffline() const { return m_offline; }
    // When the profile and entitlements were last read from the service in this run.
    const std::optional<QDateTime>& accountReadAt() const { return m_accountReadAt; }

    // Restores the stored sign-in and reads the profile and entitlements. Only the service's
    // refusal forgets the stored sign-in; when the service cannot be reached, it stays and the
    // session comes up offline with what was last read.
    QCoro::Task<> bootstrap();
    // Reads the profile and entitlements again: for a kept sign-in that the service has not
    // confirmed yet, after the service came back, when a download was refused and when the window
    // comes back after a while. A refusal signs out. Nothing happens while no sign-in is held or
    // while a read runs.
    QCoro::Task<> refreshAccount();
    // Starts a browser sign-in and returns at once; a running attempt is replaced.
    void signIn();
    // A URL opened with the application; only a sign-in redirect is taken.
    QCoro::Task<> handleIncomingURL(QUrl url);
    // Ends the attempt in progress.
    void cancelSignIn();
    // True while a browser sign-in attempt runs.
    bool isSigningIn() const { return m_signInAttempt != 0; }
    // Forgets the tokens, then deletes the stored item; nothing is sent to the service. When the
    // item stays (a locked keyring), errorMessage says so.
    QCoro::Task<> signOut();
    // An access token valid for at least another minute, refreshed when needed. Callers that find
    // the token expiring while a refresh runs share it: one refresh request, one result for all.
    // Other processes of the user refresh the same stored sign-in one at a time.
    QCoro::Task<Result<QString, AuthError>> validAccessToken();
    // The entitlement state of one app, by exact slug.
    std::optional<EntitlementCatalogItem> catalogItem(const QString& slug) const;

    // What the user reads for a failure of the account flow.
    static QString userFacingMessage(const AuthError& error);
    // The one line about the entitlements.
    static QString entitlementsSummaryText(const EntitlementsResponse& entitlements);

    static QString signedInForNowMessage();
    static QString signInCancelledMessage();
    static QString storedSignInNotRemovedMessage();
    // "Couldn’t reach Quorvane (<reason>)." for the last request that found the service away.
    QString unreachableMessage() const;
    static QString stillSignedInMessage();
    // Both, for a command that needs the service while the sign-in is kept offline.
    QString offlineMessage() const { return unreachableMessage() + u' ' + stillSignedInMessage(); }

Q_SIGNALS:
    void phaseChanged();
    void errorMessageChanged();
    void entitlementsSummaryChanged();
    void entitlementsCatalogChanged();
    void authorizeURLHintChanged();
    void offlineChanged();
    // The browser sign-in attempt ended: succeeded, failed, cancelled or replaced.
    void signInAttemptEnded();

private:
    using Server = std::shared_ptr<OAuthLoopbackServer>;
    using Generation = quint64;

    QCoro::Task<> runSignIn(Generation attempt, Server server);
    // `attempt` tells when the sign-in has been cancelled or replaced.
    QCoro::Task<Result<Done, AuthError>> completeSignIn(StoredTokens tokens, OvertakenGuard attempt);
    QCoro::Task<> refreshEntitlementsHint();
    // The keeper ended the sign-in: the service refused its tokens, or another process signed out.
    void showRefused(const AuthError& error);
    void showSignedOutElsewhere();
    // Reads the profile with a valid token and settles the phase on the outcome.
    QCoro::Task<> confirmSignIn();
    void showLastRead();
    // What showLastRead() put up, when the stored sign-in turns out to be gone.
    void forgetShownAccount();
    void setOffline(bool offline);
    void failAttempt(Generation attempt, const AuthError& error);
    void endAttempt(Generation attempt);
    // Ends the attempt in progress, if any, without touching the phase or the message.
    bool stopAttempt();
    // Work for the account as it is now, overtaken by a sign-in, a redirect or a sign-out.
    OvertakenGuard accountWork() const { return OvertakenGuard(*this, m_keeper.changes()); }

    void setPhase(Phase phase);
    void setErrorMessage(std::optional<QString> message);
    void setEntitlementsSummary(std::optional<QString> summary);
    void setEntitlementsCatalog(QList<EntitlementCatalogItem> catalog);
    void setAuthorizeURLHint(std::optional<QString> hint);

    QString userName() const;
    QString userEmail() const;
    QString errorMessageText() const { return m_errorMessage.value_or(QString()); }
    QString entitlementsSummaryText() const { return m_entitlementsSummary.value_or(QString()); }
    QString authorizeURLHintText() const { return m_authorizeURLHint.value_or(QString()); }

    Clock& m_clock;
    ServiceReachability m_reachability;
    OAuthClient m_client;
    TokenKeeper m_keeper;
    Phase m_phase;
    std::optional<QString> m_errorMessage;
    std::optional<QString> m_entitlementsSummary;
    QList<EntitlementCatalogItem> m_entitlementsCatalog;
    std::optional<QString> m_authorizeURLHint;
    bool m_offline = false;
    bool m_reconnecting = false;
    std::optional<QDateTime> m_accountReadAt;
    // The listener and the id of the attempt in progress (0: none). An attempt whose id is no
    // longer current has been cancelled or replaced and ends without touching anything.
    Server m_loopback;
    Generation m_signInAttempt = 0;
    Generation m_lastAttempt = 0;
};
