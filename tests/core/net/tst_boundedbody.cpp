/*
 * Runs BoundedBody::read against a QTcpServer on the loopback address and checks which body
 * lengths come back whole and which come back as too large. Each data row sets m_bodySize and
 * m_announceLength before fetch() sends its request, and the handler connected in initTestCase()
 * reads them when it answers. Client and server share one thread, so the answer is written only
 * while fetch() turns the event loop in qWaitFor().
 */
#include "net/BoundedBody.h"

#include <QCoro/QCoroTask>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <optional>

// Reading answers with a bound, from a loopback listener that sends bodies of any length, with or
// without announcing it.
class TestBoundedBody : public QObject {
    Q_OBJECT

    static constexpr qint64 limit = BoundedBody::serviceAnswerLimit;

    QTcpServer m_server;
    qint64 m_bodySize = 0;
    bool m_announceLength = true;

    void answer(QTcpSocket* socket) {
        QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n";
        // Without this header the client learns the body's length only from the close of the
        // connection, so there is no number to refuse beforehand.
        if (m_announceLength)
            head += "Content-Length: " + QByteArray::number(m_bodySize) + "\r\n";
        socket->write(head + "\r\n" + QByteArray(m_bodySize, 'x'));
        // The close waits until the pending bytes are written, so even the longest body is not cut
        // short here.
        socket->disconnectFromHost();
    }

    std::optional<BoundedBody::Body> fetch(QNetworkReply::NetworkError& error) {
        QNetworkAccessManager network;
        QNetworkReply* reply =
            network.get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort()))));
        std::optional<BoundedBody::Body> body;
        // The lambda captures nothing, since the closure is gone after this statement while the
        // coroutine may still be suspended. Its parameters live in the coroutine's frame, but
        // `body` still refers to the local above.
        auto task = [](QNetworkReply* reply, std::optional<BoundedBody::Body>& body) -> QCoro::Task<> {
            body = co_await BoundedBody::read(reply, limit);
        }(reply, body);
        if (!QTest::qWaitFor([&] { return body.has_value(); }, 30000))
            return std::nullopt;
        error = reply->error();
        delete reply;
        return body;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                // Answers once the request head is in.
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    if (socket->property("answered").toBool())
                        return;
                    // The head may come in several pieces, so they are gathered on the socket
                    // until the blank line shows up. The "answered" mark keeps later data from
                    // drawing a second answer.
                    socket->setProperty("request", socket->property("request").toByteArray() + socket->readAll());
                    if (socket->property("request").toByteArray().contains("\r\n\r\n")) {
                        socket->setProperty("answered", true);
                        answer(socket);
                    }
                });
            }
        });
    }

    void bounded_data() {
        QTest::addColumn<qint64>("bodySize");
        QTest::addColumn<bool>("announceLength");
        QTest::addColumn<bool>("tooLarge");
        QTest::newRow("short") << qint64(1000) << true << false;
        QTest::newRow("empty") << qint64(0) << true << false;
        // The limit itself is still allowed; the first length refused is limit + 1.
        QTest::newRow("exactly the limit") << limit << true << false;
        QTest::newRow("exactly the limit, no length") << limit << false << false;
        QTest::newRow("one byte past, announced") << limit + 1 << true << true;
        QTest::newRow("one byte past, no length") << limit + 1 << false << true;
        QTest::newRow("far past, no length") << 8 * limit << false << true;
    }

    void bounded() {
        QFETCH(qint64, bodySize);
        QFETCH(bool, announceLength);
        QFETCH(bool, tooLarge);
        m_bodySize = bodySize;
        m_announceLength = announceLength;
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
        const auto body = fetch(error);
        QVERIFY(body);
        QCOMPARE(body->tooLarge, tooLarge);
        if (tooLarge) {
            // Past the limit no partial bytes are handed over, and the reply ends as a cancelled
            // one.
            QVERIFY(body->bytes.isEmpty());
            QCOMPARE(error, QNetworkReply::OperationCanceledError);
        } else {
            QCOMPARE(body->bytes, QByteArray(bodySize, 'x'));
            QCOMPARE(error, QNetworkReply::NoError);
        }
    }
};

QTEST_GUILESS_MAIN(TestBoundedBody)
#include "tst_boundedbody.moc"
