/*
 * Runs sign-in, restore, refresh, rejection and sign-out through AuthSession, with a live service
 * process and a real secret store behind it. The recording opener catches the authorisation URL,
 * playBrowser() follows it as a browser would, and the session then exchanges the code and saves
 * the tokens. The tests look at the result from both sides: the phase and messages of the session,
 * and the record read back from the store. Service and store are shared by all the tests, so
 * init() empties the store and clears the faults before each one.
 */
#include "RecordingUrlOpener.h"
#include "ServiceProcess.h"
#include "SignInHarness.h"
#include "TaskRunner.h"
#include "TestEnvironment.h"
#include "TestNetwork.h"
#include "auth/AuthSession.h"
#include "auth/KeychainTokenStore.h"
#include "auth/OAuthLoopbackServer.h"
#include "platform/LibsecretStore.h"

#include <QJsonArray>
#include <QTest>

#include <memory>

using Kind = AuthSession::PhaseKind;

namespace {
// A Qt message handler is a plain function pointer and cannot capture anything, so the lines are
// collected in a variable at file scope.
QStringList capturedLog;

// Takes messages of every severity and does not pass them on, so nothing is printed while it is
// installed.
void captureMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
    capturedLog.append(message);
}

// Gives nothing both when the store holds no record and when loading fails.
std::optional<StoredTokens> storedTokens(SecretStore& store) {
    const auto loaded = TaskRunner::run(KeychainTokenStore::load(store));
    return loaded && loaded->ok() ? loaded->value() : std::nullopt;
}
} // namespace

// The whole account flow against quorvane-service and the session's real Secret Service.
class TestSignInService : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> m_environment;
    ServiceProcess m_service;
    LibsecretStore m_store;
    RecordingUrlOpener m_browser;

    // Signs `session` in through the browser and the loopback listener.
    bool signIn(AuthSession& session) {
        // Emptied so that the wait below ends on the URL of this attempt and not on one left by an
        // earlier sign-in.
        m_browser.opened.clear();
        session.signIn();
        if (!QTest::qWaitFor([&] { return !m_browser.opened.isEmpty(); }, 10000))
            return false;
        // The page that the browser ends on must be the listener's success page. Any other answer
        // counts as a failed sign-in.
        if (playBrowser(m_service, m_browser.opened.constLast()) != OAuthLoopbackServer::successResponse())
            return false;
        // isSigningIn() also turns false when the attempt fails, so the phase decides the result.
        return QTest::qWaitFor([&] { return !session.isSigningIn(); }, 20000) && session.phaseKind() == Kind::signedIn;
    }

    void store(const StoredTokens& tokens) {
        const auto saved = TaskRunner::run(KeychainTokenStore::save(m_store, tokens));
        QVERIFY(saved && saved->ok());
    }

