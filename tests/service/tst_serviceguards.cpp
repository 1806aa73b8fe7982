// The bounds of quorvane-service as a process on the user's machine: the controls refuse what a web
// page could send, request bodies are limited, and peers that trickle their request cannot hold
// the workers.
#include "ServiceProcess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <vector>

namespace {
// Limit for a single wait, not for a whole test: rawStatus starts it afresh for each read.
constexpr int kWaitMs = 20000;

// One HTTP/1.1 request over a plain socket, so that every header is exactly what the test says;
// the answer's status, 0 when there is none.
int rawStatus(const QUrl& base, const QByteArray& head, const QByteArray& body = {}) {
    QTcpSocket socket;
    socket.connectToHost(base.host(), static_cast<quint16>(base.port()));
    if (!socket.waitForConnected(kWaitMs))
        return 0;
    // The caller's head must end with a line break, as further header lines are appended straight
    // to it.
    QByteArray request = head;
    // A POST states its length even when the body is empty; a GET without a body carries no
    // Content-Length.
    if (!body.isEmpty() || head.startsWith("POST"))
        request += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    request += "Connection: close\r\n\r\n" + body;
    socket.write(request);
    QByteArray answer;
    // Only the status line matters, so reading stops once it is complete. A closed connection or a
    // wait that times out ends the loop too.
    while (!answer.contains("\r\n") && socket.waitForReadyRead(kWaitMs))
        answer += socket.readAll();
    // "HTTP/1.1 415 ..." splits at the spaces and the second word gives 415. An empty answer
    // splits into one empty word, hence 0.
    const QList<QByteArray> words = answer.left(answer.indexOf("\r\n")).split(' ');
    return words.size() >= 2 ? words.at(1).toInt() : 0;
}

QByteArray hostOf(const QUrl& base) {
    return "127.0.0.1:" + QByteArray::number(base.port());
}
} // namespace

