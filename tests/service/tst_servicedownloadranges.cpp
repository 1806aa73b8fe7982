// Range requests on the archive route and the faults that break a download off or spoil its
// resumption: what a client that continues an interrupted download meets.
#include "ServiceProcess.h"

#include <QJsonArray>
#include <QTcpSocket>
#include <QTest>

namespace {
// One GET with a range on a connection of its own, read to the end: the service's bytes as sent,
// with no network library in between that sends a broken request again by itself.
ServiceProcess::Reply rawRangeGet(const QUrl& url, const QByteArray& range) {
    // When the connection fails or no complete header arrives, this reply goes back as it was
    // created, and the caller's comparisons have to notice.
    ServiceProcess::Reply reply;
    QTcpSocket socket;
    socket.connectToHost(url.host(), static_cast<quint16>(url.port()));
    if (!socket.waitForConnected(5000))
        return reply;
    // Without scheme and authority the address shrinks to path and query, the form a request line
    // needs. "Connection: close" asks the service to hang up after its answer, which is how the
    // loop below learns that the body is over.
    socket.write("GET " + url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority) +
                 " HTTP/1.1\r\nHost: " + url.host().toLatin1() + ':' + QByteArray::number(url.port()) +
                 "\r\nRange: " + range + "\r\nConnection: close\r\n\r\n");
    QByteArray all;
    // The loop ends when the peer disconnects or stays silent for five seconds. Bytes can still
    // sit in the buffer once the state is no longer connected, so the read after the loop is
    // needed for the tail of the body.
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(5000))
        all += socket.readAll();
    all += socket.readAll();
    const qsizetype end = all.indexOf("\r\n\r\n");
    if (end < 0)
        return reply;
    // "HTTP/1.1 206 Partial Content" splits at the spaces, and the second piece is the status.
    const QList<QByteArray> statusLine = all.left(all.indexOf("\r\n")).split(' ');
    reply.status = statusLine.size() > 1 ? statusLine.at(1).toInt() : 0;
    // The four bytes skipped are the blank line that ends the header. Headers are not copied into
    // the reply, so callers can rely on status and body only.
    reply.body = all.mid(end + 4);
    return reply;
}
} // namespace

