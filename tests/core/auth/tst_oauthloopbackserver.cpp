/*
 * Plays the browser against the loopback listener over real TCP connections and checks which
 * request counts as the sign-in redirect, what is answered and how the wait ends. Where a redirect
 * is expected, the test starts the listener, starts a wait in the background and then connects;
 * listener and test sockets share one event loop. The wait puts its outcome, a URL or an error,
 * into a PendingWait that the test polls. The port is fixed at 8745, so a listener left over from
 * one test would make the next one fail to start.
 */
#include "LoopbackBrowser.h"
#include "ManualClock.h"
#include "TaskRunner.h"
#include "auth/OAuthLoopbackServer.h"

#include <QCoro/QCoroTask>
#include <QTcpServer>
#include <QTest>

#include <algorithm>
#include <optional>
#include <vector>

#include <sys/resource.h>

using namespace std::chrono_literals;

namespace {
// A redirect wait running in the background, its result filled in when it ends.
struct PendingWait {
    // Empty while the wait is running, which lets a test tell "still waiting" from "ended with an
    // error".
    std::optional<Result<QUrl, AuthError>> result;
};

// Called without co_await: the coroutine starts at once, runs to its first suspension and is
// resumed later from the event loop. It holds server and pending by reference, so both have to
// outlive the wait.
QCoro::Task<> wait(OAuthLoopbackServer& server, std::chrono::milliseconds timeout, PendingWait& pending) {
    pending.result = co_await server.waitForCallback(timeout);
}

// True only if the start task finished and also succeeded. Connecting before this would find no
// open port.
bool listen(OAuthLoopbackServer& server) {
    const auto started = TaskRunner::run(server.startListening());
    return started && started->ok();
}

// The headers end at the first blank line; adding 4 steps over its two CR/LF pairs. The response
// has to contain that blank line.
QByteArray body(const QByteArray& response) {
    return response.mid(response.indexOf("\r\n\r\n") + 4);
}
} // namespace

