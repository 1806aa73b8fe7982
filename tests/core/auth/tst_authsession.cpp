/*
 * Drives AuthSession through start-up, browser sign-in, cancelling, incoming callback URLs and its
 * message texts. The start-up tests put an item or a lookup status into the fake store, run
 * bootstrap() to its end and then read the phase, the message and the store's list of calls. The
 * sign-in tests call signIn(), wait until the fake opener has recorded the authorisation URL, and
 * then let the browser's wait run out, cancel, start again or send a redirect to the loopback
 * listener with the state taken from that URL. Store and opener are shared by all tests and
 * replaced before each one, while every session is local to its test.
 */
#include "FakeSecretStore.h"
#include "LoopbackBrowser.h"
#include "ManualClock.h"
#include "RecordingUrlOpener.h"
#include "TaskRunner.h"
#include "TestEnvironment.h"
#include "TestNetwork.h"
#include "auth/AuthSession.h"
#include "auth/OAuthLoopbackServer.h"

#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include <memory>

// Both are column types of bootstrap_data(), and Qt Test stores and fetches column values through
// the meta-type system.
Q_DECLARE_METATYPE(std::optional<QByteArray>)
Q_DECLARE_METATYPE(SecretStore::Status)

using namespace std::chrono_literals;
using Kind = AuthSession::PhaseKind;

// The session's own logic, with an in-memory store and no service behind the base URL: every path
// here ends before a token request is sent, or because none can be.
class TestAuthSession : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> m_environment;
    // Sessions work on this very object, so a test sets its item and statuses beforehand and reads
    // the item and the recorded calls afterwards.
    FakeSecretStore m_store;
    // Records each URL the session asks to open in `opened`. That is how a test learns when an
    // attempt has reached the browser and which state it carries.
    RecordingUrlOpener m_browser;

    // The state ties a redirect to one attempt, so a test needs it to answer as the real browser
    // would. The result is empty when the URL has no such parameter.
    QString stateOf(const QUrl& authorizeURL) {
        return QUrlQuery(authorizeURL).queryItemValue(QStringLiteral("state"));
    }