// Holds one complete copy of the focus-flow archive, with its ETag and date, and measures each
// partial answer against it. This works only while the service sends the same bytes for the same
// app throughout the run.
class TestServiceDownloadRanges : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(m_service.start(), qPrintable(m_service.errorString()));
        const auto tokens = m_service.obtainTokens(QStringLiteral("member"));
        QVERIFY2(tokens, qPrintable(m_service.errorString()));
        m_token = tokens->accessToken;
        // archiveUrl() sends m_token, so the token has to be stored before this line.
        const auto whole = m_service.get(archiveUrl());
        QCOMPARE(whole.status, 200);
        m_archive = whole.body;
        m_etag = whole.header("ETag");
        m_lastModified = whole.header("Last-Modified");
        // The rows below use fixed offsets such as 500, which must lie inside the archive.
        QVERIFY(m_archive.size() > 1000);
        // The quotes belong to the tag and are sent back with it in If-Range. A weak tag, which
        // starts with W/, would fail here; If-Range needs a strong one.
        QVERIFY(m_etag.startsWith('"') && m_etag.endsWith('"'));
        QVERIFY(!m_lastModified.isEmpty());
        QCOMPARE(whole.header("Accept-Ranges"), QByteArray("bytes"));
    }
    // Runs after each data row, also after a failed one, so that a fault set for one row cannot
    // reach the next.
    void cleanup() { QVERIFY(m_service.clearFaults()); }

    void ranges_data() {
        QTest::addColumn<QByteArray>("range");
        QTest::addColumn<QByteArray>("ifRange");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("status");
        QTest::addColumn<qint64>("first"); // of the body in the archive; -1: no body expected
        QTest::newRow("open range") << QByteArray("bytes=100-") << QByteArray() << QString() << 206 << qint64(100);
        QTest::newRow("closed range") << QByteArray("bytes=10-19") << QByteArray() << QString() << 206 << qint64(10);
        // "etag" and "date" are placeholders: ranges() replaces them with the values stored by
        // initTestCase. Other non-empty text, as in the row "other ETag", is sent unchanged.
        QTest::newRow("same ETag") << QByteArray("bytes=500-") << QByteArray("etag") << QString() << 206 << qint64(500);
        QTest::newRow("same date") << QByteArray("bytes=500-") << QByteArray("date") << QString() << 206 << qint64(500);
        QTest::newRow("other ETag") << QByteArray("bytes=500-") << QByteArray("\"other\"") << QString() << 200
                                    << qint64(0);
        // Builds 0-0, 2-2, 4-4 and so on up to 512-512, which makes 257 ranges, one above the
        // limit. The gaps keep neighbours from being joined into fewer ranges, and 512 still lies
        // inside the archive.
        QByteArray tooMany = "bytes=0-0";
        for (int i = 1; i <= 256; ++i)
            tooMany += ',' + QByteArray::number(i * 2) + '-' + QByteArray::number(i * 2);
        QTest::newRow("more than 256 ranges") << tooMany << QByteArray() << QString() << 200 << qint64(0);
        // -2 is a marker that ranges() turns into the archive's size minus 100.
        QTest::newRow("last bytes") << QByteArray("bytes=-100") << QByteArray() << QString() << 206 << qint64(-2);
        QTest::newRow("past the end") << QByteArray("bytes=99999999-") << QByteArray() << QString() << 416
                                      << qint64(-1);
        QTest::newRow("ranges ignored") << QByteArray("bytes=100-") << QByteArray("etag")
                                        << QStringLiteral("download-ignore-range") << 200 << qint64(0);
        // The request carries the tag from before the fault. It no longer matches, so the whole
        // archive must come instead of a piece that would not fit the client's first part.
        QTest::newRow("ETag changed") << QByteArray("bytes=100-") << QByteArray("etag")
                                      << QStringLiteral("download-etag-change") << 200 << qint64(0);
    }
    void ranges() {
        QFETCH(QByteArray, range);
        QFETCH(QByteArray, ifRange);
        QFETCH(QString, fault);
        QFETCH(int, status);
        QFETCH(qint64, first);
        if (!fault.isEmpty())
            QVERIFY(m_service.setFault(fault));
        QList<QPair<QByteArray, QByteArray>> headers{{"Range", range}};
        if (ifRange == "etag")
            headers.append({"If-Range", m_etag});
        else if (ifRange == "date")
            headers.append({"If-Range", m_lastModified});
        else if (!ifRange.isEmpty())
            headers.append({"If-Range", ifRange});
        const auto reply = m_service.getWithHeaders(archiveUrl(), headers);
        QCOMPARE(reply.status, status);
        if (status == 416) {
            // An answer of 416 names only the total size, with a star in place of the range. The
            // row ends here because there is no piece of the archive to compare.
            QCOMPARE(reply.header("Content-Range"), "bytes */" + QByteArray::number(m_archive.size()));
            return;
        }
        if (first == -2) // the last 100 bytes
            first = m_archive.size() - 100;
        if (status == 200) {
            // With status 200 the body must be the archive from its first byte, even though a
            // range was asked for. A client that appended it to its partial file would spoil the
            // file.
            QCOMPARE(reply.body, m_archive);
            QVERIFY(reply.header("Content-Range").isEmpty());
        } else {
            // The expected piece is cut to the length received, and Content-Range must then agree
            // with that length. For bytes=10-19 ten bytes give last = 10 + 10 - 1 = 19.
            QCOMPARE(reply.body, m_archive.mid(first, reply.body.size()));
            const qint64 last = first + reply.body.size() - 1;
            QCOMPARE(reply.header("Content-Range"), "bytes " + QByteArray::number(first) + '-' +
                                                        QByteArray::number(last) + '/' +
                                                        QByteArray::number(m_archive.size()));
            // An open range such as bytes=100- must also reach the archive's last byte; otherwise
            // a short answer with a matching Content-Range would pass.
            if (range.endsWith('-'))
                QCOMPARE(last, m_archive.size() - 1);
        }
        // One comparison serves both cases: the tag must equal the stored one in the ordinary rows
        // and differ from it under download-etag-change.
        QCOMPARE(reply.header("ETag") == m_etag, fault != u"download-etag-change");

        // The log keeps the headers as received.
        const QJsonObject logged = lastRequest();
        QCOMPARE(logged.value(u"range").toString().toLatin1(), range);
        QCOMPARE(logged.value(u"status").toInt(), status);
        QCOMPARE(logged.value(u"slug").toString(), QStringLiteral("focus-flow"));
    }

    // Several ranges: one part each, in the order asked, with its place in the archive.
    void multipartAnswer_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("status");
        QTest::newRow("ranges honoured") << QString() << 206;
        QTest::newRow("ranges ignored") << QStringLiteral("download-ignore-range") << 200;
    }
    void multipartAnswer() {
        QFETCH(QString, fault);
        QFETCH(int, status);
        if (!fault.isEmpty())
            QVERIFY(m_service.setFault(fault));
        // The ranges are deliberately out of order, so an answer that sorts them fails. The last
        // one covers the final five bytes.
        const QList<QPair<qint64, qint64>> ranges{{1000, 1099}, {10, 19}, {m_archive.size() - 5, m_archive.size() - 1}};
        QByteArray header = "bytes=";
        for (const auto& [first, last] : ranges)
            header += QByteArray::number(first) + '-' + QByteArray::number(last) + ',';
        // The loop leaves a comma after the last range.
        header.chop(1);
        const auto reply = m_service.getWithHeaders(archiveUrl(), {{"Range", header}, {"If-Range", m_etag}});
        QCOMPARE(reply.status, status);
        if (status == 200) {
            QCOMPARE(reply.body, m_archive);
            return;
        }
        const QByteArray type = reply.header("Content-Type");
        QVERIFY2(type.startsWith("multipart/byteranges; boundary="), type.constData());
        // The service picks the boundary, so it is read from the answer before the expected body
        // can be built.
        const QByteArray boundary = type.mid(type.indexOf('=') + 1);
        QByteArray expected;
        // Both ends of a range are inclusive, hence the + 1: 1000 to 1099 are 100 bytes. The body
        // is compared as a whole, so line breaks, part headers and the closing boundary have to
        // match exactly.
        for (const auto& [first, last] : ranges)
            expected += "\r\n--" + boundary + "\r\nContent-Type: application/zip\r\nContent-Range: bytes " +
                        QByteArray::number(first) + '-' + QByteArray::number(last) + '/' +
                        QByteArray::number(m_archive.size()) + "\r\n\r\n" + m_archive.mid(first, last - first + 1);
        expected += "\r\n--" + boundary + "--\r\n";
        QCOMPARE(reply.body, expected);
        QCOMPARE(lastRequest().value(u"status").toInt(), 206);
    }

    void dropAfterBytes_data() {
        QTest::addColumn<int>("times");
        QTest::addColumn<int>("dropped"); // answers that break off
        QTest::newRow("once") << 1 << 1;
        QTest::newRow("twice") << 2 << 2;
        // A count of 0 sets no limit, so all four answers of the test break off.
        QTest::newRow("every time") << 0 << 4;
    }
    void dropAfterBytes() {
        QFETCH(int, times);
        QFETCH(int, dropped);
        QVERIFY(m_service.setFault(QStringLiteral("download-drop"),
                                   {{QStringLiteral("after"), 300}, {QStringLiteral("times"), times}}));
        // The requests start at 0, 300, 600 and 900. With times = 2 the first two bring 300 bytes
        // each, and the other two run from 600 and from 900 to the end of the archive.
        for (int answer = 0; answer < 4; ++answer) {
            // A resumed request breaks off 300 bytes after its own start.
            const auto reply = rawRangeGet(QUrl(archiveUrl()), "bytes=" + QByteArray::number(answer * 300) + '-');
            if (answer < dropped) {
                QCOMPARE(reply.body, m_archive.mid(answer * 300, 300));
            } else {
                QCOMPARE(reply.status, 206);
                QCOMPARE(reply.body, m_archive.mid(answer * 300));
            }
        }
        const QJsonArray active = m_service.get(QStringLiteral("control/state")).json().value(u"faults").toArray();
        // A fault with a count disappears from the list once it is used up, while one without a
        // limit stays. This has to be read before cleanup() clears the faults.
        QCOMPARE(active.contains(QStringLiteral("download-drop")), times == 0);
    }

private:
    // Asks for a new address at each call. If the answer holds none, the result is an empty
    // string, and the request made with it fails the test.
    QString archiveUrl() {
        return m_service.get(QStringLiteral("api/download/focus-flow"), m_token)
            .json()
            .value(u"downloadUrl")
            .toString();
    }
    // Call this right after the request in question, since it takes the newest entry of the log.
    // Reading the state adds no archive request of its own.
    QJsonObject lastRequest() {
        return m_service.get(QStringLiteral("control/state"))
            .json()
            .value(u"archiveRequests")
            .toArray()
            .last()
            .toObject();
    }

    ServiceProcess m_service;
    QString m_token;
    QByteArray m_archive;
    QByteArray m_etag;
    QByteArray m_lastModified;
};

QTEST_GUILESS_MAIN(TestServiceDownloadRanges)
#include "tst_servicedownloadranges.moc"