class TestOAuthLoopbackServer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void responsesAreByteExact() {
        const QByteArray success = OAuthLoopbackServer::successResponse();
        QVERIFY(success.startsWith("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n"
                                   "Content-Length: 461\r\nConnection: close\r\n\r\n<!doctype html>"));
        // Must equal the Content-Length above. A larger header value would leave the browser
        // waiting for more, a smaller one would cut the page, so a change to the page changes both
        // numbers.
        QCOMPARE(body(success).size(), 461);
        QCOMPARE(body(success).count('\n'), 3);
        QVERIFY(body(success).contains("<h1>You're signed in</h1>"));
        QVERIFY(body(success).contains("<p>Return to the Quorvane app. You can close this tab.</p>"));
        QCOMPARE(OAuthLoopbackServer::notFoundResponse(),
                 QByteArray("HTTP/1.1 404 Not Found\r\nContent-Type: text/plain\r\nContent-Length: 9\r\n"
                            "Connection: close\r\n\r\nNot Found"));
    }

    // Each row: what the browser sends, and the URL the waiter gets (empty: a 404 and the server
    // keeps listening).
    void recognisesTheRedirect_data() {
        // A list, so that a request can also be sent in several parts and the parser has to put
        // them together.
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QString>("url");
        const QByteArray redirect = "GET /oauth/macos/callback?code=c0de&state=s1 HTTP/1.1\r\nHost: x\r\n\r\n";
        QTest::newRow("callback path") << QList<QByteArray>{redirect}
                                       << "http://127.0.0.1:8745/oauth/macos/callback?code=c0de&state=s1";
        // An error or a code in the query is enough to make a request the redirect, whatever the
        // path.
        QTest::newRow("error on another path")
            << QList<QByteArray>{"GET /elsewhere?error=access_denied HTTP/1.1\r\n\r\n"}
            << "http://127.0.0.1:8745/elsewhere?error=access_denied";
        // Neither the method nor the HTTP version plays a part in the decision.
        QTest::newRow("code on another path")
            << QList<QByteArray>{"POST /x?code=1 HTTP/1.0\r\n\r\n"} << "http://127.0.0.1:8745/x?code=1";
        // Empty lines before the request line are skipped and not taken for an empty request.
        QTest::newRow("leading blank lines") << QList<QByteArray>{"\r\n\r\n" + redirect}
                                             << "http://127.0.0.1:8745/oauth/macos/callback?code=c0de&state=s1";
        // The first part has no target yet, so the listener has to wait for more instead of
        // answering 404.
        QTest::newRow("method alone first")
            << QList<QByteArray>{"GET", " /oauth/macos/callback?code=c0de&state=s1 HTTP/1.1\r\n\r\n"}
            << "http://127.0.0.1:8745/oauth/macos/callback?code=c0de&state=s1";
        // Judged too early, the path would read /oauth/macos/call and get a 404, and the real
        // redirect would be lost.
        QTest::newRow("target cut in two")
            << QList<QByteArray>{"GET /oauth/macos/call", "back?code=c0de&state=s1 HTTP/1.1\r\n\r\n"}
            << "http://127.0.0.1:8745/oauth/macos/callback?code=c0de&state=s1";
        // Browsers ask for the icon on their own. Such a request must not use up the wait.
        QTest::newRow("site icon") << QList<QByteArray>{"GET /favicon.ico HTTP/1.1\r\n\r\n"} << QString();
        QTest::newRow("root") << QList<QByteArray>{"GET / HTTP/1.1\r\n\r\n"} << QString();
    }

    void recognisesTheRedirect() {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QString, url);
        OAuthLoopbackServer server(Clock::system());
        QVERIFY(listen(server));
        PendingWait pending;
        wait(server, 10s, pending);

        const QByteArray answer = LoopbackBrowser::send(chunks);
        if (url.isEmpty()) {
            QCOMPARE(answer, OAuthLoopbackServer::notFoundResponse());
            // Outcomes arrive through the event loop. Without running it for a moment, the next
            // check would pass even if a result were already on its way.
            QTest::qWait(20);
            QVERIFY(!pending.result);
            // Still listening: the real redirect that follows succeeds.
            QCOMPARE(LoopbackBrowser::get("/oauth/macos/callback?code=later"), OAuthLoopbackServer::successResponse());
            // The browser may have its page before the waiter is resumed, hence the repeated
            // check.
            QTRY_VERIFY(pending.result.has_value());
            QCOMPARE(pending.result->value(),
                     QUrl(QStringLiteral("http://127.0.0.1:8745/oauth/macos/callback?code=later")));
            return;
        }
        QCOMPARE(answer, OAuthLoopbackServer::successResponse());
        QTRY_VERIFY(pending.result.has_value());
        QVERIFY(pending.result->ok());
        // Compared in encoded form, so the query has to reach the waiter just as the browser sent
        // it.
        QCOMPARE(pending.result->value().toString(QUrl::FullyEncoded), url);
    }

    // Peers that connect and say nothing, more than the process has descriptors for: the listener
    // keeps no more than its cap open, and the browser's redirect still gets through.
    void idlePeersAreCapped() {
        rlimit files{};
        QCOMPARE(::getrlimit(RLIMIT_NOFILE, &files), 0);
        // The hard limit may be unlimited, a very large number, so the request is held to 4096.
        // Without privileges a process can raise its soft limit up to the hard one but no further.
        const rlim_t wanted = std::min<rlim_t>(files.rlim_max, 4096);
        // Both ends of a connection live in this process, so 1,100 peers can take 2,200
        // descriptors. With 200 for everything else the test needs 2,400.
        if (wanted < 2 * 1100 + 200)
            QSKIP("too few file descriptors allowed for 1,100 peers and the listener's ends");
        const rlimit raised{wanted, files.rlim_max};
        QCOMPARE(::setrlimit(RLIMIT_NOFILE, &raised), 0);
        OAuthLoopbackServer server(Clock::system());
        QVERIFY(listen(server));
        PendingWait pending;
        // Long enough that the wait does not run out while the peers are still connecting.
        wait(server, 60s, pending);
        // In groups the system's queue of connections not yet taken can hold.
        std::vector<std::unique_ptr<QTcpSocket>> peers;
        // 1100 / 25 gives 44 groups, each connected before the next is begun.
        for (int group = 0; group < 1100 / 25; ++group) {
            for (int i = 0; i < 25; ++i) {
                peers.push_back(std::make_unique<QTcpSocket>());
                peers.back()->connectToHost(QHostAddress::LocalHost, 8745);
            }
            // Waiting here also runs the listener, which lives in the same thread and could take
            // no connection otherwise.
            QVERIFY(QTest::qWaitFor(
                [&peers] {
                    // Looks at the 25 sockets just added. It asks whether they are done
                    // connecting, not whether they are connected, because the listener may have
                    // closed some of them already.
                    return std::none_of(peers.cend() - 25, peers.cend(), [](const std::unique_ptr<QTcpSocket>& peer) {
                        return peer->state() == QAbstractSocket::ConnectingState ||
                               peer->state() == QAbstractSocket::HostLookupState;
                    });
                },
                10000));
        }
        // Closed by the listener: all but its cap, and those the system still holds for it.
        const auto closed = [&peers] {
            // A new socket is unconnected as well, so the count means "closed by the listener"
            // only after the groups above have finished connecting.
            return std::count_if(peers.cbegin(), peers.cend(), [](const std::unique_ptr<QTcpSocket>& peer) {
                return peer->state() == QAbstractSocket::UnconnectedState;
            });
        };
        // The closing reaches the peers through the event loop, so the count climbs to this number
        // over time.
        QTRY_VERIFY2(closed() == 1100 - OAuthLoopbackServer::maxConnections,
                     qPrintable(QStringLiteral("%1 closed").arg(closed())));
        QCOMPARE(server.openConnections(), OAuthLoopbackServer::maxConnections);
        // The listener is at its cap at this point, so the redirect gets through only if a
        // newcomer is still taken in.
        QCOMPARE(LoopbackBrowser::get("/oauth/macos/callback?code=c0de"), OAuthLoopbackServer::successResponse());
        QTRY_VERIFY(pending.result.has_value());
        QVERIFY(pending.result->ok());
        // Closes the peers before the old limit returns; with descriptors above that limit still
        // in use, opening new ones could fail.
        peers.clear();
        ::setrlimit(RLIMIT_NOFILE, &files);
    }

    void firstOutcomeWins() {
        OAuthLoopbackServer server(Clock::system());
        QVERIFY(listen(server));
        PendingWait pending;
        wait(server, 10s, pending);
        // Two connections open before either is answered: the second still gets the page.
        QTcpSocket late;
        late.connectToHost(QHostAddress::LocalHost, 8745);
        QTRY_COMPARE(late.state(), QAbstractSocket::ConnectedState);
        QCOMPARE(LoopbackBrowser::get("/oauth/macos/callback?code=first"), OAuthLoopbackServer::successResponse());
        late.write("GET /oauth/macos/callback?code=second HTTP/1.1\r\n\r\n");
        QByteArray answer;
        // The page may come in pieces, so each try appends what has arrived. With >= the loop also
        // ends on surplus bytes, which the comparison after it then reports.
        QTRY_VERIFY((answer += late.readAll()).size() >= OAuthLoopbackServer::successResponse().size());
        QCOMPARE(answer, OAuthLoopbackServer::successResponse());
        QTRY_VERIFY(pending.result.has_value());
        // Both browsers saw the success page, but the waiter gets the first redirect alone.
        QCOMPARE(pending.result->value().query(), QStringLiteral("code=first"));
        QVERIFY(server.isFinished());
        // The listener has stopped: new connections are refused.
        QVERIFY(LoopbackBrowser::get("/oauth/macos/callback?code=third").isEmpty());
    }

    void endsWithoutARedirect_data() {
        // The clock is moved on in both rows, so the first one also shows that an earlier cancel
        // is not turned into a timeout.
        QTest::addColumn<bool>("cancelFirst");
        QTest::addColumn<int>("error");
        QTest::newRow("cancel before the wait") << true << int(LoopbackServerError::cancelled);
        QTest::newRow("timeout") << false << int(LoopbackServerError::timedOut);
    }

    void endsWithoutARedirect() {
        QFETCH(bool, cancelFirst);
        QFETCH(int, error);
        // Time stands still until the test moves it, so the timeout comes without really waiting.
        ManualClock clock;
        OAuthLoopbackServer server(clock);
        QVERIFY(listen(server));
        if (cancelFirst)
            server.cancel();
        // A cancel that comes before anyone waits is remembered, and the wait started next ends
        // with it.
        PendingWait pending;
        wait(server, 200ms, pending);
        // Moved only after the wait has begun, since the timeout counts from there. Reaching the
        // 200 ms exactly is enough.
        clock.advance(200ms);
        QTRY_VERIFY(pending.result.has_value());
        QVERIFY(!pending.result->ok());
        QVERIFY(pending.result->error().is(LoopbackServerError(error)));
    }

    // Here the waiter is already suspended when the cancel comes, so it has to be woken rather
    // than find the cancel on arrival.
    void cancelDuringTheWait() {
        OAuthLoopbackServer server(Clock::system());
        QVERIFY(listen(server));
        PendingWait pending;
        wait(server, 10s, pending);
        server.cancel();
        QVERIFY(!pending.result); // delivered from the event loop, never inside cancel()
        QTRY_VERIFY(pending.result.has_value());
        QVERIFY(pending.result->error().is(LoopbackServerError::cancelled));
        QCOMPARE(pending.result->error().description(), QStringLiteral("Sign-in cancelled."));
    }

    void oversizedRequestIsCutOff() {
        OAuthLoopbackServer server(Clock::system());
        QVERIFY(listen(server));
        PendingWait pending;
        wait(server, 10s, pending);
        // No request line ever completes: the listener stops reading at 64 KiB and closes.
        const QByteArray answer = LoopbackBrowser::send({QByteArray(70 * 1024, 'A')});
        QVERIFY(answer.isEmpty());
        // Cutting off one peer leaves the wait alone; the redirect that follows is still accepted.
        QVERIFY(!pending.result);
        QCOMPARE(LoopbackBrowser::get("/oauth/macos/callback?code=ok"), OAuthLoopbackServer::successResponse());
        QTRY_VERIFY(pending.result.has_value());
        QVERIFY(pending.result->ok());
    }

    void portTaken() {
        QTcpServer squatter;
        // Takes the same address and port beforehand, so the listener's own attempt has to fail.
        QVERIFY(squatter.listen(QHostAddress::LocalHost, 8745));
        OAuthLoopbackServer server(Clock::system());
        const auto result = TaskRunner::run(server.startListening());
        QVERIFY(result && !result->ok());
        // The failure is reported by startListening() itself, before any wait is begun.
        QVERIFY(result->error().is(LoopbackServerError::listenFailed));
        QCOMPARE(result->error().description(), QStringLiteral("Could not start local sign-in listener on port 8745."));
    }
};

// Sockets and coroutines need the event loop of a core application, but no display.
QTEST_GUILESS_MAIN(TestOAuthLoopbackServer)
#include "tst_oauthloopbackserver.moc"
