// Downloads that break off and continue: whole installations against quorvane-service with its
// drop and range faults; the retry pauses are noted instead of waited.
#include "InstallFixture.h"

#include "install/AppInstallCancellation.h"
#include "install/AppInstaller.h"
#include "install/DownloadResume.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>

using namespace std::chrono_literals;

namespace {
const QString slug = QStringLiteral("vault-keeper");
const QString appName = QStringLiteral("Vault Keeper");

// Every file of the installed bundle with the hash of its bytes.
QMap<QString, QByteArray> bundleContents(const QString& bundle) {
    // Keys are paths relative to the bundle, so two installations can be compared as whole maps.
    // Hidden entries are included; a stray dot file would show as a difference.
    QMap<QString, QByteArray> contents;
    QDirIterator it(bundle, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // Folders have no bytes to hash; the fixed word still records that they exist, so a
        // missing empty folder is noticed.
        QByteArray hash = "folder";
        if (it.fileInfo().isFile() && file.open(QIODevice::ReadOnly))
            hash = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
        contents.insert(QDir(bundle).relativeFilePath(path), hash);
    }
    return contents;
}
} // namespace

// One service and one fixture serve all tests. initTestCase makes an undisturbed installation and
// keeps its contents as the yardstick; each test then sets its faults, installs again and compares
// files, requests and pauses with what is expected.
class TestDownloadResume : public QObject {
    Q_OBJECT

    InstallFixture m_fixture;
    // The pauses the download planned, in order. The hook that notes them returns 0 ms, so the
    // growing waits can be checked without spending them.
    QList<std::chrono::milliseconds> m_pauses;
    QMap<QString, QByteArray> m_cleanInstall;
    qint64 m_archiveSize = 0;
    QByteArray m_etag;

    QString bundlePath() const { return m_fixture.installRoot() + u'/' + appName + QStringLiteral(".app"); }

    QJsonArray archiveRequests() {
        return m_fixture.service.get(QStringLiteral("control/state")).json().value(u"archiveRequests").toArray();
    }

    // The archive requests that an installation made.
    QJsonArray requestsDuring(const std::function<void()>& run) {
        // The service's list keeps growing over the tests, so the requests of one run are those
        // past the count taken before it.
        const qsizetype before = archiveRequests().size();
        run();
        const QJsonArray all = archiveRequests();
        QJsonArray during;
        for (qsizetype i = before; i < all.size(); ++i)
            during.append(all.at(i));
        return during;
    }

    // Looks only at download reports that carry a fraction. Starting at -1 lets a first report of
    // 0.0 pass and makes a run without such reports fail at the end, since -1 is not 1.0. Being
    // static and void, it can use the test macros, but a failure there leaves only this helper,
    // not the test that called it.
    static void verifyProgressNeverGoesBack(const QList<AppInstallProgress>& reports) {
        double last = -1.0;
        for (const AppInstallProgress& report : reports) {
            if (report.phase != QStringLiteral("Downloading…") || !report.fraction)
                continue;
            QVERIFY2(*report.fraction >= last,
                     qPrintable(QStringLiteral("%1 after %2").arg(*report.fraction).arg(last)));
            last = *report.fraction;
        }
        QCOMPARE(last, 1.0);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(m_fixture.start(), qPrintable(m_fixture.service.errorString()));
        m_fixture.pauses = [this](std::chrono::milliseconds planned) {
            m_pauses.append(planned);
            return 0ms;
        };
        const auto outcome = m_fixture.install(slug);
        QVERIFY2(outcome.result.ok(), messageOf(outcome.result));
        // Has to be read now: init removes the install folder before the first test runs.
        m_cleanInstall = bundleContents(bundlePath());
        const QString address = m_fixture.service.get(QStringLiteral("api/download/") + slug, m_fixture.token)
                                    .json()
                                    .value(u"downloadUrl")
                                    .toString();
        const auto archive = m_fixture.service.get(address);
        // The drop points below are worked out from the archive's real size.
        m_archiveSize = archive.body.size();
        m_etag = archive.header("ETag");
        // Keeps the drops inside the archive: the cancel test breaks off after 1000 bytes, which
        // must come before the end.
        QVERIFY(m_archiveSize > 10000);
    }

    void init() {
        m_pauses.clear();
        QVERIFY(QDir(m_fixture.installRoot()).removeRecursively());
    }

    // Faults outlive a test on the service, so they are cleared even when the test failed halfway.
    void cleanup() { QVERIFY(m_fixture.service.clearFaults()); }

