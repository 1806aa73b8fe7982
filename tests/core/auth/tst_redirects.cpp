/*
 * Runs API calls and a plain download against a scripted service that redirects them, and checks
 * that a redirect is followed within the same origin and refused towards another port. Two local
 * servers play the two origins: m_service redirects everything except /moved, while m_foreign
 * would answer with a success. Each data row sets the status and the target, sends one request
 * through call(), and then counts what each server received. The request lists and the redirect
 * settings are shared between rows, so redirects() resets them before each call.
 */
#include "RecordingUrlOpener.h"
#include "ScriptedHttpServer.h"
#include "TaskRunner.h"
#include "TestNetwork.h"
#include "auth/OAuthClient.h"
#include "catalog/ShelfService.h"
#include "net/Network.h"

#include <QCoro/QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QTest>

#include <memory>

namespace {
// One body that every caller reads as success: a profile, download information and tokens at once.
const QByteArray anyAnswer = R"({"id":"u","email":"u@example.com","name":"U","slug":"s",)"
                             R"("downloadUrl":"http://127.0.0.1/a.zip","access_token":"foreign-access"})";

// Reduces the different result types to the two facts that the rows compare, so one test body
// serves all the calls.
struct Outcome {
    bool succeeded = false;
    bool transportError = false;
};

// The error is read only after ok() has been found false, since a successful result holds a value
// in its place.
Outcome outcomeOf(const Result<DownloadAPIResponse, AuthError>& result) {
    return {result.ok(), !result.ok() && result.error().as<PlatformError>()};
}
Outcome outcomeOf(const Result<StoredTokens, AuthError>& result) {
    return {result.ok(), !result.ok() && result.error().as<PlatformError>()};
}
Outcome outcomeOf(const Result<MeResponse, AuthError>& result) {
    return {result.ok(), !result.ok() && result.error().as<PlatformError>()};
}

// The reply is still readable after deleteLater(), because the deletion waits for the event loop
// and the error is taken before control returns there.
QCoro::Task<Outcome> plainGet(QUrl url) {
    QNetworkReply* reply = testNetwork().get(QNetworkRequest(url));
    co_await reply;
    reply->deleteLater();
    co_return Outcome{reply->error() == QNetworkReply::NoError, Network::isTransportError(reply->error())};
}
} // namespace

// Requests that carry a token or a code, and the shelf, stay with the service when it redirects.
class TestRedirects : public QObject {
    Q_OBJECT

    ScriptedHttpServer m_service; // the base URL
    // The host is the same as the service's and only the port differs, which is enough to make it
    // a different origin.
    ScriptedHttpServer m_foreign; // another origin on this machine
    // The service's handler reads both settings when it answers, so they must be set before the
    // request is sent.
    int m_status = 307;
    bool m_sameOrigin = false;

    // Sends one request of the named kind through a new client. A name that matches none of the
    // branches, such as "plain", falls through to the unauthenticated download at the end.
    Outcome call(const QString& which) {
        RecordingUrlOpener browser;
        OAuthClient client(browser, testNetwork(), Clock::system());
        if (which == u"download")
            return outcomeOf(*TaskRunner::run(client.fetchDownload(QStringLiteral("s"), QStringLiteral("T"))));
        if (which == u"token")
            return outcomeOf(*TaskRunner::run(client.refresh(QStringLiteral("R1"))));
        if (which == u"profile")
            return outcomeOf(*TaskRunner::run(client.fetchMe(QStringLiteral("T"))));
        if (which == u"shelf") {
            ShelfService shelf(testNetwork());
            const auto result = *TaskRunner::run(shelf.fetchShelf());
            // The shelf reports its own error type, so a transport failure is recognised by its
            // kind rather than through PlatformError.
            return {result.ok(), !result.ok() && result.error().kind == ShelfFetchError::Kind::transport};
        }
        return *TaskRunner::run(plainGet(m_service.baseUrl().resolved(QUrl(QStringLiteral("/files/a.zip")))));
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_service.listen());
        QVERIFY(m_foreign.listen());
        // The address is taken after listen() and set before call() builds its first client.
        qputenv("QUORVANE_API_BASE_URL", m_service.baseUrl().toEncoded());
        m_service.respond = [this](const ScriptedHttpServer::Request& request) {
            // This test comes first because /moved is the end of the same-origin redirect. Without
            // it the service would redirect /moved to itself again and again.
            if (request.target.endsWith("/moved"))
                return ScriptedHttpServer::answer(200, anyAnswer);
            // Towards the other origin the path is kept: /files/a.zip becomes /files/a.zip on the
            // other port.
            const QUrl target = m_sameOrigin ? m_service.baseUrl().resolved(QUrl(QStringLiteral("/moved")))
                                             : m_foreign.baseUrl().resolved(QUrl(QString::fromUtf8(request.target)));
            return ScriptedHttpServer::redirect(m_status, target);
        };
        // The other origin answers with a success, so a redirect that was followed by mistake
        // would also show in the outcome and not only in the request list.
        m_foreign.respond = [](const ScriptedHttpServer::Request&) {
            return ScriptedHttpServer::answer(200, anyAnswer);
        };
    }

    void redirects_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("sameOrigin");
        // A 307 or 308 keeps the method and the body, so following one from the token endpoint
        // would send the refresh token again to the new address.
        QTest::newRow("download info 307 to another port") << "download" << 307 << false;
        QTest::newRow("token endpoint 307 to another port") << "token" << 307 << false;
        QTest::newRow("shelf 302 to another port") << "shelf" << 302 << false;
        QTest::newRow("profile 308 to another port") << "profile" << 308 << false;
        QTest::newRow("plain http download 302 to another port") << "plain" << 302 << false;
        QTest::newRow("download info 307 on the same origin") << "download" << 307 << true;
        QTest::newRow("token endpoint 307 on the same origin") << "token" << 307 << true;
        QTest::newRow("shelf 302 on the same origin") << "shelf" << 302 << true;
    }

    void redirects() {
        QFETCH(QString, which);
        QFETCH(int, status);
        QFETCH(bool, sameOrigin);
        m_status = status;
        m_sameOrigin = sameOrigin;
        m_service.requests.clear();
        m_foreign.requests.clear();

        const Outcome outcome = call(which);
        QVERIFY(!m_service.requests.isEmpty());
        // Nothing, token, code or otherwise, reaches the other origin.
        QVERIFY(m_foreign.requests.isEmpty());
        if (sameOrigin) {
            // The first request is the one that was redirected and the second is the one for
            // /moved.
            QCOMPARE(m_service.requests.size(), 2);
            QCOMPARE(m_service.requests.constLast().target, QByteArray("/moved"));
            if (which != u"shelf") // the combined answer is no shelf document
                QVERIFY(outcome.succeeded);
        } else {
            // A single request shows that the refused redirect was not tried again, and the
            // failure has to count as a transport error whichever call made it.
            QCOMPARE(m_service.requests.size(), 1);
            QVERIFY(!outcome.succeeded);
            QVERIFY(outcome.transportError);
        }
    }
};

QTEST_GUILESS_MAIN(TestRedirects)
#include "tst_redirects.moc"
