#include "FakeSecretStore.h"
#include "RecordingUrlOpener.h"
#include "TaskRunner.h"
#include "auth/AuthSession.h"

#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

// The refresh rules of the session against a scripted token endpoint: answers that the real
// service never gives (no new refresh token) and what the session sends.
class TestTokenRefresh : public QObject {
    Q_OBJECT

    QTcpServer m_server;
    QList<QByteArray> m_answers;  // bodies, one per request, in order
    QList<QByteArray> m_requests; // what arrived

    void answer(QTcpSocket* socket) {
        QByteArray request = socket->property("request").toByteArray() + socket->readAll();
        socket->setProperty("request", request);
        const qsizetype headerEnd = request.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        const QByteArray lengthHeader = "Content-Length: ";
        const qsizetype lengthAt = request.indexOf(lengthHeader);
        const qsizetype length = lengthAt < 0
                                     ? 0
                                     : request
                                           .mid(lengthAt + lengthHeader.size(),
                                                request.indexOf("\r\n", lengthAt) - lengthAt - lengthHeader.size())
                                           .toLongLong();
        if (request.size() < headerEnd + 4 + length)
            return;
        m_requests.append(request);
        const QByteArray body = m_answers.isEmpty() ? QByteArray("{}") : m_answers.takeFirst();
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    static QByteArray storedExpiringSoon() {
        const double expiresAt = double(QDateTime::currentSecsSinceEpoch() + 30 - StoredTokens::referenceDateOffset);
        return QJsonDocument(QJsonObject{{QStringLiteral("accessToken"), QStringLiteral("old-access")},
                                         {QStringLiteral("refreshToken"), QStringLiteral("R1")},
                                         {QStringLiteral("expiresAt"), expiresAt}})
            .toJson(QJsonDocument::Compact);
    }

    const QByteArray me = R"({"id":"u","email":"u@example.com","name":"U","membershipActive":true})";
    const QByteArray entitlements = R"({"membershipActive":true,"apps":["a","b","c"]})";

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        qputenv("QUORVANE_API_BASE_URL", "http://127.0.0.1:" + QByteArray::number(m_server.serverPort()));
    }

    void init() {
        m_answers.clear();
        m_requests.clear();
    }

    void refreshKeepsTheRefreshToken() {
        FakeSecretStore store;
        store.item = storedExpiringSoon();
        RecordingUrlOpener browser;
        AuthSession session(store, browser);
        m_answers = {R"({"access_token":"new-access","expires_in":3600,"token_type":"Bearer"})", me, entitlements};
        QVERIFY(TaskRunner::finish(session.bootstrap()));
        QCOMPARE(session.phaseKind(), AuthSession::PhaseKind::signedIn);
        QCOMPARE(session.entitlementsSummary().value_or(QString()),
                 QStringLiteral("Membership active · 3 apps unlocked"));

        QCOMPARE(m_requests.size(), 3);
        const QByteArray refresh = m_requests.at(0);
        QVERIFY(refresh.startsWith("POST /api/auth/oauth2/token "));
        QVERIFY(refresh.contains("Content-Type: application/x-www-form-urlencoded"));
        const QByteArray form = refresh.mid(refresh.indexOf("\r\n\r\n") + 4);
        QCOMPARE(QList<QByteArray>(form.split('&')).size(), 4);
        for (const QByteArray& field : {QByteArray("grant_type=refresh_token"), QByteArray("refresh_token=R1"),
                                        QByteArray("client_id=quorvane-macos"),
                                        "resource=http://127.0.0.1:" + QByteArray::number(m_server.serverPort())})
            QVERIFY2(form.split('&').contains(field), field.constData());
        // The profile is read with the refreshed token.
        QVERIFY(m_requests.at(1).startsWith("GET /api/me "));
        QVERIFY(m_requests.at(1).contains("Authorization: Bearer new-access\r\n"));

        const auto saved = StoredTokens::fromJson(*store.item);
        QCOMPARE(saved->accessToken, QStringLiteral("new-access"));
        QCOMPARE(saved->refreshToken.value_or(QString()), QStringLiteral("R1"));
        QCOMPARE(saved->tokenType.value_or(QString()), QStringLiteral("Bearer"));
        QVERIFY(*saved->expiresAt > QDateTime::currentDateTimeUtc().addSecs(3500));
    }

    void refreshedTokensOutliveAFailedSave() {
        FakeSecretStore store;
        store.item = storedExpiringSoon();
        RecordingUrlOpener browser;
        AuthSession session(store, browser);
        // A2 is good for a little over the refresh margin: start-up uses it as it is.
        m_answers = {R"({"access_token":"A2","expires_in":63,"refresh_token":"R2"})", me, entitlements};
        QVERIFY(TaskRunner::finish(session.bootstrap()));
        QCOMPARE(session.phaseKind(), AuthSession::PhaseKind::signedIn);

        QCOMPARE(m_requests.size(), 3);
        QTest::qWait(3100); // now A2 is inside the margin
        // The store now refuses; the next refresh must present R2 (R1 is spent).
        store.updateStatus = SecretStore::Status::refused;
        store.addStatuses = {SecretStore::Status::refused};
        m_requests.clear();
        m_answers = {R"({"access_token":"A3","expires_in":3600,"refresh_token":"R3"})"};
        const auto token = TaskRunner::run(session.validAccessToken());
        QVERIFY(token && token->ok());
        QCOMPARE(token->value(), QStringLiteral("A3"));
        QVERIFY(m_requests.at(0).contains("refresh_token=R2"));
        // Held for this run: no further refresh is needed.
        QCOMPARE(TaskRunner::run(session.validAccessToken())->value(), QStringLiteral("A3"));
        QCOMPARE(m_requests.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestTokenRefresh)
#include "tst_tokenrefresh.moc"
