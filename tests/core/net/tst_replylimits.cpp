/*
 * Checks that a ReplyLimits put on a request ends the reply with the right breach, and that the
 * managers made by Network refuse addresses they must not ask. Two clocks are at work: the server
 * trickles bytes in real time, while the limits run on m_clock, which moves only when a test
 * advances it. read() ties them together by waiting for some bytes, jumping the clock and then
 * waiting for the reply to end. So 30 seconds of limit cost a test only moments.
 */
#include "ManualClock.h"
#include "TrickleHttpServer.h"

#include "net/BoundedBody.h"
#include "net/Network.h"
#include "net/ReplyLimits.h"

#include <QCoro/QCoroTask>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTest>

#include <memory>
#include <optional>

using namespace std::chrono_literals;
using Breach = ReplyLimits::Breach;

// The limits a request carries, kept by the process's network access manager on a test clock,
// against a loopback host that answers as slowly, or as much, as a hostile one would.
class TestReplyLimits : public QObject {
    Q_OBJECT

    std::unique_ptr<ManualClock> m_clock;
    QNetworkAccessManager* m_network = nullptr;

    // Reads the answer to `request` as the service's clients do, moving the clock on by `advance`
    // once `arrivedFirst` body bytes have been sent.
    struct Outcome {
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
        Breach breach = Breach::none;
        bool tooLarge = false;
    };
    // Gives nothing if either wait runs past 20 real seconds, so a limit that never strikes fails
    // the caller's check instead of hanging the run.
    std::optional<Outcome> read(QNetworkRequest request, const ReplyLimits& limits, TrickleHttpServer& server,
                                qint64 arrivedFirst, std::chrono::milliseconds advance) {
        // The limits travel on the request, so they must be set before get() is called with it.
        limits.applyTo(request);
        QNetworkReply* reply = m_network->get(request);
        std::optional<BoundedBody::Body> body;
        auto task = [](QNetworkReply* reply, std::optional<BoundedBody::Body>& body) -> QCoro::Task<> {
            body = co_await BoundedBody::read(reply, BoundedBody::serviceAnswerLimit);
        }(reply, body);
        // A body that is already in also ends this wait, because an answer can be refused before
        // `arrivedFirst` bytes were sent.
        if (!QTest::qWaitFor([&] { return server.bytesSent >= arrivedFirst || body.has_value(); }, 20000))
            return std::nullopt;
        // The jump comes while the answer is under way, so it counts as time the answer took. Rows
        // about size pass 0 and leave the clock alone.
        if (advance.count() > 0)
            m_clock->advance(advance);
        if (!QTest::qWaitFor([&] { return body.has_value(); }, 20000))
            return std::nullopt;
        // The error and the breach are both read from the reply, so they are gathered before it is
        // deleted.
        Outcome outcome{reply->error(), ReplyLimits::breach(reply), body->tooLarge};
        delete reply;
        return outcome;
    }

private Q_SLOTS:
    void initTestCase() {
        m_clock = std::make_unique<ManualClock>();
        m_network = Network::createManager(this, *m_clock);
    }
    // Not a word from Qt on the terminal: an aborted answer is never read.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    void limits_data() {
        QTest::addColumn<QByteArray>("head"); // empty: the head trickles too
        QTest::addColumn<qint64>("piece");    // bytes every 20 ms, for ever
        QTest::addColumn<qint64>("leastBytes");
        QTest::addColumn<qint64>("mostBytes");
        QTest::addColumn<int>("advanceSeconds"); // on the test clock, once some bytes came
        QTest::addColumn<int>("breach");
        const QByteArray json = TrickleHttpServer::head("application/json");
        QTest::newRow("a body that trickles ends at the whole answer's limit")
            << json << qint64(1) << qint64(0) << qint64(0) << 30 << int(Breach::tookTooLong);
        QTest::newRow("a head that trickles ends there too")
            << QByteArray() << qint64(1) << qint64(0) << qint64(0) << 30 << int(Breach::tookTooLong);
        // The window asks for 30 * 1024 = 30720 bytes in 30 s. At one byte every 20 ms only a few
        // have come when the clock jumps.
        QTest::newRow("under the least rate over a window")
            << json << qint64(1) << qint64(30 * 1024) << qint64(0) << 30 << int(Breach::tooSlow);
        // Pieces of 64 KiB reach the 256 KiB bound with the fourth and pass it with the fifth, so
        // here the bytes received must be counted.
        QTest::newRow("past the most bytes, no length")
            << json << qint64(64 * 1024) << qint64(0) << qint64(256 * 1024) << 0 << int(Breach::tooLarge);
        // The head announces 8 GiB, but only one byte comes every 20 ms. Counting up to 256 KiB
        // would take well over an hour, so the row passes only if the announced length is enough
        // to end the reply.
        QTest::newRow("past the most bytes, announced")
            << TrickleHttpServer::head("application/json", qint64(8) << 30) << qint64(1) << qint64(0)
            << qint64(256 * 1024) << 0 << int(Breach::tooLarge);
    }
    void limits() {
        QFETCH(QByteArray, head);
        QFETCH(qint64, piece);
        QFETCH(qint64, leastBytes);
        QFETCH(qint64, mostBytes);
        QFETCH(int, advanceSeconds);
        QFETCH(int, breach);
        TrickleHttpServer server;
        server.piece = piece;
        server.interval = 20ms;
        server.respond = [head](const ScriptedHttpServer::Request&) {
            if (!head.isEmpty())
                return TrickleHttpServer::Answer{head, {}, true};
            // This text has no blank line at its end, so the client never sees a complete head and
            // the limit has to hold before any body begins.
            return TrickleHttpServer::Answer{{}, "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n", true};
        };
        QVERIFY(server.listen());
        ReplyLimits limits;
        // The total and the window are both 30 s and would fall due in the same jump. With a least
        // rate set the total is switched off, so that tooSlow is the only breach that can come.
        limits.total = leastBytes > 0 ? 0ms : std::chrono::milliseconds(30s);
        limits.leastBytes = leastBytes;
        limits.window = 30s;
        limits.mostBytes = mostBytes;
        // Three bytes are enough to show that the answer has begun before the clock jumps.
        const auto outcome = read(QNetworkRequest(server.url(QStringLiteral("/a"))), limits, server, 3,
                                  std::chrono::seconds(advanceSeconds));
        QVERIFY(outcome);
        QCOMPARE(int(outcome->breach), breach);
        QCOMPARE(outcome->error, QNetworkReply::OperationCanceledError);
        // The server must see the connection close too: a reply that merely reports an error while
        // the bytes keep flowing would not do.
        QTRY_COMPARE(server.closedByClient, 1);
        // What came before the end stays within a few pieces of the bound.
        if (mostBytes > 0)
            QVERIFY2(server.bytesSent < mostBytes + 64 * piece + 8 * 1024 * 1024,
                     qPrintable(QString::number(server.bytesSent)));
    }

    // A steady answer is left alone by a rate it keeps, and the time only counts to its end.
    void aSteadyAnswerPasses() {
        TrickleHttpServer server;
        server.piece = 4096;
        server.interval = 5ms;
        // The body is 40 pieces of 4096 bytes, 163840 in all, announced with its true length. That
        // is far above the 1024 bytes asked for in a window.
        server.respond = [](const ScriptedHttpServer::Request&) {
            return TrickleHttpServer::Answer{TrickleHttpServer::head("application/json", 40 * 4096),
                                             QByteArray(40 * 4096, 'x'), false};
        };
        QVERIFY(server.listen());
        ReplyLimits limits;
        limits.total = 30s;
        limits.leastBytes = 1024;
        limits.window = 30s;
        const auto outcome = read(QNetworkRequest(server.url(QStringLiteral("/a"))), limits, server, 4096, 0ms);
        QVERIFY(outcome);
        QCOMPARE(outcome->breach, Breach::none);
        QCOMPARE(outcome->error, QNetworkReply::NoError);
        // The reply is finished and deleted, so passing its 30 s total now must have no effect. A
        // warning from a timer left behind would fail the test through init().
        m_clock->advance(60s);
    }

    // Nothing the client asks for itself reaches the sign-in listener: only the browser's redirect
    // may end a waiting sign-in.
    void theSignInListenerIsNeverAsked_data() {
        QTest::addColumn<QString>("address");
        QTest::newRow("127.0.0.1") << QStringLiteral("http://127.0.0.1:8745/oauth/macos/callback?error=access_denied");
        QTest::newRow("localhost") << QStringLiteral("http://localhost:8745/oauth/macos/callback?error=x");
        QTest::newRow("LOCALHOST, https") << QStringLiteral("https://LOCALHOST:8745/");
        QTest::newRow("another loopback address") << QStringLiteral("http://127.0.0.2:8745/");
        QTest::newRow("the unspecified address") << QStringLiteral("http://0.0.0.0:8745/?error=x");
        QTest::newRow("IPv6 loopback") << QStringLiteral("http://[::1]:8745/?error=x");
    }
    void theSignInListenerIsNeverAsked() {
        QFETCH(QString, address);
        TrickleHttpServer listener;
        // The count of requests below says something only while this listener holds the port, so a
        // taken port skips the row.
        if (!listener.listen(Network::signInListenerPort))
            QSKIP("port 8745 is taken on this machine");
        // The rule has to hold for both kinds of manager, the one for the service and the one for
        // images.
        for (QNetworkAccessManager* network : {m_network, Network::createImageManager(this)}) {
            QNetworkReply* reply = network->get(QNetworkRequest(QUrl(address)));
            QTRY_VERIFY(reply->isFinished());
            // The error is the manager's own refusal; an attempt that reached the network would
            // end differently.
            QCOMPARE(reply->error(), QNetworkReply::ProtocolUnknownError);
            delete reply;
        }
        // Gives a connection that was started after all the time to arrive before the requests are
        // counted.
        QTest::qWait(50);
        QCOMPARE(listener.requests.size(), 0);
    }

    // Images come from https, or from plain http on this machine, and nowhere else.
    void imageAddresses_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https") << QStringLiteral("https://cdn.example/i.png") << true;
        QTest::newRow("loopback http") << QStringLiteral("http://127.0.0.1:47180/i.png") << true;
        QTest::newRow("localhost http") << QStringLiteral("http://localhost:47180/i.png") << true;
        QTest::newRow("plain http from afar") << QStringLiteral("http://cdn.example/i.png") << false;
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
        QTest::newRow("data") << QStringLiteral("data:image/png;base64,iVBORw0KGgo=") << false;
        QTest::newRow("qrc") << QStringLiteral("qrc:/Quorvane/qml/components/quorvane-icon.png") << false;
        // Plain http on the loopback address is allowed in the rows above, so it is the port that
        // rules this one out.
        QTest::newRow("the sign-in listener") << QStringLiteral("http://127.0.0.1:8745/i.png") << false;
        QTest::newRow("relative") << QStringLiteral("i.png") << false;
    }
    void imageAddresses() {
        QFETCH(QString, address);
        QFETCH(bool, allowed);
        // Strict parsing keeps QUrl from mending a malformed address before it is judged.
        QCOMPARE(Network::isImageAddress(QUrl(address, QUrl::StrictMode)), allowed);
    }
};

QTEST_GUILESS_MAIN(TestReplyLimits)
#include "tst_replylimits.moc"