private Q_SLOTS:
    void initTestCase() {
        m_environment = std::make_unique<TestEnvironment>();
        // With automatic approval the authorisation URL answers with a redirect at once. Both
        // playBrowser() and redirectOpenedWithTheApplication() need that, as there is nobody to
        // press a button.
        QVERIFY2(m_service.start({QStringLiteral("--auto-approve"), QStringLiteral("member")}),
                 qPrintable(m_service.errorString()));
        m_service.applyClientEnvironment();
    }

    void init() {
        // The keyring outlives a test, and a record left there would be restored by the next
        // bootstrap(). Faults also last in the service until they are cleared.
        QVERIFY(TaskRunner::run(KeychainTokenStore::clear(m_store))->ok());
        m_service.clearFaults();
    }

    void fullSignInAndRestore() {
        capturedLog.clear();
        // Installed before the first session exists and removed after the second has started, so
        // that the log covers sign-in, token use and restore.
        const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
        {
            // The inner block destroys this session before the restart below, so nothing held in
            // its memory can help the second one.
            AuthSession session(m_store, m_browser, testNetwork(), Clock::system());
            QVERIFY(TaskRunner::finish(session.bootstrap()));
            QCOMPARE(session.phaseKind(), Kind::signedOut);
            QVERIFY(signIn(session));
            QCOMPARE(session.phase().profile->name, QStringLiteral("Mara Lindqvist"));
            QVERIFY(session.phase().profile->membershipActive);
            QVERIFY(!session.errorMessage());
            QVERIFY(!session.authorizeURLHint());
            // The summary may arrive after the phase has changed to signedIn, hence the wait.
            QTRY_VERIFY(session.entitlementsSummary().has_value());
            QVERIFY2(session.entitlementsSummary()->startsWith(QStringLiteral("Membership active · ")),
                     qPrintable(*session.entitlementsSummary()));
            QVERIFY(!session.entitlementsCatalog().isEmpty());
            QCOMPARE(session.catalogItem(QStringLiteral("focus-flow"))->slug, QStringLiteral("focus-flow"));
            QVERIFY(!session.catalogItem(QStringLiteral("focus"))); // exact slugs only

            const auto stored = storedTokens(m_store);
            QVERIFY(stored && stored->refreshToken && stored->expiresAt);
            // The new token is far from its expiry, so it must come back as stored, without a
            // refresh.
            const auto token = TaskRunner::run(session.validAccessToken());
            QCOMPARE(token->value(), stored->accessToken);
            // A second redirect while signed in is ignored.
            QVERIFY(
                TaskRunner::finish(session.handleIncomingURL(QUrl(QStringLiteral("quorvane://auth/callback?code=x")))));
            QCOMPARE(session.phaseKind(), Kind::signedIn);
        }
        // A new process: start-up restores the sign-in from the store alone.
        AuthSession restarted(m_store, m_browser, testNetwork(), Clock::system());
        QVERIFY(TaskRunner::finish(restarted.bootstrap()));
        qInstallMessageHandler(previous);
        QCOMPARE(restarted.phaseKind(), Kind::signedIn);
        QCOMPARE(restarted.phase().profile->email,
                 m_service.get(QStringLiteral("api/me"), storedTokens(m_store)->accessToken)
                     .json()
                     .value(QStringLiteral("email"))
                     .toString());
        // No wait is needed here: bootstrap() finishes only after the entitlements have been read.
        QVERIFY(restarted.entitlementsSummary().has_value());

        // Nothing secret reached the log.
        const auto stored = storedTokens(m_store);
        // Checks each line for the tokens now stored and for an authorisation code in a logged
        // URL.
        for (const QString& line : std::as_const(capturedLog)) {
            QVERIFY2(!line.contains(stored->accessToken), qPrintable(line));
            QVERIFY2(!line.contains(*stored->refreshToken), qPrintable(line));
            QVERIFY2(!line.contains(u"code="), qPrintable(line));
        }
    }

    void refreshesBeforeTheProfileRead() {
        const auto tokens = m_service.obtainTokens(QStringLiteral("member"));
        QVERIFY2(tokens, qPrintable(m_service.errorString()));
        // Only the stored expiry is shortened. The service still accepts the access token, so a
        // changed token shows that the session refreshed because of the recorded time and not
        // because of a 401.
        const QDateTime soon = QDateTime::currentDateTimeUtc().addSecs(30);
        store({tokens->accessToken, tokens->refreshToken, soon, tokens->tokenType});

        AuthSession session(m_store, m_browser, testNetwork(), Clock::system());
        QVERIFY(TaskRunner::finish(session.bootstrap()));
        QCOMPARE(session.phaseKind(), Kind::signedIn);
        const auto stored = storedTokens(m_store);
        QVERIFY(stored);
        QVERIFY(stored->accessToken != tokens->accessToken);
        QVERIFY(stored->refreshToken && *stored->refreshToken != tokens->refreshToken);
        // The old record had 30 seconds left. The new one must reach more than 630 seconds from
        // the start of the test, so its expiry has to come from the service's answer.
        QVERIFY(*stored->expiresAt > soon.addSecs(600));
        // The old refresh token was spent by the refresh.
        QCOMPARE(m_service.refresh(tokens->refreshToken).status, 400);
    }

    void rejectedAtStartUp_data() {
        QTest::addColumn<bool>("expiring");
        QTest::addColumn<QString>("message");
        QTest::newRow("profile answers 401") << false << "We couldn’t complete sign-in. Please try again.";
        QTest::newRow("refresh refused") << true << "We couldn’t complete sign-in. Please try again.";
    }

    void rejectedAtStartUp() {
        QFETCH(bool, expiring);
        QFETCH(QString, message);
        // Without an expiry the session has no reason to refresh and the bad access token goes to
        // the profile endpoint. With 10 seconds left it refreshes first, and the bad refresh token
        // is refused.
        std::optional<QDateTime> expiry;
        if (expiring)
            expiry = QDateTime::currentDateTimeUtc().addSecs(10);
        store({QStringLiteral("not-a-token"), QStringLiteral("not-a-refresh-token"), expiry, {}});
        AuthSession session(m_store, m_browser, testNetwork(), Clock::system());
        QVERIFY(TaskRunner::finish(session.bootstrap()));
        QCOMPARE(session.phaseKind(), Kind::signedOut);
        QCOMPARE(session.errorMessage().value_or(QString()), message);
        // The rejected record must leave the store too, or the next start would present it again.
        QVERIFY(!storedTokens(m_store));
        QVERIFY(!session.entitlementsSummary());
    }

    void tokenEndpointFails_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QJsonObject>("params");
        QTest::newRow("error status") << "token-error" << QJsonObject();
        // An error body can come with a success status, so the client has to look into the body as
        // well.
        QTest::newRow("error in a 200") << "token-error" << QJsonObject{{QStringLiteral("status"), 200}};
        QTest::newRow("no access token") << "token-missing-access-token" << QJsonObject();
    }

    void tokenEndpointFails() {
        QFETCH(QString, fault);
        QFETCH(QJsonObject, params);
        // Set in the test itself because init() has just cleared all faults. It stays active until
        // the next init().
        QVERIFY(m_service.setFault(fault, params));
        AuthSession session(m_store, m_browser, testNetwork(), Clock::system());
        QVERIFY(!signIn(session));
        QCOMPARE(session.phaseKind(), Kind::signedOut);
        QCOMPARE(session.errorMessage().value_or(QString()),
                 QStringLiteral("We couldn’t complete sign-in. Please try again."));
        QVERIFY(!storedTokens(m_store));
    }

    void signOutForgets() {
        AuthSession session(m_store, m_browser, testNetwork(), Clock::system());
        QVERIFY(signIn(session));
        // Waits for the catalog to fill, so that finding it empty after the sign-out shows that it
        // was cleared.
        QTRY_VERIFY(!session.entitlementsCatalog().isEmpty());
        QVERIFY(TaskRunner::finish(session.signOut()));
        QCOMPARE(session.phaseKind(), Kind::signedOut);
        QVERIFY(!session.entitlementsSummary());
        QVERIFY(session.entitlementsCatalog().isEmpty());
        QVERIFY(!storedTokens(m_store));
        // The error must say that no token is held: the copy in memory is gone as well as the
        // stored one.
        const auto token = TaskRunner::run(session.validAccessToken());
        QVERIFY(token->error().is(OAuthClientError::Code::missingAccessToken));
    }

    void redirectOpenedWithTheApplication() {
        AuthSession session(m_store, m_browser, testNetwork(), Clock::system());
        QVERIFY(TaskRunner::finish(session.bootstrap()));
        // The authorisation URL made by this process, answered through the quorvane: scheme.
        const auto authorizeURL = session.client().beginBrowserSignIn();
        // The URL has to come from the session's own client, because the redirect handled below is
        // the answer to the sign-in begun there.
        QVERIFY(authorizeURL.ok());
        const auto reply = m_service.get(authorizeURL.value().toString(QUrl::FullyEncoded));
        QCOMPARE(reply.status, 302);
        QUrl redirect = QUrl::fromEncoded(reply.header("Location"));
        redirect.setScheme(QStringLiteral("quorvane"));
        redirect.setHost(QStringLiteral("auth"));
        redirect.setPort(-1);
        redirect.setPath(QStringLiteral("/callback"));
        QVERIFY(TaskRunner::finish(session.handleIncomingURL(redirect)));
        QCOMPARE(session.phaseKind(), Kind::signedIn);
        QVERIFY(storedTokens(m_store));
    }
};

QTEST_GUILESS_MAIN(TestSignInService)
#include "tst_signin_service.moc"
