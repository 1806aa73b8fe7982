/*
 * Starts sessions on a stored sign-in while the service is made to fail, and checks what stays
 * stored, which phases are shown and how a session recovers. signedInBefore() first makes one good
 * start, which leaves tokens in the keyring and an account snapshot on disk; a fault is set only
 * after that, and then a new AuthSession is built over the same store. bootstrap() has to finish
 * before its outcome is read, while later changes are polled. Service, keyring and snapshot are
 * shared by the tests, so init() and cleanup() reset them around each data row.
 */
#include "ManualClock.h"
#include "RecordingUrlOpener.h"
#include "ServiceProcess.h"
#include "TaskRunner.h"
#include "TestEnvironment.h"
#include "TestNetwork.h"
#include "auth/AccountSnapshot.h"
#include "auth/AuthSession.h"
#include "auth/KeychainTokenStore.h"
#include "platform/LibsecretStore.h"

#include <QFileInfo>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include <sys/stat.h>

using Kind = AuthSession::PhaseKind;
using State = ServiceReachability::State;
using namespace std::chrono_literals;

namespace {
// A service that keeps quiet is given up on sooner than in real life.
constexpr std::chrono::milliseconds quietTimeout = 1500ms;

// Empty if the load did not finish, failed, or found nothing stored; the result does not tell
// these apart.
std::optional<StoredTokens> storedTokens(SecretStore& store) {
    const auto loaded = TaskRunner::run(KeychainTokenStore::load(store));
    return loaded && loaded->ok() ? loaded->value() : std::nullopt;
}

// Name and parameters as setFault() takes them, kept together so that one data column can hold a
// whole fault.
struct Fault {
    QString name;
    QJsonObject params;
};
} // namespace
// Needed to carry the type in a test data column. The macro specialises a Qt template, so it has
// to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Fault)

// A stored sign-in meets a service that is away, failing or refusing, against quorvane-service and
// the session's real Secret Service: only a refusal ends it; otherwise the member stays signed in,
// offline with what was last read, and comes back online by themselves.
class TestOfflineSession : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> m_environment;
    // One service process for the whole run, started in initTestCase(). A fault set by one test
    // would reach the next if it were not cleared.
    ServiceProcess m_service;
    LibsecretStore m_store;
    RecordingUrlOpener m_browser;

    // A member's sign-in as a good start leaves it: stored, with the profile and entitlements read
    // once. With `expiring`, the stored access token is inside the refresh margin.
    bool signedInBefore(bool expiring) {
        const auto tokens = m_service.obtainTokens(QStringLiteral("member"));
        if (!tokens)
            return false;
        StoredTokens stored{tokens->accessToken, tokens->refreshToken, tokens->expiresAt, tokens->tokenType};
        const auto saved = TaskRunner::run(KeychainTokenStore::save(m_store, stored));
        if (!saved || !saved->ok())
            return false;
        // Storing tokens is not enough: the profile and entitlements that an offline start shows
        // come from a start that has read them. This session is gone when the function returns.
        AuthSession good(m_store, m_browser, testNetwork(), Clock::system(), quietTimeout);
        if (!TaskRunner::finish(good.bootstrap()) || good.phaseKind() != Kind::signedIn || !good.entitlementsSummary())
            return false;
        if (expiring) {
            // Done after the good start, which would otherwise find the token about to expire and
            // might refresh it. The record is read back first, so that whatever that start stored
            // is kept.
            stored = *storedTokens(m_store);
            // Ten seconds ahead the token is still valid but inside the refresh margin, so the
            // next start goes to the token endpoint before it reads the profile.
            stored.expiresAt = QDateTime::currentDateTimeUtc().addSecs(10);
            const auto again = TaskRunner::run(KeychainTokenStore::save(m_store, stored));
            return again && again->ok();
        }
        return true;
    }

