/*
 * Tests when an AuthSession refreshes its tokens, what it sends, and what it keeps or drops
 * afterwards. A local server hands out scripted answers in order of arrival and records each
 * request, while the fake store holds the saved record and notes the calls made to it. Tests
 * either start from a record that is already due for refresh, or sign in with a valid one and move
 * a manual clock until it is due. Answers must therefore be listed in the order of the session's
 * requests: refresh if one is due, then profile, then entitlements.
 */
#include "FakeSecretStore.h"
#include "ManualClock.h"
#include "RecordingUrlOpener.h"
#include "ScriptedHttpServer.h"
#include "TaskRunner.h"
#include "TestEnvironment.h"
#include "TestNetwork.h"
#include "auth/AuthSession.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

// The refresh rules of the session against a scripted token endpoint: answers that the real
// service never gives (no new refresh token, a refusal at a chosen moment) and what the session
// sends.
class TestTokenRefresh : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> m_environment;
    ScriptedHttpServer m_server;
    // When the list is empty the server answers with an empty JSON object, so an unexpected
    // request gets no usable token.
    QList<QByteArray> m_answers;  // bodies, one per request, in order
    QList<int> m_statuses;        // their statuses, 200 when none is left
    QList<QByteArray> m_requests; // what arrived

    // Builds a stored record whose expiry counts seconds from the reference date of StoredTokens,
    // not from 1970, so the offset is subtracted. The current time is cut to whole seconds: a
    // value of 61 really leaves between 60 and 61 seconds.
    static QByteArray storedExpiringIn(qint64 seconds) {
        const double expiresAt =
            double(QDateTime::currentSecsSinceEpoch() + seconds - StoredTokens::referenceDateOffset);
        return QJsonDocument(QJsonObject{{QStringLiteral("accessToken"), QStringLiteral("old-access")},
                                         {QStringLiteral("refreshToken"), QStringLiteral("R1")},
                                         {QStringLiteral("expiresAt"), expiresAt}})
            .toJson(QJsonDocument::Compact);
    }

    // Signed in from a stored record that is good for a little over the refresh margin, then moves
    // the session's clock on until the record is inside it.
    bool signInExpiringSoon(AuthSession& session, FakeSecretStore& store, ManualClock& clock) {
        // Bootstrap must find this record still good. At most 61 seconds remain, and the step of
        // 1.1 seconds below brings that to 59.9 or less, which is inside the margin.
        store.item = storedExpiringIn(61);
        // There is no token answer here. If bootstrap() refreshed after all, it would receive the
        // profile in place of tokens and the sign-in would not go as planned.
        m_answers = {me, entitlements};
        if (!TaskRunner::finish(session.bootstrap()) || session.phaseKind() != AuthSession::PhaseKind::signedIn)
            return false;
        clock.advance(std::chrono::milliseconds(1100));
        // Forgets the traffic of the start-up, so that the tests count only the requests and store
        // calls they cause themselves.
        m_requests.clear();
        store.calls.clear();
        return true;
    }

    // Waits for the tasks one after another, although all of them are already running: a QCoro
    // task starts when it is created. A task that gives no result is left out, which is why the
    // callers check the size of the list first.
    static QList<Result<QString, AuthError>> runAll(std::vector<QCoro::Task<Result<QString, AuthError>>> tasks) {
        QList<Result<QString, AuthError>> results;
        for (auto& task : tasks) {
            auto result = TaskRunner::run(std::move(task));
            if (result)
                results.append(std::move(*result));
        }
        return results;
    }

    static QByteArray storedExpiringSoon() { return storedExpiringIn(30); }

    const QByteArray me = R"({"id":"u","email":"u@example.com","name":"U","membershipActive":true})";
    // The three apps are what the summary "3 apps unlocked" counts.
    const QByteArray entitlements = R"({"membershipActive":true,"apps":["a","b","c"]})";

