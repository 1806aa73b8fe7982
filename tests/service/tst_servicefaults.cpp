// The fault switches of quorvane-service: each does what its name says, only while it is on,
// and only for the app it is limited to.
#include "ArchiveChecks.h"
#include "ServiceProcess.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

// Switches faults on in a running service through its control interface and checks, as a client
// would, what the shelf, token and download routes then answer. A test usually sets a fault, sends
// one or two requests and compares the reply; cleanup() then clears the faults, so the rows stay
// independent. Downloads begin with archiveUrl(), which needs the token stored by initTestCase.
// The clock tests are the exception: their rows build on one another, on a second service whose
// offset is carried along in m_lastClockOffset.
class TestServiceFaults : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(m_service.start(), qPrintable(m_service.errorString()));
        const auto tokens = m_service.obtainTokens(QStringLiteral("member"));
        QVERIFY2(tokens, qPrintable(m_service.errorString()));
        m_token = tokens->accessToken;
    }
    void cleanup() { QVERIFY(m_service.clearFaults()); }

    void shelfFaults() {
        QVERIFY(m_service.setFault(QStringLiteral("shelf-500")));
        QCOMPARE(m_service.get(QStringLiteral("api/shelf")).status, 500);
        // Clears this one fault by name; the request that follows shows that the shelf recovers
        // without a restart.
        QVERIFY(m_service.clearFault(QStringLiteral("shelf-500")));
        QCOMPARE(m_service.get(QStringLiteral("api/shelf")).status, 200);

        QVERIFY(m_service.setFault(QStringLiteral("shelf-invalid")));
        auto reply = m_service.get(QStringLiteral("api/shelf"));
        QCOMPARE(reply.status, 200);
        // Without parameters the fault still sends readable JSON with status 200. The damage is an
        // app without a name, which a client finds only by checking the fields.
        const QJsonObject firstApp = reply.json().value(u"apps").toArray().first().toObject();
        QVERIFY(firstApp.contains(u"slug") && !firstApp.contains(u"name"));

        // Sets the same fault a second time, now with a body, which must replace the former answer
        // and arrive word for word.
        QVERIFY(
            m_service.setFault(QStringLiteral("shelf-invalid"), {{QStringLiteral("body"), QStringLiteral("<html>")}}));
        reply = m_service.get(QStringLiteral("api/shelf"));
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.body, QByteArray("<html>"));

        // shelf-invalid is still on at this point and would spoil the delayed answer.
        QVERIFY(m_service.clearFaults());
        QVERIFY(m_service.setFault(QStringLiteral("shelf-delay"), {{QStringLiteral("ms"), 600}}));
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(m_service.get(QStringLiteral("api/shelf")).status, 200);
        // The delay is 600 ms; the lower bound of 550 leaves room for timers that fire a little
        // early.
        QVERIFY(timer.elapsed() >= 550);
    }

    void tokenFaults_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QJsonObject>("params");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        // The row passes no error text, so it also fixes the one the service falls back on.
        QTest::newRow("server error") << QStringLiteral("token-error") << QJsonObject{{QStringLiteral("status"), 500}}
                                      << 500 << QStringLiteral("temporarily_unavailable");
        // Status 200 with an error inside: a client that looks at the status alone would take this
        // for a success.
        QTest::newRow("error in a 200 answer")
            << QStringLiteral("token-error")
            << QJsonObject{{QStringLiteral("status"), 200}, {QStringLiteral("error"), QStringLiteral("invalid_grant")}}
            << 200 << QStringLiteral("invalid_grant");
        // The expected error is empty because the field is absent: a missing JSON value reads as
        // an empty string.
        QTest::newRow("no access token") << QStringLiteral("token-missing-access-token") << QJsonObject() << 200
                                         << QString();
    }
    void tokenFaults() {
        QFETCH(QString, fault);
        QFETCH(QJsonObject, params);
        QFETCH(int, status);
        QFETCH(QString, error);
        // The code is obtained before the fault is set, so that the exchange is the only step to
        // meet it.
        const auto authorization = m_service.authorize(QStringLiteral("member"));
        QVERIFY(authorization);
        QVERIFY(m_service.setFault(fault, params));
        const auto reply = m_service.exchangeCode(*authorization);
        QCOMPARE(reply.status, status);
        QCOMPARE(reply.json().value(u"error").toString(), error);
        QVERIFY(!reply.json().contains(u"access_token"));
    }

    void refusedAfterRedirect_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("404") << 404;
        QTest::newRow("403") << 403;
    }
    void refusedAfterRedirect() {
        QFETCH(int, status);
        // Puts the status into the fault's name: 404 gives download-404-after-redirect.
        QVERIFY(m_service.setFault(QStringLiteral("download-%1-after-redirect").arg(status)));
        // get() hands back the 302 itself, so the test follows Location by hand and can tell the
        // redirect from the refusal behind it.
        const auto first = m_service.get(archiveUrl(QStringLiteral("focus-flow")));
        QCOMPARE(first.status, 302);
        const auto second = m_service.get(QString::fromUtf8(first.header("Location")));
        QCOMPARE(second.status, status);
    }

    void truncatedDownloadEndsEarly() {
        QVERIFY(m_service.setFault(QStringLiteral("download-truncated"), {{QStringLiteral("fraction"), 0.5}}));
        const auto reply = m_service.get(archiveUrl(QStringLiteral("focus-flow")));
        // The header must still announce more than arrives, as this difference is what shows a
        // client that the download is incomplete. The exact fraction is not checked.
        const qint64 announced = reply.header("Content-Length").toLongLong();
        QVERIFY(announced > 0);
        QVERIFY2(reply.body.size() < announced, qPrintable(QString::number(reply.body.size())));
    }

    void downloadWithoutContentLength() {
        QVERIFY(m_service.setFault(QStringLiteral("download-no-content-length")));
        const auto reply = m_service.get(archiveUrl(QStringLiteral("focus-flow")));
        QCOMPARE(reply.status, 200);
        QVERIFY(reply.header("Content-Length").isEmpty());
        QCOMPARE(reply.header("Transfer-Encoding"), QByteArray("chunked"));
        // There is no length to compare with. A ZIP file keeps its directory at the end, so
        // reading the archive is the test that it came through whole.
        QVERIFY(ZipContents::read(reply.body).valid);
    }

    void throttledDownloadIsSlowButWhole() {
        QVERIFY(m_service.setFault(QStringLiteral("download-throttle"), {{QStringLiteral("bytesPerSecond"), 20000}}));
        QElapsedTimer timer;
        timer.start();
        const auto reply = m_service.get(archiveUrl(QStringLiteral("focus-flow")));
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.body.size(), reply.header("Content-Length").toLongLong());
        // At 20 kB/s the archive (over 10 kB) takes at least half a second.
        QVERIFY(reply.body.size() > 10000);
        // 450 instead of 500 ms allows for some imprecision in the service's pauses.
        QVERIFY(timer.elapsed() >= 450);
    }

    void brokenArchives_data() {
        QTest::addColumn<QString>("fault");
        QTest::newRow("unsigned") << QStringLiteral("archive-unsigned");
        QTest::newRow("tampered") << QStringLiteral("archive-tampered");
        QTest::newRow("dot dot") << QStringLiteral("archive-dotdot");
        QTest::newRow("no app") << QStringLiteral("archive-no-app");
        QTest::newRow("nested") << QStringLiteral("archive-nested");
    }
    void brokenArchives() {
        QFETCH(QString, fault);
        QVERIFY(m_service.setFault(fault));
        const auto reply = m_service.get(archiveUrl(QStringLiteral("quiet-inbox")));
        QCOMPARE(reply.status, 200);
        const ZipContents zip = ZipContents::read(reply.body);
        // Each variant must remain a readable ZIP, so that what is wrong lies in the contents and
        // not in a failed download.
        QVERIFY(zip.valid);
        const QString root = QStringLiteral("Quiet Inbox.app/");
        const QString signature = root + QStringLiteral("Contents/_CodeSignature/CodeResources");
        const QString verdict =
            checkSignedBundle(zip, QStringLiteral("Quiet Inbox"), QStringLiteral("1.8.0"), m_service.publisherKey());
        // Only the signature is gone. Info.plist is still there, which rules out that the bundle
        // as a whole is missing.
        if (fault == u"archive-unsigned") {
            QVERIFY(!zip.files.contains(signature));
            QVERIFY(zip.files.contains(root + QStringLiteral("Contents/Info.plist")));
        } else if (fault == u"archive-tampered") {
            // The signed list of hashes is intact and minisign accepts it; the changed file is one
            // under Contents/MacOS. Checking the signature without comparing the hashes would
            // therefore miss this case.
            QVERIFY(minisignAccepts(zip.files.value(signature).data,
                                    zip.files.value(signature + QStringLiteral(".minisig")).data,
                                    m_service.publisherKey()));
            QVERIFY2(verdict.startsWith(QStringLiteral("hash differs for Contents/MacOS/")), qPrintable(verdict));
        } else if (fault == u"archive-dotdot") {
            // Looks at the entry names as listed, where the path leading out of the folder is
            // visible. The signed bundle lies beside it, and the verdict must be a refusal
            // nevertheless.
            QVERIFY(zip.names.contains(QStringLiteral("../quiet-inbox-outside.txt")));
            QVERIFY(zip.files.contains(signature));
        } else if (fault == u"archive-no-app") {
            for (const QString& name : zip.names)
                QVERIFY2(!name.contains(QStringLiteral(".app")), qPrintable(name));
        } else {
            // The helper is a complete bundle inside the outer one, with its own property list and
            // signature.
            const QString inner = root + QStringLiteral("Contents/Library/LoginItems/Quiet Inbox Helper.app/");
            QVERIFY(zip.files.contains(inner + QStringLiteral("Contents/Info.plist")));
            QVERIFY(zip.files.contains(inner + QStringLiteral("Contents/_CodeSignature/CodeResources")));
            QVERIFY2(verdict.isEmpty(), qPrintable(verdict)); // the outer signature covers the inner bundle
        }
        // The nested bundle is the one legitimate variant; the other four must each yield a
        // problem text.
        if (fault != u"archive-nested")
            QVERIFY(!verdict.isEmpty());
    }

    void faultLimitedToOneApp() {
        QVERIFY(m_service.setFault(QStringLiteral("download-404-after-redirect"),
                                   {{QStringLiteral("slug"), QStringLiteral("timebox")}}));
        // The faulty app is sent on by a redirect while the other gets its archive at once, so one
        // fault shows both sides of the limit.
        QCOMPARE(m_service.get(archiveUrl(QStringLiteral("timebox"))).status, 302);
        QCOMPARE(m_service.get(archiveUrl(QStringLiteral("focus-flow"))).status, 200);
    }

    void clockMovesOnlyForward_data() {
        QTest::addColumn<QJsonValue>("advance");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("a second and a half") << QJsonValue(1.5) << true;
        // 366 days are 31622400 seconds, the largest step accepted; the last row asks for one
        // second more and is refused.
        QTest::newRow("a year") << QJsonValue(366.0 * 24 * 3600) << true;
        // An undefined value tells the test to leave the field out of the request altogether.
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << false;
        QTest::newRow("text") << QJsonValue(QStringLiteral("10")) << false;
        QTest::newRow("zero") << QJsonValue(0) << false;
        QTest::newRow("backwards") << QJsonValue(-5) << false;
        QTest::newRow("more than a year") << QJsonValue(366.0 * 24 * 3600 + 1) << false;
    }
    // On a service of its own: a year on would expire the tokens the other tests use.
    void clockMovesOnlyForward() {
        QFETCH(QJsonValue, advance);
        QFETCH(bool, accepted);
        // The first row starts the service and the later ones reuse it, so the clock's offset adds
        // up over the rows.
        if (!m_clockService.isRunning())
            QVERIFY2(m_clockService.start(), qPrintable(m_clockService.errorString()));
        QJsonObject body;
        if (!advance.isUndefined())
            body.insert(QStringLiteral("advanceSeconds"), advance);
        const auto answer = m_clockService.control(QStringLiteral("clock"), body);
        QCOMPARE(answer.has_value(), accepted);
        // A missing or non-numeric offset reads as -1 and fails the next check instead of passing
        // for 0.
        const double offset =
            m_clockService.get(QStringLiteral("control/state")).json().value(u"clockOffsetSeconds").toDouble(-1);
        QVERIFY(offset >= 0);
        if (accepted) {
            QCOMPARE(answer->value(u"clockOffsetSeconds").toDouble(), offset);
        } else {
            QVERIFY(m_clockService.errorString().contains(QStringLiteral("advanceSeconds")));
        }
        // After the first row the offset is 1.5, after the second 31622401.5, and the refused rows
        // must leave it there. The new value is stored for the next row, so the rows depend on
        // their order.
        QCOMPARE(offset, m_lastClockOffset + (accepted ? advance.toDouble() : 0.0));
        m_lastClockOffset = offset;
    }

    void unknownFaultIsRefused() {
        QVERIFY(!m_service.setFault(QStringLiteral("no-such-fault")));
        // The refusal has to name the unknown fault, so that a misspelt name in a test is easy to
        // find.
        QVERIFY(m_service.errorString().contains(QStringLiteral("no-such-fault")));
        QVERIFY(!m_service.control(QStringLiteral("no-such-action")));
    }

private:
    // Only asks for the address; the archive is not fetched yet. Faults on the download therefore
    // show in the request the caller makes with it.
    QString archiveUrl(const QString& slug) {
        return m_service.get(QStringLiteral("api/download/") + slug, m_token).json().value(u"downloadUrl").toString();
    }

    ServiceProcess m_service;
    QString m_token;
    // Stays unstarted until the first clock row needs it.
    ServiceProcess m_clockService;
    double m_lastClockOffset = 0;
};

QTEST_GUILESS_MAIN(TestServiceFaults)
#include "tst_servicefaults.moc"
