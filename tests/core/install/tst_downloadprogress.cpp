/*
 * Runs DownloadProgressSession and DownloadResume on their own, without the installer around them.
 * Some tests feed byte counts, a header or a folder straight in and compare what comes back;
 * others let the session download from a local server whose answers are cut short or sent byte by
 * byte, and then read the file it wrote. The server's list of requests shows where a retry took up
 * again. Only the trickle test drives time by hand: there the session sees time pass just when the
 * test advances the ManualClock.
 */
#include "ManualClock.h"
#include "ScriptedHttpServer.h"
#include "TaskRunner.h"
#include "TrickleHttpServer.h"

#include "install/DownloadProgressSession.h"
#include "install/DownloadResume.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QTest>

using Reports = QList<std::optional<double>>;

class TestDownloadProgress : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // 10,000 calls, each a hundredth of a percent further, must shrink to 101 reports: the first
    // at 0.0001, then one for each percent gained since the last report (about 0.0101, 0.0201 and
    // so on to 0.9901, 99 of them), and the end at 1.0.
    void throttlesToPercentSteps() {
        Reports reports;
        DownloadProgressSession session([&reports](std::optional<double> f) { reports.append(f); }, {},
                                        Clock::system());
        const qint64 total = 10 * 1000 * 1000;
        for (qint64 written = 1000; written <= total; written += 1000)
            session.bytesWritten(written, total);
        QCOMPARE(reports.size(), 101);
        QCOMPARE(reports.first(), std::optional<double>(0.0001));
        QCOMPARE(reports.last(), std::optional<double>(1.0));
        // The last pair is left out: from about 0.9901 to 1.0 is less than a percent, and only the
        // end may follow that closely.
        for (qsizetype i = 1; i < reports.size() - 1; ++i)
            QVERIFY(*reports[i] - *reports[i - 1] >= 0.01);
    }

    // 995 of 1000 is the first report; 999 adds 0.4 percent and is swallowed; 1000 is only 0.5
    // percent past the last report, yet goes through because it is the end. 1200 is held at 1.0
    // and reported again, hence 1.0 twice.
    void alwaysReportsTheEnd() {
        Reports reports;
        DownloadProgressSession session([&reports](std::optional<double> f) { reports.append(f); }, {},
                                        Clock::system());
        session.bytesWritten(995, 1000);
        session.bytesWritten(999, 1000);
        session.bytesWritten(1000, 1000);
        session.bytesWritten(1200, 1000); // more than announced still counts as the end
        QCOMPARE(reports, (Reports{0.995, 1.0, 1.0}));
    }

    // A total of -1 and a total of 0 both mean that the size is unknown. Without a fraction there
    // is no step to measure, so none of the six calls is held back, and each reports an empty
    // optional rather than 0.0.
    void unknownSizeReportsEveryPiece() {
        Reports reports;
        DownloadProgressSession session([&reports](std::optional<double> f) { reports.append(f); }, {},
                                        Clock::system());
        for (qint64 written = 1; written <= 5; ++written)
            session.bytesWritten(written * 100, -1);
        session.bytesWritten(600, 0);
        QCOMPARE(reports, Reports(6, std::nullopt));
    }

    void contentRanges_data() {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<qint64>("first"); // -1: refused
        QTest::addColumn<qint64>("total");
        QTest::newRow("rest of the file") << QByteArray("bytes 300-999/1000") << qint64(300) << qint64(1000);
        QTest::newRow("total open") << QByteArray("bytes 300-999/*") << qint64(300) << qint64(-1);
        QTest::newRow("letter case and spaces") << QByteArray(" Bytes 0-0/1 ") << qint64(0) << qint64(1);
        // Both ends of a range are inclusive and count from 0: 300-299 holds nothing, and 300-1000
        // of 1000 bytes names a byte past 999, the last one. The total in a refused row is a
        // filler that is not compared.
        QTest::newRow("last before first") << QByteArray("bytes 300-299/1000") << qint64(-1) << qint64(0);
        QTest::newRow("past the total") << QByteArray("bytes 300-1000/1000") << qint64(-1) << qint64(0);
        QTest::newRow("unsatisfied") << QByteArray("bytes */1000") << qint64(-1) << qint64(0);
        QTest::newRow("other unit") << QByteArray("items 0-1/2") << qint64(-1) << qint64(0);
        QTest::newRow("empty") << QByteArray() << qint64(-1) << qint64(0);
    }
    void contentRanges() {
        QFETCH(QByteArray, header);
        QFETCH(qint64, first);
        QFETCH(qint64, total);
        const auto range = DownloadResume::contentRange(header);
        // The column doubles as the verdict: a negative first asks for an empty result, and only
        // accepted rows go on to the numbers.
        QCOMPARE(range.has_value(), first >= 0);
        if (range) {
            QCOMPARE(range->first, first);
            QCOMPARE(range->total, total);
        }
    }

    // A 206 for another version of the file (its ETag changed although If-Range named the old one):
    // the part is dropped and the file starts again with a plain request.
    void partOfAnotherVersionStartsAgain() {
        // Two letters make a mixture visible: the old 300 bytes joined to the new 700 would have
        // the right length but differ from newBody.
        const QByteArray oldBody(1000, 'o');
        const QByteArray newBody = QByteArray(1000, 'n');
        ScriptedHttpServer server;
        QVERIFY(server.listen());
        server.respond = [&](const ScriptedHttpServer::Request& request) -> QByteArray {
            // The request being answered is already in the list, so the first one sees a size of
            // 1.
            switch (server.requests.size()) {
            case 1: // breaks off after 300 bytes
                // Rewriting the empty answer's Content-Length to 1000 makes the 300 bytes after it
                // a broken transfer instead of a whole file.
                return ScriptedHttpServer::answer(200, {}, "ETag: \"a\"\r\n")
                           .replace("Content-Length: 0", "Content-Length: 1000") +
                       oldBody.left(300);
            case 2:
                // The range is the one asked for and the length fits; the ETag alone tells that
                // these bytes belong to another version.
                return "HTTP/1.1 206 Partial\r\nETag: \"b\"\r\nContent-Range: bytes 300-999/1000\r\n"
                       "Connection: close\r\nContent-Length: 700\r\n\r\n" +
                       newBody.mid(300);
            default:
                Q_UNUSED(request);
                return ScriptedHttpServer::answer(200, newBody, "ETag: \"b\"\r\n");
            }
        };
        QNetworkAccessManager network;
        QList<std::optional<double>> reports;
        DownloadProgressSession session([&reports](std::optional<double> f) { reports.append(f); }, {}, Clock::system(),
                                        [](std::chrono::milliseconds) { return std::chrono::milliseconds(0); });
        const auto downloaded =
            TaskRunner::run(session.download(server.baseUrl().resolved(QUrl(QStringLiteral("/a.zip"))), &network));
        QVERIFY(downloaded);
        QVERIFY2(downloaded->ok(), qPrintable(downloaded->ok() ? QString() : downloaded->error().message()));
        QFile file(downloaded->value());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), newBody);
        file.remove();
        QCOMPARE(server.requests.size(), 3);
        QCOMPARE(server.requests[0].header("Range"), QByteArray());
        QCOMPARE(server.requests[1].header("Range"), QByteArray("bytes=300-"));
        QCOMPARE(server.requests[1].header("If-Range"), QByteArray("\"a\""));
        QCOMPARE(server.requests[2].header("Range"), QByteArray());
        // Starting over must not pull the progress back, although the third answer begins at byte
        // 0 again. The optionals are read unchecked, so this counts on the size being known
        // throughout.
        for (qsizetype i = 1; i < reports.size(); ++i)
            QVERIFY(*reports[i] >= *reports[i - 1]);
    }

    // A transfer that trickles (under 1 KiB/s over a rate window) is broken off and taken up again
    // from the byte it reached; one that goes on trickling fails with that reason.
    void aTrickleIsBrokenOffAndTakenUp_data() {
        QTest::addColumn<bool>("tricklesAgain");
        QTest::newRow("faster the next time") << false;
        QTest::newRow("trickles every time") << true;
    }
    void aTrickleIsBrokenOffAndTakenUp() {
        QFETCH(bool, tricklesAgain);
        const QByteArray body(2000, 'b');
        // At one byte every 5 ms the body would need about 10 real seconds; the manual clock ends
        // the rate window long before that.
        TrickleHttpServer server;
        server.piece = 1;
        server.interval = std::chrono::milliseconds(5);
        server.respond = [&](const ScriptedHttpServer::Request& request) {
            const QByteArray range = request.header("Range");
            if (range.isEmpty())
                return TrickleHttpServer::Answer{"HTTP/1.1 200 OK\r\nETag: \"a\"\r\nContent-Length: 2000", body};
            // Cuts the number out of the header: six characters stand before it and one after, so
            // "bytes=12-" gives 12.
            const qint64 from = range.mid(6, range.size() - 7).toLongLong();
            if (!tricklesAgain)
                server.piece = 4096;
            return TrickleHttpServer::Answer{"HTTP/1.1 206 Partial\r\nETag: \"a\"\r\nContent-Range: bytes " +
                                                 QByteArray::number(from) +
                                                 "-1999/2000\r\nContent-Length: " + QByteArray::number(2000 - from),
                                             body.mid(from)};
        };
        QVERIFY(server.listen());
        ManualClock clock;
        QNetworkAccessManager network;
        DownloadProgressSession session([](std::optional<double>) {}, {}, clock,
                                        [](std::chrono::milliseconds) { return std::chrono::milliseconds(1); });
        std::optional<Result<QString, AppInstallError>> downloaded;
        // The lambda captures nothing and takes all it needs as parameters: the closure is a
        // temporary that is gone once this statement ends, while the coroutine's parameters live
        // on in its frame across the co_await.
        auto task = [](DownloadProgressSession& session, QUrl url, QNetworkAccessManager* network,
                       std::optional<Result<QString, AppInstallError>>& downloaded) -> QCoro::Task<> {
            downloaded = co_await session.download(std::move(url), network);
        }(session, server.url(QStringLiteral("/a.zip")), &network, downloaded);
        // One pass per transfer: let some bytes flow, end the rate window, wait until the session
        // hangs up, then take it through its pause. The last of the maxRetries + 1 passes has no
        // request after it; its waits end because the result is there.
        for (int window = 0; window <= DownloadResume::maxRetries && !downloaded; ++window) {
            const qsizetype asked = server.requests.size();
            const qint64 sent = server.bytesSent;
            // Three more bytes must be out first, so that the window closes on a transfer that
            // moves, only slowly.
            QTRY_VERIFY(downloaded || server.bytesSent >= sent + 3);
            if (downloaded)
                break;
            clock.advance(DownloadProgressSession::rateWindow);
            // The pause before the next request.
            QTRY_VERIFY(downloaded || server.closedByClient > window);
            // Nothing visible from here tells that the pause has begun. Advancing the clock too
            // early could go unnoticed by a pause that starts afterwards, and nothing would then
            // end it. The 5 ms that follow cover the pause of 1 ms.
            QTest::qWait(20);
            clock.advance(std::chrono::milliseconds(5));
            QTRY_VERIFY(downloaded || server.requests.size() > asked);
        }
        QTRY_VERIFY_WITH_TIMEOUT(downloaded, 20000);
        if (tricklesAgain) {
            QVERIFY(!downloaded->ok());
            QCOMPARE(downloaded->error().message(), QStringLiteral("Install failed: The download was too slow."));
            // The first request and one for each retry allowed.
            QCOMPARE(server.requests.size(), DownloadResume::maxRetries + 1);
            return;
        }
        QVERIFY2(downloaded->ok(), qPrintable(downloaded->ok() ? QString() : downloaded->error().message()));
        QFile file(downloaded->value());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), body);
        file.remove();
        QCOMPARE(server.requests.size(), 2);
        const QByteArray range = server.requests.at(1).header("Range");
        // A restart from byte 0 would also give the right file, so the range has to prove that the
        // part already received was kept.
        QVERIFY2(range.startsWith("bytes=") && range != "bytes=0-", range.constData());
    }

    // The unique part has the form of a UUID in upper-case hex, without braces, which keeps two
    // downloads into one folder apart.
    void temporaryFileName() {
        const QString path = DownloadProgressSession::temporaryFilePath(QStringLiteral("/work/folder"));
        QVERIFY(
            QRegularExpression(
                QStringLiteral(
                    "^/work/folder/quorvane-dl-[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\.zip$"))
                .match(path)
                .hasMatch());
    }
};

QTEST_GUILESS_MAIN(TestDownloadProgress)
#include "tst_downloadprogress.moc"