private Q_SLOTS:
    // Runs once, before any session is made, so each of them finds the base URL already set. A
    // closed local port refuses at once instead of running into a time-out, and that refusal is
    // the reason quoted in unreachableServiceKeepsTheRecord().
    void initTestCase() {
        m_environment = std::make_unique<TestEnvironment>();
        // A port nothing listens on.
        qputenv("QUORVANE_API_BASE_URL", "http://127.0.0.1:9");
    }

    // Qt Test calls this before every test function and again before every data row. Without it
    // the URLs opened by one row would still be in the list for the next, and the waits for
    // exactly one opened URL would fail.
    void init() {
        m_store = FakeSecretStore();
        m_browser = RecordingUrlOpener();
    }

    // An empty message means that no error is set at all. `cleared` tells whether the store must
    // be asked to remove the item: that is expected when something was read but can't be used, and
    // not when nothing was read.
    void bootstrap_data() {
        QTest::addColumn<std::optional<QByteArray>>("stored");
        QTest::addColumn<SecretStore::Status>("lookupStatus");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("nothing stored") << std::optional<QByteArray>() << SecretStore::Status::ok << QString() << false;
        // A store that refused or did not answer in time is not asked again.
        QTest::newRow("keyring locked") << std::optional<QByteArray>() << SecretStore::Status::refused
                                        << "Your keyring is locked. Unlock it to use your saved sign-in." << false;
        QTest::newRow("no store")
            << std::optional<QByteArray>() << SecretStore::Status::unavailable
            << "No keyring (Secret Service) is available, so the sign-in lasts until Quorvane quits." << false;
        QTest::newRow("corrupt item") << std::optional<QByteArray>("garbage") << SecretStore::Status::ok
                                      << "The saved sign-in couldn’t be read. Sign in again." << true;
        // Valid JSON this time, but a refresh token alone is no usable record: it gets the same
        // message as bytes that don't parse.
        QTest::newRow("record without a token")
            << std::optional<QByteArray>(R"({"refreshToken":"R"})") << SecretStore::Status::ok
            << "The saved sign-in couldn’t be read. Sign in again." << true;
        // A tampered item would add headers to every request: it is not used, and removed.
        QTest::newRow("access token with CR/LF")
            << std::optional<QByteArray>("{\"accessToken\":\"A\\r\\nX-Forged: 1\",\"refreshToken\":\"R\"}")
            << SecretStore::Status::ok << "The saved sign-in couldn’t be read. Sign in again." << true;
        // The doubled backslash leaves the stored bytes plain ASCII. The control character U+001B
        // comes into being only when the JSON is parsed, so the decoded token has to be checked,
        // not the raw item. The CR/LF row above works the same way.
        QTest::newRow("refresh token with an escape")
            << std::optional<QByteArray>("{\"accessToken\":\"A\",\"refreshToken\":\"R\\u001b[2J\"}")
            << SecretStore::Status::ok << "The saved sign-in couldn’t be read. Sign in again." << true;
        // This record can be read, but its token has expired and there is nothing to renew it
        // with, so it ends with the message for a failed sign-in and not with the one for an
        // unreadable item.
        QTest::newRow("expired without refresh token")
            << std::optional<QByteArray>(R"({"accessToken":"A","expiresAt":1})") << SecretStore::Status::ok
            << "We couldn’t complete sign-in. Please try again." << true;
    }

    // Each row must leave the loading phase exactly once and end signed out, whatever the store
    // answered.
    void bootstrap() {
        QFETCH(std::optional<QByteArray>, stored);
        QFETCH(SecretStore::Status, lookupStatus);
        QFETCH(QString, message);
        QFETCH(bool, cleared);
        m_store.item = stored;
        m_store.lookupStatus = lookupStatus;
        AuthSession session(m_store, m_browser, testNetwork(), Clock::system());
        QCOMPARE(session.phaseKind(), Kind::loading);
        // Attached after construction, so it counts only the phase changes that bootstrap() makes.
        QSignalSpy phases(&session, &AuthSession::phaseChanged);
        QVERIFY(TaskRunner::finish(session.bootstrap()));
        QCOMPARE(session.phaseKind(), Kind::signedOut);
        QCOMPARE(phases.size(), 1);
        QCOMPARE(session.errorMessage().value_or(QString()), message);
        // The comparison above turns a missing message into an empty string. This one tells the
        // two apart: a row without a message must have no value, not an empty one.
        QCOMPARE(session.errorMessage().has_value(), !message.isEmpty());
        QCOMPARE(m_store.calls.contains(QStringLiteral("remove")), cleared);
        if (cleared && lookupStatus == SecretStore::Status::ok)
            QVERIFY(!m_store.item);
    }

    // No service at all: the stored sign-in stays. Nothing was read before, so who is signed in is not
    // known until the service answers.
    void unreachableServiceKeepsTheRecord() {
        // An access token without an expiry or a refresh token is enough for the record to be
        // accepted, so the session goes on to ask the service. A refused connection says nothing
        // about the token, and therefore neither the item nor the sign-in may be dropped.
        m_store.item = QByteArray(R"({"accessToken":"A"})");
        AuthSession session(m_store, m_browser, testNetwork(), Clock::system());
        QVERIFY(TaskRunner::finish(session.bootstrap()));
        QVERIFY(session.isOffline());
        QCOMPARE(session.phaseKind(), Kind::loading);
        QVERIFY(!session.errorMessage());
        QVERIFY(!m_store.calls.contains(QStringLiteral("remove")));
        QVERIFY(m_store.item);
        QCOMPARE(session.reachability().state(), ServiceReachability::State::Offline);
        // The offline text is kept apart from errorMessage(), which stays unset, and carries the
        // network's own reason in parentheses.
        QCOMPARE(session.offlineMessage(),
                 QStringLiteral("Couldn’t reach Quorvane (Connection refused). You’re still signed in."));
    }

    // Each row: what the browser does after the authorisation page opened, and the message.
    void attemptFails_data() {
        QTest::addColumn<QByteArray>("redirect"); // STATE stands for the attempt's state
        QTest::addColumn<QString>("message");
        QTest::newRow("denied") << QByteArray("/oauth/macos/callback?error=access_denied&state=STATE")
                                << "Sign-in was cancelled or denied. Please try again.";
        // A code is present here, but the state isn't the attempt's, which is enough to reject the
        // redirect. The next row is the reverse: the right state without a code.
        QTest::newRow("foreign state") << QByteArray("/oauth/macos/callback?code=abc&state=someone-else")
                                       << "Sign-in didn’t finish correctly. Please try again.";
        QTest::newRow("missing code") << QByteArray("/oauth/macos/callback?state=STATE")
                                      << "Sign-in didn’t finish correctly. Please try again.";
        // An empty redirect makes attemptFails() send nothing and move the clock instead.
        QTest::newRow("no browser activity") << QByteArray() << "Sign-in timed out waiting for the browser.";
    }

    // Runs one attempt from signIn() to its failure and checks that nothing of it is left: no URL
    // hint, no sign-in under way, nothing stored. The manual clock lets the time-out row finish
    // without really waiting.
    void attemptFails() {
        QFETCH(QByteArray, redirect);
        QFETCH(QString, message);
        ManualClock clock;
        AuthSession session(m_store, m_browser, testNetwork(), clock);
        session.signIn();
        QCOMPARE(session.phaseKind(), Kind::authenticating);
        // The phase changes within signIn() itself, while the browser may be asked only later from
        // the event loop, so this has to be waited for. The lines below read the first opened URL
        // and need it to be there.
        QTRY_COMPARE(m_browser.opened.size(), 1);
        QCOMPARE(session.authorizeURLHint().value_or(QString()), m_browser.opened.first().toString(QUrl::FullyEncoded));
        if (!redirect.isEmpty()) {
            // The replacement is case-sensitive: the parameter name `state=` stays and only the
            // marker changes. The row with a foreign state has no marker and is sent as written.
            redirect.replace("STATE", stateOf(m_browser.opened.first()).toUtf8());
            // The listener gives its success page even to a denied or mismatched redirect. The
            // session judges the redirect separately, and the outcome shows only in its phase and
            // message.
            QCOMPARE(LoopbackBrowser::get(redirect), OAuthLoopbackServer::successResponse());
        } else {
            // The wait for the browser runs out.
            clock.advance(AuthSession::signInTimeout - std::chrono::milliseconds(1));
            // One millisecond before the limit the attempt must still be waiting, and the next
            // millisecond ends it. Together the two steps pin the time-out to exactly
            // signInTimeout.
            QCOMPARE(session.phaseKind(), Kind::authenticating);
            clock.advance(std::chrono::milliseconds(1));
        }
        QTRY_COMPARE(session.phaseKind(), Kind::signedOut);
        QCOMPARE(session.errorMessage().value_or(QString()), message);
        QVERIFY(!session.authorizeURLHint());
        QVERIFY(!session.isSigningIn());
        QVERIFY(!m_store.item);
    }

    // With `refuse` set the opener turns the URL down, and the attempt must end right away instead
    // of waiting for a redirect that can't come.
    void browserRefuses() {
        m_browser.refuse = true;
        AuthSession session(m_store, m_browser, testNetwork(), Clock::system());
        session.signIn();
        QTRY_COMPARE(session.phaseKind(), Kind::signedOut);
        QCOMPARE(session.errorMessage().value_or(QString()),
                 QStringLiteral("We couldn’t open your browser to sign in. Please try again."));
        // The listener went with the attempt: the port is free again.
        QVERIFY(LoopbackBrowser::get("/oauth/macos/callback?code=x").isEmpty());
    }

    // Cancelling takes effect within the call: phase, message, hint and pending challenge are all
    // checked without letting the event loop run in between.
    void cancelDuringTheWait() {
        AuthSession session(m_store, m_browser, testNetwork(), Clock::system());
        session.signIn();
        QTRY_COMPARE(m_browser.opened.size(), 1);
        // Set up after the attempt has started, so that the one message counted below is the one
        // from cancelSignIn().
        QSignalSpy messages(&session, &AuthSession::errorMessageChanged);
        session.cancelSignIn();
        QCOMPARE(session.phaseKind(), Kind::signedOut);
        QCOMPARE(session.errorMessage().value_or(QString()), QStringLiteral("Sign-in cancelled."));
        QVERIFY(!session.authorizeURLHint());
        QVERIFY(!session.client().pendingPKCE());
        // The ended attempt says nothing more.
        QTest::qWait(200);
        // The wait gave the cancelled attempt time to wind down. Still one message means that its
        // late end didn't replace "Sign-in cancelled." with an error of its own.
        QCOMPARE(messages.size(), 1);
        QCOMPARE(session.phaseKind(), Kind::signedOut);
        QVERIFY(LoopbackBrowser::get("/oauth/macos/callback?code=x").isEmpty());
    }

    // Signing in again during an attempt must look like one continuous sign-in from outside, while
    // state, URL hint and listener pass to the new attempt.
    void secondSignInReplacesTheFirst() {
        AuthSession session(m_store, m_browser, testNetwork(), Clock::system());
        session.signIn();
        QTRY_COMPARE(m_browser.opened.size(), 1);
        // Both spies start while the first attempt is waiting. The phase is authenticating before
        // and after the second signIn(), so not a single change may be reported.
        QSignalSpy phases(&session, &AuthSession::phaseChanged);
        QSignalSpy messages(&session, &AuthSession::errorMessageChanged);
        session.signIn();
        QTRY_COMPARE(m_browser.opened.size(), 2);
        // The first attempt ended silently: never signed out, no message on the way.
        QCOMPARE(phases.size(), 0);
        QCOMPARE(messages.size(), 0);
        // Leaves time for the first attempt to finish late. If its clean-up touched shared state,
        // the second attempt's challenge or hint would be gone in the checks that follow.
        QTest::qWait(100);
        // The first attempt ended silently; the pending challenge is the second's.
        QCOMPARE(stateOf(m_browser.opened.at(1)), session.client().pendingPKCE()->state);
        QCOMPARE(session.authorizeURLHint().value_or(QString()), m_browser.opened.at(1).toString(QUrl::FullyEncoded));
        QCOMPARE(session.phaseKind(), Kind::authenticating);
        QVERIFY(!session.errorMessage());
        QVERIFY(session.isSigningIn());
        // The second attempt owns the listener and can still be cancelled.
        session.cancelSignIn();
        QCOMPARE(session.errorMessage().value_or(QString()), QStringLiteral("Sign-in cancelled."));
        QVERIFY(LoopbackBrowser::get("/oauth/macos/callback?code=x").isEmpty());
    }

    // After a restart only the newest state counts. A redirect left over from the first browser
    // page still reaches the listener, but it ends the running attempt as a mismatch instead of
    // signing in.
    void secondSignInWhileWaiting() {
        AuthSession session(m_store, m_browser, testNetwork(), Clock::system());
        session.signIn();
        QTRY_COMPARE(m_browser.opened.size(), 1);
        session.signIn();
        QTRY_COMPARE(m_browser.opened.size(), 2);
        QTest::qWait(100);
        QCOMPARE(session.phaseKind(), Kind::authenticating);
        QVERIFY(!session.errorMessage());
        // A redirect of the first attempt no longer matches.
        QByteArray stale = "/oauth/macos/callback?code=abc&state=" + stateOf(m_browser.opened.first()).toUtf8();
        QCOMPARE(LoopbackBrowser::get(stale), OAuthLoopbackServer::successResponse());
        QTRY_COMPARE(session.phaseKind(), Kind::signedOut);
        QCOMPARE(session.errorMessage().value_or(QString()),
                 QStringLiteral("Sign-in didn’t finish correctly. Please try again."));
    }

    // `pending` tells whether an attempt has been begun before the URL arrives. A new session is
    // in the loading phase, so the rows that expect loading and no message say that the URL left
    // the session alone.
    void incomingURL_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("pending");
        QTest::addColumn<Kind>("phase");
        QTest::addColumn<QString>("message");
        QTest::newRow("other scheme") << "https://example.com/auth/callback?code=1" << false << Kind::loading
                                      << QString();
        QTest::newRow("not a redirect") << "quorvane://open/app?slug=x" << false << Kind::loading << QString();
        // Not this process's attempt: a start-up check under way is left to finish.
        QTest::newRow("no attempt pending")
            << "quorvane://auth/callback?code=1&state=x" << false << Kind::loading << QString();
        // QUrl lower-cases the scheme when it parses. Nothing is pending here, so the expected
        // result is the same as for a URL that is no redirect.
        QTest::newRow("upper-case scheme, path form")
            << "QUORVANE://x/y/callback?code=1" << false << Kind::loading << QString();
        // This URL carries no state, yet the message is the one for a denial and not the one for a
        // mismatch: an error from the service is reported without a matching state.
        QTest::newRow("denied") << "quorvane://auth/callback?error=access_denied" << true << Kind::signedOut
                                << "Sign-in was cancelled or denied. Please try again.";
        QTest::newRow("foreign state") << "quorvane://auth/callback?code=1&state=x" << true << Kind::signedOut
                                       << "Sign-in didn’t finish correctly. Please try again.";
    }

    void incomingURL() {
        QFETCH(QString, url);
        QFETCH(bool, pending);
        QFETCH(Kind, phase);
        QFETCH(QString, message);
        AuthSession session(m_store, m_browser, testNetwork(), Clock::system());
        // Only the client's step is run, not the session's signIn(), so it is up to
        // handleIncomingURL() alone to end the attempt and sign the session out.
        if (pending)
            QVERIFY(session.client().beginBrowserSignIn().ok());
        QVERIFY(TaskRunner::finish(session.handleIncomingURL(QUrl(url))));
        QCOMPARE(session.phaseKind(), phase);
        QCOMPARE(session.errorMessage().value_or(QString()), message);
    }

    // A membership is summed up by the number of apps: a, b and c give "3 apps unlocked" without
    // their names. Without a membership the apps are named instead, and with neither there is a
    // fixed text.
    void entitlementsSummary_data() {
        QTest::addColumn<bool>("member");
        QTest::addColumn<QStringList>("apps");
        QTest::addColumn<QString>("summary");
        QTest::newRow("member, three apps")
            << true << QString::fromLatin1("a b c").split(u' ') << "Membership active · 3 apps unlocked";
        QTest::newRow("member, one app") << true << QStringList(QStringLiteral("a"))
                                         << "Membership active · 1 apps unlocked";
        QTest::newRow("single apps") << false << QString::fromLatin1("a b").split(u' ') << "Unlocked: a, b";
        QTest::newRow("nothing") << false << QStringList() << "No active entitlement";
    }

    // The text depends on these two fields alone and comes from a static function, so no session
    // is needed.
    void entitlementsSummary() {
        QFETCH(bool, member);
        QFETCH(QStringList, apps);
        QFETCH(QString, summary);
        EntitlementsResponse entitlements;
        entitlements.membershipActive = member;
        entitlements.apps = apps;
        QCOMPARE(AuthSession::entitlementsSummaryText(entitlements), summary);
    }

    // A platform's description is shown as it is unless it contains technical detail, such as the
    // Keychain, OSStatus, a negative code in parentheses or an errSec name. Then the generic text
    // takes its place.
    void userFacingMessage_data() {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("message");
        const QString generic = QStringLiteral("Something went wrong while signing in. Please try again.");
        QTest::newRow("plain") << "Connection refused"
                               << "Connection refused";
        QTest::newRow("keychain") << "The Keychain is locked" << generic;
        QTest::newRow("status code") << "OSStatus error" << generic;
        QTest::newRow("negative code") << "failed (-25300)" << generic;
        QTest::newRow("status name") << "errSecItemNotFound happened" << generic;
        // The name counts only at the start of a word. With a letter before it, as here, the
        // description passes unchanged.
        QTest::newRow("status name inside a word") << "xerrSecFoo"
                                                   << "xerrSecFoo";
    }

    void userFacingMessage() {
        QFETCH(QString, description);
        QFETCH(QString, message);
        QCOMPARE(AuthSession::userFacingMessage(PlatformError{description}), message);
    }

    // The session's own error types have fixed texts and don't go through the filter for platform
    // descriptions.
    void userFacingMessageOfOwnErrors() {
        QCOMPARE(AuthSession::userFacingMessage(KeychainError{KeychainError::duplicateItem}),
                 QStringLiteral("We couldn’t save your sign-in. Sign out, then sign in again."));
        QCOMPARE(AuthSession::userFacingMessage(LoopbackServerError::timedOut),
                 QStringLiteral("Sign-in timed out waiting for the browser."));
        // The detail "(-1)" looks like one of the codes filtered above, but the result is the text
        // for a failed sign-in, not the generic one. The service's detail doesn't reach the user.
        QCOMPARE(AuthSession::userFacingMessage(OAuthClientError::httpStatus(401, QStringLiteral("(-1)"))),
                 QStringLiteral("We couldn’t complete sign-in. Please try again."));
    }
};

// Runs with a QCoreApplication: the tests need an event loop for tasks, timers and sockets, but no
// display.
QTEST_GUILESS_MAIN(TestAuthSession)
#include "tst_authsession.moc"