// One service is shared by the tests here except the trickling one, so faults set in it last until
// cleanup() removes them.
class TestServiceGuards : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_service.start(), qPrintable(m_service.errorString())); }
    // Qt Test runs this after each data row too. An accepted row sets shelf-500, and a refused row
    // after it checks that the fault is absent.
    void cleanup() { QVERIFY2(m_service.clearFaults(), qPrintable(m_service.errorString())); }

    // Each row is a block of complete header lines that follows the request line. Qt calls this
    // after initTestCase(), so the port is known.
    void controlsRefuseWhatAPageCouldSend_data() {
        const QByteArray port = QByteArray::number(m_service.baseUrl().port());
        const QByteArray host = "Host: 127.0.0.1:" + port + "\r\n";
        const QByteArray json = "Content-Type: application/json\r\n";
        QTest::addColumn<QByteArray>("headers");
        QTest::addColumn<int>("status");
        QTest::newRow("own host, JSON") << host + json << 200;
        QTest::newRow("JSON with a charset") << host + "Content-Type: application/json; charset=utf-8\r\n" << 200;
        QTest::newRow("localhost") << "Host: localhost:" + port + "\r\n" + json << 200;
        QTest::newRow("own origin") << host + json + "Origin: http://127.0.0.1:" + port + "\r\n" << 200;
        // The 415 rows keep a good host and send no origin, so the content type alone decides.
        QTest::newRow("plain text") << host + "Content-Type: text/plain\r\n" << 415;
        QTest::newRow("form") << host + "Content-Type: application/x-www-form-urlencoded\r\n" << 415;
        QTest::newRow("no content type") << host << 415;
        // Begins with the accepted type, so a plain prefix match would let it through.
        QTest::newRow("JSON-like type") << host + "Content-Type: application/jsonx\r\n" << 415;
        QTest::newRow("foreign host") << "Host: evil.example\r\n" + json << 403;
        // The port is right and only the name is foreign, as after DNS rebinding, when a page's
        // own name resolves to this machine.
        QTest::newRow("rebound name") << "Host: evil.example:" + port + "\r\n" + json << 403;
        QTest::newRow("other port") << "Host: 127.0.0.1:1\r\n" + json << 403;
        QTest::newRow("no host") << json << 403;
        QTest::newRow("foreign origin") << host + json + "Origin: http://evil.example\r\n" << 403;
        QTest::newRow("null origin") << host + json + "Origin: null\r\n" << 403;
        // Host and port match; the scheme alone makes this another origin.
        QTest::newRow("own host, https origin") << host + json + "Origin: https://127.0.0.1:" + port + "\r\n" << 403;
        // Both the type and the origin are wrong; 403 rather than 415 shows which refusal takes
        // precedence.
        QTest::newRow("text from a foreign page")
            << host + "Content-Type: text/plain\r\nOrigin: http://evil.example\r\n"
            << 403;
    }
    void controlsRefuseWhatAPageCouldSend() {
        QFETCH(QByteArray, headers);
        QFETCH(int, status);
        const int answer =
            rawStatus(m_service.baseUrl(), "POST /control/fault HTTP/1.1\r\n" + headers, R"({"name":"shelf-500"})");
        QCOMPARE(answer, status);
        // The status alone would not show that a refused call had no effect, so the state is read
        // back: the fault must be there after a 200 and absent otherwise.
        const QJsonArray faults = m_service.get(QStringLiteral("control/state")).json().value(u"faults").toArray();
        QCOMPARE(faults.contains(QStringLiteral("shelf-500")), status == 200);
    }

    // Reading the state takes no body, so the rows vary only the host and the origin.
    void stateIsReadOnlyForThisService_data() {
        QTest::addColumn<QByteArray>("headers");
        QTest::addColumn<int>("status");
        const QByteArray host = "Host: " + hostOf(m_service.baseUrl()) + "\r\n";
        QTest::newRow("own host") << host << 200;
        QTest::newRow("foreign host") << QByteArray("Host: evil.example\r\n") << 403;
        QTest::newRow("foreign origin") << host + "Origin: http://evil.example\r\n" << 403;
    }
    void stateIsReadOnlyForThisService() {
        QFETCH(QByteArray, headers);
        QFETCH(int, status);
        QCOMPARE(rawStatus(m_service.baseUrl(), "GET /control/state HTTP/1.1\r\n" + headers), status);
    }

    // The size counts the whole body, prefix included: 1 << 20 is 1,048,576 bytes and passes, one
    // byte more gives 413.
    void bodiesAreBounded_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("prefix");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("status");
        const QByteArray json = "application/json";
        const QByteArray form = "application/x-www-form-urlencoded";
        QTest::newRow("control at 1 MiB")
            << QStringLiteral("/control/fault") << json << QByteArray(R"({"name":"shelf-500"})") << (1 << 20) << 200;
        QTest::newRow("control above 1 MiB") << QStringLiteral("/control/fault") << json
                                             << QByteArray(R"({"name":"shelf-500"})") << (1 << 20) + 1 << 413;
        // This form and the next hold no real token or request id, so 413 shows that the size is
        // judged before the content.
        QTest::newRow("token above 1 MiB") << QStringLiteral("/api/auth/oauth2/token") << form
                                           << QByteArray("grant_type=refresh_token&x=") << (1 << 20) + 1 << 413;
        QTest::newRow("decision above 1 MiB") << QStringLiteral("/api/auth/oauth2/authorize/decision") << form
                                              << QByteArray("request_id=") << (1 << 20) + 1 << 413;
    }
    void bodiesAreBounded() {
        QFETCH(QString, path);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, prefix);
        QFETCH(int, size);
        QFETCH(int, status);
        // JSON allows trailing white space; a form value takes any letters.
        QByteArray body = prefix;
        // In the 1 MiB row the prefix takes 20 bytes, so 1,048,556 spaces follow.
        body += QByteArray(size - prefix.size(), contentType.endsWith("json") ? ' ' : 'a');
        QCOMPARE(rawStatus(m_service.baseUrl(),
                           "POST " + path.toUtf8() + " HTTP/1.1\r\nHost: " + hostOf(m_service.baseUrl()) +
                               "\r\nContent-Type: " + contentType + "\r\n",
                           body),
                 status);
    }

    // A header line every 300 ms keeps a connection from looking idle, so a limit on the whole
    // request has to end it. That limit is given at start, hence a service of its own.
    void tricklingPeersDoNotHoldTheWorkers() {
        ServiceProcess service;
        QVERIFY2(service.start({QStringLiteral("--request-deadline"), QStringLiteral("2")}),
                 qPrintable(service.errorString()));
        // Sixteen peers, as many as the service has workers, each sending one more header line
        // every 300 ms for as long as the test runs.
        std::vector<std::unique_ptr<QTcpSocket>> peers;
        for (int i = 0; i < 16; ++i) {
            auto peer = std::make_unique<QTcpSocket>();
            peer->connectToHost(service.baseUrl().host(), static_cast<quint16>(service.baseUrl().port()));
            QVERIFY(peer->waitForConnected(kWaitMs));
            // No blank line follows, so the request head stays incomplete.
            peer->write("GET /api/shelf HTTP/1.1\r\nHost: " + hostOf(service.baseUrl()) + "\r\n");
            peer->flush();
            peers.push_back(std::move(peer));
        }
        QTimer trickle;
        int line = 0;
        connect(&trickle, &QTimer::timeout, this, [&peers, &line] {
            for (const auto& peer : peers) {
                // Peers that the service has already closed are skipped; the others go on sending.
                if (peer->state() == QAbstractSocket::ConnectedState)
                    peer->write("X-Slow-" + QByteArray::number(line) + ": 1\r\n");
            }
            ++line;
        });
        trickle.start(300);
        QTest::qWait(500); // every peer now holds a worker

        // If the peers could keep the workers, this ordinary request would get no answer.
        const auto reply = service.get(QStringLiteral("api/shelf"));
        QCOMPARE(reply.status, 200);
        // The service closed the trickling connections.
        QTRY_VERIFY_WITH_TIMEOUT(
            std::all_of(peers.cbegin(), peers.cend(),
                        [](const auto& peer) { return peer->state() == QAbstractSocket::UnconnectedState; }),
            kWaitMs);
        // The wait above runs the event loop with the timer still going, so the peers were cut off
        // while sending, not after falling silent.
        trickle.stop();
    }

private:
    ServiceProcess m_service;
};

// The trickling test needs an event loop but no display. The .moc is included below because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestServiceGuards)
#include "tst_serviceguards.moc"