private Q_SLOTS:
    void initTestCase() {
        m_environment = std::make_unique<TestEnvironment>();
        QVERIFY(m_server.listen());
        m_server.respond = [this](const ScriptedHttpServer::Request& request) {
            // Joined with the blank line of HTTP, so that each header, even the last, is followed
            // by a line break and the body can be cut off after it.
            m_requests.append(request.head + "\r\n\r\n" + request.body);
            // Answers are matched by order and not by path.
            const QByteArray body = m_answers.isEmpty() ? QByteArray("{}") : m_answers.takeFirst();
            // Statuses run down on their own: with one status and three answers, the first answer
            // gets that status and the other two get 200.
            return ScriptedHttpServer::answer(m_statuses.isEmpty() ? 200 : m_statuses.takeFirst(), body);
        };
        qputenv("QUORVANE_API_BASE_URL", m_server.baseUrl().toEncoded());
    }

    // The server lives as long as the test class. An answer or status left over from one test
    // would shift all those of the next.
    void init() {
        m_answers.clear();
        m_statuses.clear();
        m_requests.clear();
    }

    void refreshKeepsTheRefreshToken() {
        FakeSecretStore store;
        store.item = storedExpiringSoon();
        RecordingUrlOpener browser;
        AuthSession session(store, browser, testNetwork(), Clock::system());
        // The token answer brings no refresh token, so the session has to go on with R1.
        m_answers = {R"({"access_token":"new-access","expires_in":3600,"token_type":"Bearer"})", me, entitlements};
        QVERIFY(TaskRunner::finish(session.bootstrap()));
        QCOMPARE(session.phaseKind(), AuthSession::PhaseKind::signedIn);
        QCOMPARE(session.entitlementsSummary().value_or(QString()),
                 QStringLiteral("Membership active · 3 apps unlocked"));

        // Refresh, profile and entitlements, in that order.
        QCOMPARE(m_requests.size(), 3);
        const QByteArray refresh = m_requests.at(0);
        QVERIFY(refresh.startsWith("POST /api/auth/oauth2/token "));
        QVERIFY(refresh.contains("Content-Type: application/x-www-form-urlencoded"));
        const QByteArray form = refresh.mid(refresh.indexOf("\r\n\r\n") + 4);
        // Four fields in total, and the four named below all present, means that nothing else is
        // sent.
        QCOMPARE(QList<QByteArray>(form.split('&')).size(), 4);
        for (const QByteArray& field : {QByteArray("grant_type=refresh_token"), QByteArray("refresh_token=R1"),
                                        QByteArray("client_id=quorvane-macos"),
                                        "resource=http://127.0.0.1:" + QByteArray::number(m_server.port())})
            QVERIFY2(form.split('&').contains(field), field.constData());
        // The profile is read with the refreshed token.
        QVERIFY(m_requests.at(1).startsWith("GET /api/me "));
        // The line break at the end makes the whole value match, not only its beginning.
        QVERIFY(m_requests.at(1).contains("Authorization: Bearer new-access\r\n"));

        const auto saved = StoredTokens::fromJson(*store.item);
        QCOMPARE(saved->accessToken, QStringLiteral("new-access"));
        // R1 is saved again beside the new access token. Without it, the next refresh would have
        // nothing to present.
        QCOMPARE(saved->refreshToken.value_or(QString()), QStringLiteral("R1"));
        QCOMPARE(saved->tokenType.value_or(QString()), QStringLiteral("Bearer"));
        // The answer grants 3600 seconds, and the 100 seconds of slack allow for the time the test
        // takes.
        QVERIFY(*saved->expiresAt > QDateTime::currentDateTimeUtc().addSecs(3500));
    }

    void refreshedTokensOutliveAFailedSave() {
        FakeSecretStore store;
        store.item = storedExpiringSoon();
        RecordingUrlOpener browser;
        ManualClock clock;
        AuthSession session(store, browser, testNetwork(), clock);
        // A2 is good for a little over the refresh margin: start-up uses it as it is.
        m_answers = {R"({"access_token":"A2","expires_in":63,"refresh_token":"R2"})", me, entitlements};
        // This start-up performs the first refresh and saves R2 while the store still accepts
        // writes.
        QVERIFY(TaskRunner::finish(session.bootstrap()));
        QCOMPARE(session.phaseKind(), AuthSession::PhaseKind::signedIn);

        QCOMPARE(m_requests.size(), 3);
        // Of the 63 seconds granted, at most 59.9 are left after this step.
        clock.advance(std::chrono::milliseconds(3100)); // now A2 is inside the margin
        // The store now refuses; the next refresh must present R2 (R1 is spent).
        store.updateStatus = SecretStore::Status::refused;
        // Updating and adding are both refused, so the new record cannot be stored either way.
        store.addStatuses = {SecretStore::Status::refused};
        m_requests.clear();
        m_answers = {R"({"access_token":"A3","expires_in":3600,"refresh_token":"R3"})"};
        const auto token = TaskRunner::run(session.validAccessToken());
        // A failed save does not fail the call: the caller still gets the new token.
        QVERIFY(token && token->ok());
        QCOMPARE(token->value(), QStringLiteral("A3"));
        QVERIFY(m_requests.at(0).contains("refresh_token=R2"));
        // Held for this run: no further refresh is needed.
        QCOMPARE(TaskRunner::run(session.validAccessToken())->value(), QStringLiteral("A3"));
        // If the session had gone back to the store, it would have found the old record and asked
        // for another refresh.
        QCOMPARE(m_requests.size(), 1);
    }

    void concurrentCallersShareOneRefresh() {
        FakeSecretStore store;
        RecordingUrlOpener browser;
        ManualClock clock;
        AuthSession session(store, browser, testNetwork(), clock);
        QVERIFY(signInExpiringSoon(session, store, clock));
        // Only one token answer is prepared, so a caller that refreshed on its own would receive
        // no token.
        m_answers = {R"({"access_token":"A2","expires_in":3600,"refresh_token":"R2"})"};
        std::vector<QCoro::Task<Result<QString, AuthError>>> callers;
        for (int i = 0; i < 5; ++i)
            callers.push_back(session.validAccessToken());
        // All five calls are already waiting on the network when the first one is awaited here,
        // which is what makes them concurrent.
        const auto results = runAll(std::move(callers));
        QCOMPARE(results.size(), 5);
        for (const auto& result : results)
            QCOMPARE(result.value(), QStringLiteral("A2"));
        QCOMPARE(m_requests.size(), 1);
        QCOMPARE(session.phaseKind(), AuthSession::PhaseKind::signedIn);
        // The store holds the rotated token, so a later start would present R2 and not the spent
        // R1.
        QCOMPARE(StoredTokens::fromJson(*store.item)->refreshToken.value_or(QString()), QStringLiteral("R2"));
    }

    void refusedRefreshEndsTheSignInOnce() {
        FakeSecretStore store;
        RecordingUrlOpener browser;
        ManualClock clock;
        AuthSession session(store, browser, testNetwork(), clock);
        QVERIFY(signInExpiringSoon(session, store, clock));
        // Belongs to the single answer below. A second request would get a 200 with an empty
        // object and end in a different error.
        m_statuses = {400};
        m_answers = {R"({"error":"invalid_grant","error_description":"refresh token already used"})"};
        // Created after the sign-in, so it counts only the change to signedOut.
        QSignalSpy phases(&session, &AuthSession::phaseChanged);
        std::vector<QCoro::Task<Result<QString, AuthError>>> callers;
        for (int i = 0; i < 3; ++i)
            callers.push_back(session.validAccessToken());
        const auto results = runAll(std::move(callers));
        QCOMPARE(results.size(), 3);
        for (const auto& result : results) {
            QVERIFY(!result.ok());
            // The callers share one outcome, so each must receive the same error as the first.
            QCOMPARE(result.error(), results.first().error());
            QVERIFY(result.error().is(OAuthClientError::Code::httpStatus));
        }
        QCOMPARE(m_requests.size(), 1);
        QCOMPARE(phases.size(), 1);
        QCOMPARE(session.phaseKind(), AuthSession::PhaseKind::signedOut);
        // Three failed callers must still lead to one removal. The list of calls was emptied after
        // the sign-in, so nothing earlier is counted.
        QCOMPARE(store.calls.count(QStringLiteral("remove")), 1);
        QVERIFY(!store.item);
    }

    void signOutDuringASharedRefresh() {
        FakeSecretStore store;
        RecordingUrlOpener browser;
        ManualClock clock;
        AuthSession session(store, browser, testNetwork(), clock);
        QVERIFY(signInExpiringSoon(session, store, clock));
        m_answers = {R"({"access_token":"A2","expires_in":3600,"refresh_token":"R2"})"};
        std::vector<QCoro::Task<Result<QString, AuthError>>> callers;
        callers.push_back(session.validAccessToken());
        callers.push_back(session.validAccessToken());
        // Both callers have begun and share a refresh when the sign-out starts.
        QVERIFY(TaskRunner::finish(session.signOut()));
        const auto results = runAll(std::move(callers));
        QCOMPARE(results.size(), 2);
        // The server does grant A2, yet the waiting callers must not receive it once the user has
        // signed out.
        for (const auto& result : results)
            QVERIFY(result.error().is(OAuthClientError::Code::missingAccessToken));
        // The refreshed record was dropped: nothing stored, nothing held.
        QVERIFY(!store.item);
        // An empty store alone could also mean that the record was written and then removed. The
        // list of calls shows that it was never written.
        QVERIFY(!store.calls.contains(QStringLiteral("add")));
        QVERIFY(!store.calls.contains(QStringLiteral("update")));
        QCOMPARE(session.phaseKind(), AuthSession::PhaseKind::signedOut);
        QVERIFY(!TaskRunner::run(session.validAccessToken())->ok());
    }

    void signOut_data() {
        QTest::addColumn<SecretStore::Status>("removeStatus");
        QTest::addColumn<QString>("message");
        QTest::newRow("removed") << SecretStore::Status::ok << QString();
        QTest::newRow("store refuses") << SecretStore::Status::refused
                                       << "You’re signed out for now, but the stored sign-in couldn’t be removed.";
        // Nothing can have been stored without a Secret Service.
        QTest::newRow("no store") << SecretStore::Status::unavailable << QString();
    }

    void signOut() {
        QFETCH(SecretStore::Status, removeStatus);
        QFETCH(QString, message);
        FakeSecretStore store;
        RecordingUrlOpener browser;
        AuthSession session(store, browser, testNetwork(), Clock::system());
        // Setting the record after the session is built is early enough, because bootstrap() is
        // what reads it.
        store.item = storedExpiringIn(3600);
        m_answers = {me, entitlements};
        QVERIFY(TaskRunner::finish(session.bootstrap()));
        QCOMPARE(session.phaseKind(), AuthSession::PhaseKind::signedIn);

        store.removeStatus = removeStatus;
        bool forgottenBeforeRemoval = false;
        // Runs in the middle of signOut(), when the store is asked to remove the record. By then
        // the session must already have dropped its token, phase and entitlements, so that nobody
        // can use them while the store is slow. The token request must also finish here without
        // waiting for the sign-out to end.
        store.onRemove = [&] {
            const auto held = TaskRunner::run(session.validAccessToken());
            forgottenBeforeRemoval = session.phaseKind() == AuthSession::PhaseKind::signedOut && held && !held->ok() &&
                                     session.entitlementsCatalog().isEmpty() && !session.entitlementsSummary();
        };
        QVERIFY(TaskRunner::finish(session.signOut()));
        // This also fails if the removal was never asked for, since the flag then keeps its first
        // value.
        QVERIFY(forgottenBeforeRemoval);
        QCOMPARE(session.phaseKind(), AuthSession::PhaseKind::signedOut);
        QCOMPARE(session.errorMessage().value_or(QString()), message);
        // The record survives in both rows where the removal fails, yet the session counts as
        // signed out in all three.
        QCOMPARE(store.item.has_value(), removeStatus != SecretStore::Status::ok);
    }

    void linkAtLaunchKeepsTheRestore() {
        FakeSecretStore store;
        store.item = storedExpiringIn(3600);
        RecordingUrlOpener browser;
        AuthSession session(store, browser, testNetwork(), Clock::system());
        m_answers = {me, entitlements};
        auto restore = session.bootstrap(); // now waiting for the profile
        // The link carries a code, but no browser sign-in was begun in this session, so there is
        // nothing it could complete.
        QVERIFY(TaskRunner::finish(
            session.handleIncomingURL(QUrl(QStringLiteral("quorvane://auth/callback?code=c&state=s")))));
        // The link must leave the running restore alone: the phase is neither signedOut nor an
        // error.
        QCOMPARE(session.phaseKind(), AuthSession::PhaseKind::loading);
        // The task is moved because it has a single owner, and the restore then continues from
        // where it was waiting.
        QVERIFY(TaskRunner::finish(std::move(restore)));
        QCOMPARE(session.phaseKind(), AuthSession::PhaseKind::signedIn);
        QVERIFY(!session.errorMessage());
        // Treating the stray link as a failed sign-in could have cleared the stored record.
        QVERIFY(store.item);
    }
};

QTEST_GUILESS_MAIN(TestTokenRefresh)
#include "tst_tokenrefresh.moc"