private Q_SLOTS:
    // The test environment is in place before the service starts, and the client settings are
    // applied before any session is built.
    void initTestCase() {
        m_environment = std::make_unique<TestEnvironment>();
        QVERIFY2(m_service.start(), qPrintable(m_service.errorString()));
        m_service.applyClientEnvironment();
    }

    void init() {
        // Tokens and snapshot go together: a leftover of either would give the next test a sign-in
        // it did not set up.
        QVERIFY(TaskRunner::run(KeychainTokenStore::clear(m_store))->ok());
        AccountSnapshot::clear();
        m_service.clearFaults();
    }

    void cleanup() {
        // A "service-down" still running refuses the control request that would clear it.
        QTRY_VERIFY_WITH_TIMEOUT(m_service.clearFaults(), 10000);
    }

    // `expiring` picks the request that meets the fault: the profile read when false, the token
    // refresh when true. `kept` says whether the sign-in outlives the start.
    void outcomeOfAStartWithTheServiceAway_data() {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<bool>("expiring");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<State>("state");
        const auto status = [](int code, const char* endpoint) {
            return Fault{
                QStringLiteral("api-status"),
                {{QStringLiteral("status"), code}, {QStringLiteral("endpoint"), QString::fromLatin1(endpoint)}}};
        };
        const Fault down{QStringLiteral("service-down"), {{QStringLiteral("seconds"), 3}}};
        // The service stays silent for 4000 ms, longer than the 1500 ms quietTimeout, so the
        // session gives up before an answer comes.
        const Fault silent{QStringLiteral("api-hang"),
                           {{QStringLiteral("ms"), 4000}, {QStringLiteral("endpoint"), QStringLiteral("me")}}};
        const Fault silentRefresh{
            QStringLiteral("api-hang"),
            {{QStringLiteral("ms"), 4000}, {QStringLiteral("endpoint"), QStringLiteral("token")}}};
        // Offline stands for no HTTP answer at all, whether the connection was closed or stayed
        // silent.
        QTest::newRow("profile: connection closed") << down << false << true << State::Offline;
        QTest::newRow("profile: no answer") << silent << false << true << State::Offline;
        // Here the service does answer, but with a failure of its own or a request to slow down.
        // That says nothing about the sign-in, which is kept.
        for (const int code : {500, 502, 503, 429})
            QTest::addRow("profile: %d", code) << status(code, "me") << false << true << State::Unavailable;
        // The same faults in the refresh must not end the sign-in either: a refresh that got no
        // answer is not a refused one.
        QTest::newRow("refresh: connection closed") << down << true << true << State::Offline;
        QTest::newRow("refresh: no answer") << silentRefresh << true << true << State::Offline;
        for (const int code : {500, 502, 503, 429})
            QTest::addRow("refresh: %d", code) << status(code, "token") << true << true << State::Unavailable;
        // A refusal is an answer, so the service counts as reachable while the sign-in ends.
        QTest::newRow("profile: 401") << status(401, "me") << false << false << State::Reachable;
        QTest::newRow("refresh: invalid_grant")
            << Fault{QStringLiteral("token-error"), {{QStringLiteral("error"), QStringLiteral("invalid_grant")}}}
            << true << false << State::Reachable;
    }

    void outcomeOfAStartWithTheServiceAway() {
        QFETCH(Fault, fault);
        QFETCH(bool, expiring);
        QFETCH(bool, kept);
        QFETCH(State, state);
        QVERIFY(signedInBefore(expiring));
        // Taken before the fault, to show later that a failed start has not rewritten the record.
        const auto before = storedTokens(m_store);
        // Set only now, because signedInBefore() needs a working service to obtain tokens and read
        // the account.
        QVERIFY(m_service.setFault(fault.name, fault.params));

        AuthSession away(m_store, m_browser, testNetwork(), Clock::system(), quietTimeout);
        // The member as last read shows before the service has said anything, then stays or goes.
        QList<Kind> phases;
        bool answeredAtFirst = false;
        // Connected before bootstrap(), so that the first phase change is not missed.
        connect(&away, &AuthSession::phaseChanged, this, [&] {
            // Looks at the moment of the first phase alone. A changed reachability or a time of
            // reading would mean the service had already been heard, and the member was not shown
            // from the snapshot.
            if (phases.isEmpty())
                answeredAtFirst = away.reachability().state() != State::Reachable || away.accountReadAt();
            phases.append(away.phaseKind());
        });
        QVERIFY(TaskRunner::finish(away.bootstrap(), 20000));
        QCOMPARE(away.reachability().state(), state);
        QVERIFY(!answeredAtFirst);
        // A kept sign-in shows one phase with no flicker in between. A refused one shows the
        // member first and then signs out.
        const QList<Kind> expected = kept ? QList<Kind>{Kind::signedIn} : QList<Kind>{Kind::signedIn, Kind::signedOut};
        QCOMPARE(phases, expected);
        if (!kept) {
            QCOMPARE(away.phaseKind(), Kind::signedOut);
            QCOMPARE(away.errorMessage().value_or(QString()),
                     QStringLiteral("We couldn’t complete sign-in. Please try again."));
            // A refusal clears both places, so the next start has neither tokens nor an account to
            // show.
            QVERIFY(!storedTokens(m_store));
            QVERIFY(!AccountSnapshot::load());
            return;
        }
        // Signed in with what was last read, offline, and the stored record untouched.
        QCOMPARE(away.phaseKind(), Kind::signedIn);
        QVERIFY(away.isOffline());
        QCOMPARE(away.phase().profile->email, QStringLiteral("mara@example.com"));
        // 18 is the length of "Membership active " with its trailing space; what follows is left
        // open.
        QCOMPARE(away.entitlementsSummary().value_or(QString()).left(18), QStringLiteral("Membership active "));
        QVERIFY(!away.errorMessage());
        // This matters most in the rows with a refresh: losing the refresh token there would turn
        // an outage into a sign-out.
        QCOMPARE(storedTokens(m_store), before);
        // The text in the brackets is not pinned, as the rows fail in different ways.
        QVERIFY(away.unreachableMessage().startsWith(QStringLiteral("Couldn’t reach Quorvane (")));

        // The next start with the service back is signed in as before.
        QTRY_VERIFY_WITH_TIMEOUT(m_service.clearFaults(), 10000);
        // A new session on the same record. In the expiring rows the token is still due for a
        // refresh, so this start also shows that the kept refresh token works.
        AuthSession back(m_store, m_browser, testNetwork(), Clock::system(), quietTimeout);
        QVERIFY(TaskRunner::finish(back.bootstrap()));
        QCOMPARE(back.phaseKind(), Kind::signedIn);
        QVERIFY(!back.isOffline());
        QVERIFY(back.reachability().isReachable());
    }

    void snapshotIsPrivateAndHoldsNoToken() {
        QVERIFY(signedInBefore(false));
        const QFileInfo file(AccountSnapshot::filePath());
        QVERIFY(file.exists());
        struct stat status {};
        QCOMPARE(::stat(QFile::encodeName(file.filePath()).constData(), &status), 0);
        // The mask drops the file type and keeps the permission bits. 0600 lets the owner read and
        // write and gives nobody else access.
        QCOMPARE(status.st_mode & 0777, 0600u);
        QFile bytes(file.filePath());
        QVERIFY(bytes.open(QIODevice::ReadOnly));
        const QByteArray content = bytes.readAll();
        // Read from the keyring after the good start, so these are the tokens in use when the
        // snapshot was written.
        const auto tokens = storedTokens(m_store);
        QVERIFY(!content.contains(tokens->accessToken.toUtf8()));
        QVERIFY(!content.contains(tokens->refreshToken->toUtf8()));
        // A sign-out takes it along.
        AuthSession session(m_store, m_browser, testNetwork(), Clock::system(), quietTimeout);
        QVERIFY(TaskRunner::finish(session.bootstrap()));
        QVERIFY(TaskRunner::finish(session.signOut()));
        QVERIFY(!QFile::exists(file.filePath()));
    }

    void comesBackOnline_data() {
        // Both rows start from the same offline session and differ only in what sets off the next
        // attempt.
        QTest::addColumn<bool>("byRetry");
        QTest::newRow("\"Retry\"") << true;
        QTest::newRow("by itself") << false;
    }

    void comesBackOnline() {
        QFETCH(bool, byRetry);
        QVERIFY(signedInBefore(false));
        QVERIFY(m_service.setFault(QStringLiteral("api-status"), {{QStringLiteral("status"), 503}}));
        // No retry comes by itself until the test moves the clock on.
        ManualClock clock;
        AuthSession session(m_store, m_browser, testNetwork(), clock, quietTimeout);
        QVERIFY(TaskRunner::finish(session.bootstrap()));
        QVERIFY(session.isOffline());

        QVERIFY(m_service.clearFaults());
        // The fault is cleared first, or the attempt would meet the 503 again. Without "Retry" the
        // clock moves by the first retry delay, just enough for the first attempt the session
        // makes by itself.
        if (byRetry)
            session.reachability().retryNow();
        else
            clock.advance(ServiceReachability::retryDelays.front());
        QTRY_VERIFY_WITH_TIMEOUT(!session.isOffline(), 10000);
        QCOMPARE(session.phaseKind(), Kind::signedIn);
        QVERIFY(session.reachability().isReachable());
        // A time of reading shows that the account was read from the service again and is no
        // longer just the snapshot.
        QTRY_VERIFY(session.accountReadAt());
    }

    // A session that has gone offline must still accept a refusal later; being offline does not
    // protect the sign-in for good.
    void refusalDuringARetrySignsOut() {
        QVERIFY(signedInBefore(false));
        QVERIFY(m_service.setFault(QStringLiteral("api-status"), {{QStringLiteral("status"), 502}}));
        ManualClock clock;
        AuthSession session(m_store, m_browser, testNetwork(), clock, quietTimeout);
        QVERIFY(TaskRunner::finish(session.bootstrap()));
        QVERIFY(session.isOffline());
        // Set while the session is offline, so the retry is the first request to meet the 401.
        QVERIFY(m_service.setFault(QStringLiteral("api-status"), {{QStringLiteral("status"), 401},
                                                                  {QStringLiteral("endpoint"), QStringLiteral("me")}}));
        session.reachability().retryNow();
        QTRY_COMPARE_WITH_TIMEOUT(session.phaseKind(), Kind::signedOut, 10000);
        // Offline describes a member who is signed in without the service, so it has to end with
        // the sign-in.
        QVERIFY(!session.isOffline());
        // The run is signed out first; the stored record goes once the keyring has answered.
        QTRY_VERIFY_WITH_TIMEOUT(!storedTokens(m_store), 10000);
    }
};

// A core application is enough here: sessions and keyring calls need an event loop, not a display.
QTEST_GUILESS_MAIN(TestOfflineSession)
#include "tst_offlinesession.moc"