    // In every row the second request asks for the rest. 206 means that the server sent just that;
    // 200 means that it sent the whole file, so the bytes kept so far must be thrown away and not
    // be put in front of it.
    void continuesWhereTheDropLeftIt_data() {
        QTest::addColumn<QString>("rangeFault");
        QTest::addColumn<int>("secondStatus");
        QTest::newRow("range honoured") << QString() << 206;
        QTest::newRow("server ignores ranges") << QStringLiteral("download-ignore-range") << 200;
        QTest::newRow("ETag changed") << QStringLiteral("download-etag-change") << 200;
    }
    void continuesWhereTheDropLeftIt() {
        QFETCH(QString, rangeFault);
        QFETCH(int, secondStatus);
        // Three tenths in whole bytes: an archive of 20,001 bytes is cut after 6000, and the
        // second request must say "bytes=6000-".
        const qint64 dropAt = m_archiveSize * 3 / 10;
        QVERIFY(m_fixture.service.setFault(QStringLiteral("download-drop"),
                                           {{QStringLiteral("after"), dropAt}, {QStringLiteral("times"), 1}}));
        if (!rangeFault.isEmpty())
            QVERIFY(m_fixture.service.setFault(rangeFault));
        InstallFixture::Outcome outcome;
        const QJsonArray requests = requestsDuring([&] { outcome = m_fixture.install(slug); });
        QVERIFY2(outcome.result.ok(), messageOf(outcome.result));

        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[0].toObject().value(u"range").toString(), QString());
        QCOMPARE(requests[0].toObject().value(u"status").toInt(), 200);
        const QJsonObject second = requests[1].toObject();
        QCOMPARE(second.value(u"range").toString(), QStringLiteral("bytes=%1-").arg(dropAt));
        // The ETag fault is already set when the first request goes out, so the tag to be sent
        // back need not be the one noted in initTestCase.
        if (rangeFault != u"download-etag-change")
            QCOMPARE(second.value(u"ifRange").toString().toLatin1(), m_etag);
        QCOMPARE(second.value(u"status").toInt(), secondStatus);
        QCOMPARE(m_pauses, QList<std::chrono::milliseconds>{1000ms});
        verifyProgressNeverGoesBack(outcome.reports);
        // Same files and same hashes as without a drop: a byte doubled or lost at the seam would
        // show here if it got past the installer.
        QCOMPARE(bundleContents(bundlePath()), m_cleanInstall);
        QCOMPARE(m_fixture.temporaryLeftovers(), QStringList());
    }

    // Here times is 0 and the drop strikes every answer. With an archive of 20,000 bytes each one
    // brings 2000, so the retries ask from 2000, 4000 and 6000, and the third retry's failure ends
    // the installation.
    void givesUpAfterThreeRetries() {
        const qint64 dropAfter = m_archiveSize / 10;
        QVERIFY(m_fixture.service.setFault(QStringLiteral("download-drop"),
                                           {{QStringLiteral("after"), dropAfter}, {QStringLiteral("times"), 0}}));
        InstallFixture::Outcome outcome;
        const QJsonArray requests = requestsDuring([&] { outcome = m_fixture.install(slug); });
        QVERIFY(!outcome.result.ok());
        QCOMPARE(outcome.result.error().message(), QStringLiteral("Install failed: Connection closed"));
        // Each retry takes up from where an answer broke off, never before. (The network layer may
        // repeat a request by itself; the download then asks for the same part again.)
        QVERIFY2(requests.size() >= 4, QJsonDocument(requests).toJson(QJsonDocument::Compact).constData());
        QCOMPARE(requests[0].toObject().value(u"range").toString(), QString());
        qint64 previous = 0;
        for (qsizetype i = 1; i < requests.size(); ++i) {
            const QString range = requests[i].toObject().value(u"range").toString();
            const qint64 from = range.mid(6, range.size() - 7).toLongLong();
            // Building the header again from the parsed number catches a missing or malformed one,
            // which would parse as 0.
            QCOMPARE(range, QStringLiteral("bytes=%1-").arg(from));
            // Equal to the previous start is allowed because of repeated requests; a start that is
            // no multiple of dropAfter would mean that received bytes were miscounted.
            QVERIFY(from >= previous && from > 0 && from % dropAfter == 0);
            previous = from;
        }
        // Three pauses for three retries, each twice the one before; no pause follows the last
        // failure.
        QCOMPARE(m_pauses, (QList<std::chrono::milliseconds>{1000ms, 2000ms, 4000ms}));
        QVERIFY(!QFileInfo::exists(bundlePath()));
        QCOMPARE(m_fixture.temporaryLeftovers(), QStringList());
    }

    void cancelDuringThePause() {
        QVERIFY(m_fixture.service.setFault(QStringLiteral("download-drop"),
                                           {{QStringLiteral("after"), 1000}, {QStringLiteral("times"), 0}}));
        AppInstallCancellation cancellation;
        // A pause that would last a minute, cancelled as it begins.
        m_fixture.pauses = [&cancellation](std::chrono::milliseconds) {
            // The zero timer fires on the next turn of the event loop, when the download is
            // already waiting.
            QTimer::singleShot(0, &cancellation, &AppInstallCancellation::cancel);
            return 60000ms;
        };
        const auto run = [](InstallFixture& fixture, AppInstallCancellation& cancel) -> QCoro::Task<bool> {
            const auto installed = co_await AppInstaller::install(slug, appName, fixture.token, *fixture.client,
                                                                  fixture.context(), {}, &cancel);
            co_return !installed && installed.error().kind() == AppInstallError::Kind::cancelled;
        };
        // The limit of 20 seconds is shorter than the pause of 60: a cancellation noticed only
        // after the pause would leave no result here.
        const auto cancelled = TaskRunner::run(run(m_fixture, cancellation), 20000);
        // Put back before the checks, because a failing check returns at once and the hook above
        // refers to a local object that ends with this test.
        m_fixture.pauses = [this](std::chrono::milliseconds planned) {
            m_pauses.append(planned);
            return 0ms;
        };
        QVERIFY(cancelled.has_value());
        QVERIFY(*cancelled);
        QCOMPARE(m_fixture.temporaryLeftovers(), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestDownloadResume)
#include "tst_downloadresume.moc"
