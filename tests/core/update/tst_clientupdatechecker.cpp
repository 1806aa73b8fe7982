/*
 * Drives the update checker and its download step against one service process, and compares the
 * reports, window states and leftover files with what is expected. The service lives for the whole
 * run, so releases add up from one test to the next: 1.0.0 (1), then 1.1.0 (2), 1.2.0 (3), 9.3
 * (30), and 41 upwards. The test functions therefore depend on their order. Most tests let a
 * checker report to the shared recorder, which is emptied before each of them, while the tests of
 * altered feed items take the newest item from the feed, change it and download it directly.
 */
#include "ManualClock.h"
#include "ScriptedHttpServer.h"
#include "ServiceProcess.h"
#include "TaskRunner.h"
#include "TestEnvironment.h"
#include "TestNetwork.h"
#include "UpdateReportRecorder.h"
#include "update/ClientUpdateChecker.h"
#include "update/UpdateDownload.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTest>

#include <memory>

using WindowState = ClientUpdateChecker::WindowState;
using namespace std::chrono_literals;

// The update checker against quorvane-service's update feed. The service starts with release 1.0.0 (1).
class TestClientUpdateChecker : public QObject {
    Q_OBJECT

private:
    // Made before the service and, being declared first, destroyed after it.
    std::unique_ptr<TestEnvironment> m_environment;
    std::unique_ptr<ServiceProcess> m_service;
    UpdateReportRecorder m_recorder;

    // Needs the running service for the feed address and key. The default build 1 equals the
    // release the service starts with, so nothing is found until a test publishes more; build 0
    // finds an update from the outset.
    ClientUpdateChecker::Configuration configuration(const QString& currentBuild = u"1"_qs) const {
        ClientUpdateChecker::Configuration result;
        result.feedURL = m_service->updateFeedUrl();
        result.publicKeyLine = m_service->updateKey();
        result.currentBuild = currentBuild;
        result.downloadFolder = m_environment->cacheHome() + u"/updates"_qs;
        return result;
    }

    // Runs the event loop until the recorder holds exactly `count` reports, for 20 seconds at
    // most. The count is the total since init(), not the number of new ones, so a test that waits
    // twice passes the running sum.
    void waitForReports(int count) { QTRY_COMPARE_WITH_TIMEOUT(m_recorder.reports.size(), count, 20000); }

    // The newest release of the feed, as a client of build 0 finds it; empty when there is none.
    UpdateFeedItem newestRelease() {
        // Build 0 is below each release that the tests publish, so the result does not depend on
        // how many came before.
        ClientUpdateChecker updater(configuration(u"0"_qs), testNetwork(), Clock::system());
        m_recorder.follow(updater);
        const auto found = TaskRunner::run(updater.findUpdate());
        // Three layers are opened in turn: whether the run gave a result, whether the check
        // succeeded, and whether it found a release. If one of them is missing, a default item
        // comes back, which is why callers check a field before they go on.
        return found && *found && **found ? ***found : UpdateFeedItem();
    }

    // The error a download of `item` into its own folder ends with (-1: none), and whether the
    // folder was left empty.
    std::pair<int, bool> downloadRefusal(const UpdateFeedItem& item, const QString& folderName) {
        // Each caller names a folder of its own, so a file from another download can't spoil the
        // check for emptiness. A folder that was never created counts as empty too.
        const QString folder = m_environment->cacheHome() + u'/' + folderName;
        UpdateDownload download(item, m_service->updateKey(), folder, testNetwork());
        const auto result = TaskRunner::run(download.run());
        // The error is read only when there is a result and it holds no value. So -1 stands for a
        // successful download, but also for a run that gave no result at all.
        return {result && !*result ? int(result->error()) : -1, QDir(folder).isEmpty()};
    }

private Q_SLOTS:
    // Runs once, before the data functions, some of which already ask the service for its address.
    // If the start fails, Qt Test runs none of the tests.
    void initTestCase() {
        m_environment = std::make_unique<TestEnvironment>();
        m_service = std::make_unique<ServiceProcess>();
        QVERIFY2(m_service->start(), qPrintable(m_service->errorString()));
    }

    // Called before each test function and each data row, so every count given to waitForReports
    // starts from zero.
    void init() { m_recorder.reports.clear(); }

    // Starting the schedule checks at once, without waiting for the first interval. A scheduled
    // check that finds nothing is reported but leaves the window hidden, whereas the same outcome
    // of a user-initiated check is shown as upToDate.
    void scheduledCheckAtLaunchFindsNothing() {
        ClientUpdateChecker updater(configuration(), testNetwork(), Clock::system());
        m_recorder.follow(updater);
        updater.startScheduledChecks();
        QVERIFY(updater.isStarted());
        waitForReports(1);
        QCOMPARE(m_recorder.reports, QStringList({u"not found"_qs}));
        QCOMPARE(updater.windowState(), WindowState::hidden);
    }

    void scheduledChecksRepeat() {
        // Time moves only through advance(), so a day passes without waiting and the exact moment
        // of the next check can be tested.
        ManualClock clock;
        ClientUpdateChecker updater(configuration(), testNetwork(), clock);
        m_recorder.follow(updater);
        updater.startScheduledChecks();
        updater.startScheduledChecks(); // a second start keeps the one schedule
        waitForReports(1);
        // Daily.
        QVERIFY(ClientUpdateChecker::checkInterval == 24h);
        for (int day = 2; day <= 3; ++day) {
            // The report count doesn't tell whether the check has ended, so idleness is awaited
            // before the clock moves.
            QTRY_VERIFY(updater.isIdle());
            // One millisecond short of 24 hours nothing may run; the last millisecond has to start
            // the check before advance() returns, as isChecking() is read with no event loop in
            // between.
            clock.advance(ClientUpdateChecker::checkInterval - 1ms);
            QVERIFY(!updater.isChecking());
            clock.advance(1ms);
            QVERIFY(updater.isChecking());
            waitForReports(day);
        }
        // Three reports for three days: a second schedule from the repeated start would have added
        // more.
        QCOMPARE(m_recorder.reports, QStringList({u"not found"_qs, u"not found"_qs, u"not found"_qs}));
    }

    // By default a scheduled find is only announced. The second report says "no", meaning that the
    // checker won't show it, and the window stays hidden so that the client can present the update
    // in its own way.
    void scheduledFindIsLeftToTheClient() {
        ClientUpdateChecker updater(configuration(u"0"_qs), testNetwork(), Clock::system());
        m_recorder.follow(updater);
        updater.checkForUpdatesInBackground();
        waitForReports(2);
        QCOMPARE(m_recorder.reports,
                 QStringList({u"found 1.0.0 (1)"_qs, u"about to show 1.0.0 (1), by the updater: no"_qs}));
        QCOMPARE(updater.windowState(), WindowState::hidden);
    }

    void scheduledFindShownByTheCheckerWhenAsked() {
        ClientUpdateChecker::Configuration showing = configuration(u"0"_qs);
        // This one setting turns the "no" of the previous test into "yes" and lets a background
        // check open the window.
        showing.showsScheduledFinds = true;
        ClientUpdateChecker updater(showing, testNetwork(), Clock::system());
        m_recorder.follow(updater);
        updater.checkForUpdatesInBackground();
        waitForReports(2);
        QCOMPARE(m_recorder.reports.last(), u"about to show 1.0.0 (1), by the updater: yes"_qs);
        QCOMPARE(updater.windowState(), WindowState::updateAvailable);
    }

    void userInitiatedCheckUpToDate() {
        ClientUpdateChecker updater(configuration(), testNetwork(), Clock::system());
        m_recorder.follow(updater);
        updater.checkForUpdates();
        // Read before the event loop runs again: the window has to show the check as soon as
        // checkForUpdates() returns.
        QCOMPARE(updater.windowState(), WindowState::checking);
        waitForReports(1);
        QCOMPARE(updater.windowState(), WindowState::upToDate);
        QCOMPARE(updater.statusMessage(), u"Quorvane is up to date."_qs);
        // Closing the window ends the session, and the report of it is there when dismiss()
        // returns, so no wait is needed.
        updater.dismiss();
        QCOMPARE(m_recorder.reports, QStringList({u"not found"_qs, u"session finished"_qs}));
    }

    // The window may still show the outcome of a user-initiated check; the daily checks go on.
    void scheduledCheckAfterUserInitiatedCheck_data() {
        QTest::addColumn<QString>("currentBuild");
        QTest::addColumn<WindowState>("shown");
        QTest::addColumn<QStringList>("userReports");
        QTest::addColumn<QStringList>("scheduledReports");
        QTest::newRow("up to date") << u"1"_qs << WindowState::upToDate << QStringList{u"not found"_qs}
                                    << QStringList{u"not found"_qs};
        // The user's check gives three reports, the scheduled one two: only the first is shown by
        // the checker and followed by the user turning to the update.
        QTest::newRow("update found") << u"0"_qs << WindowState::updateAvailable
                                      << QStringList{u"found 1.0.0 (1)"_qs,
                                                     u"about to show 1.0.0 (1), by the updater: yes"_qs,
                                                     u"user turned to 1.0.0 (1)"_qs}
                                      << QStringList{u"found 1.0.0 (1)"_qs,
                                                     u"about to show 1.0.0 (1), by the updater: no"_qs};
    }

    void scheduledCheckAfterUserInitiatedCheck() {
        QFETCH(QString, currentBuild);
        QFETCH(WindowState, shown);
        QFETCH(QStringList, userReports);
        QFETCH(QStringList, scheduledReports);
        ManualClock clock;
        ClientUpdateChecker updater(configuration(currentBuild), testNetwork(), clock);
        m_recorder.follow(updater);
        updater.checkForUpdates();
        waitForReports(int(userReports.size()));
        QCOMPARE(m_recorder.reports, userReports);
        QCOMPARE(updater.windowState(), shown);
        // A window that still shows an outcome doesn't count as work in progress; otherwise the
        // schedule could not go on behind it.
        QVERIFY(updater.isIdle());

        // The one at launch and the next by the schedule.
        updater.startScheduledChecks();
        // The waits use running sums: for the row with an update 3, then 5 at launch, then 7 a day
        // later; for the row without one 1, 2 and 3.
        waitForReports(int(userReports.size() + scheduledReports.size()));
        QTRY_VERIFY(updater.isIdle());
        clock.advance(ClientUpdateChecker::checkInterval);
        waitForReports(int(userReports.size() + 2 * scheduledReports.size()));
        QCOMPARE(m_recorder.reports, userReports + scheduledReports + scheduledReports);
        // The scheduled checks must leave the window as the user's check left it, neither hiding
        // it nor opening it anew.
        QCOMPARE(updater.windowState(), shown);
    }

    // Takes one release the whole way from publishing to a verified file. The release stays in the
    // service, so from here on the default build 1 has an update to find.
    void publishedVersionFoundDownloadedAndVerified() {
        QVERIFY2(m_service->publishClientVersion(u"1.1.0"_qs, u"2"_qs, u"Faster shelf."_qs),
                 qPrintable(m_service->errorString()));
        ClientUpdateChecker updater(configuration(), testNetwork(), Clock::system());
        m_recorder.follow(updater);
        updater.checkForUpdates();
        waitForReports(3);
        QCOMPARE(m_recorder.reports,
                 QStringList({u"found 1.1.0 (2)"_qs, u"about to show 1.1.0 (2), by the updater: yes"_qs,
                              u"user turned to 1.1.0 (2)"_qs}));
        QCOMPARE(updater.windowState(), WindowState::updateAvailable);
        QCOMPARE(updater.availableVersion(), u"1.1.0 (2)"_qs);
        QCOMPARE(updater.releaseNotes(), u"Faster shelf."_qs);

        // Downloads and verifies, then stops at readyToInstall; the test goes no further than the
        // file on disk.
        updater.installUpdate();
        QTRY_COMPARE_WITH_TIMEOUT(updater.windowState(), WindowState::readyToInstall, 20000);
        QCOMPARE(updater.downloadFraction(), 1.0);
        QVERIFY(QFile::exists(updater.downloadedFile()));
        QVERIFY(updater.downloadedFile().startsWith(m_environment->cacheHome()));
        updater.dismiss();
        QCOMPARE(m_recorder.reports.last(), u"session finished"_qs);
    }

    // The feed's enclosure with its announced length or its address changed: the download is cut
    // or never starts, and leaves nothing behind.
    void downloadOutsideTheFeedsWordsFails_data() {
        QTest::addColumn<qint64>("lengthChange"); // added to the file's true length, when announcing it
        QTest::addColumn<qint64>("length");       // announced instead, when above 0
        QTest::addColumn<QString>("address");     // replaces the enclosure's, when not empty
        QTest::addColumn<int>("error");
        // Takes the error as an enumerator and stores it as an int, the type of the column and of
        // what downloadRefusal returns.
        const auto row = [](const char* name, qint64 change, qint64 length, const QString& address,
                            ClientUpdateError error) {
            QTest::newRow(name) << change << length << address << int(error);
        };
        // If the file has 1000 bytes, the first three rows announce 999, 10 and 1001. More bytes
        // than announced is downloadTooLarge, even by a single one, and fewer is
        // downloadIncomplete.
        row("one byte longer than announced", -1, 0, {}, ClientUpdateError::downloadTooLarge);
        row("far longer than announced", 0, 10, {}, ClientUpdateError::downloadTooLarge);
        row("shorter than announced", 1, 0, {}, ClientUpdateError::downloadIncomplete);
        // The last two rows leave the length true, so that only the address can be the cause of
        // the refusal.
        row("plain http elsewhere", 0, 0, u"http://updates.example.com/Quorvane.zip"_qs,
            ClientUpdateError::downloadFailed);
        row("a file", 0, 0, u"file:///etc/hostname"_qs, ClientUpdateError::downloadFailed);
    }

    void downloadOutsideTheFeedsWordsFails() {
        QFETCH(qint64, lengthChange);
        QFETCH(qint64, length);
        QFETCH(QString, address);
        QFETCH(int, error);
        UpdateFeedItem item = newestRelease();
        // The row that announces 10 bytes only means something if the real file is longer.
        QVERIFY(item.enclosureLength > 10);
        // A length above 0 wins over the change; with both at 0 the announced length stays as the
        // feed gave it.
        item.enclosureLength = length > 0 ? length : item.enclosureLength + lengthChange;
        if (!address.isEmpty())
            item.enclosureURL = QUrl(address);
        // The row's name becomes part of the folder name with its spaces as hyphens, for example
        // "refused-a-file", so the rows don't share a folder.
        const auto [refused, leftEmpty] =
            downloadRefusal(item, u"refused-"_qs + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-'));
        QCOMPARE(refused, error);
        QVERIFY(leftEmpty);
    }

    void downloadWithTheWrongKeyIsRefused() {
        // This release stays in the feed and is the one newestReleaseWins expects.
        QVERIFY(m_service->publishClientVersion(u"1.2.0"_qs, u"3"_qs));
        ClientUpdateChecker::Configuration wrongKey = configuration();
        // Another key of the same form: the publisher key is not the update key.
        wrongKey.publicKeyLine = m_service->publisherKey();
        // A folder apart from the usual one, where an earlier test has put a good download; the
        // emptiness check at the end would otherwise see that file.
        wrongKey.downloadFolder += u"-wrong"_qs;
        ClientUpdateChecker updater(wrongKey, testNetwork(), Clock::system());
        m_recorder.follow(updater);
        updater.checkForUpdates();
        // The update is still found and offered in full with the wrong key. The key matters only
        // once the file has been downloaded, so the refusal shows after installUpdate().
        waitForReports(3);
        updater.installUpdate();
        QTRY_COMPARE_WITH_TIMEOUT(updater.windowState(), WindowState::failed, 20000);
        QCOMPARE(updater.statusMessage(), u"The update isn’t signed by Quorvane and was not installed."_qs);
        QVERIFY(QDir(wrongKey.downloadFolder).isEmpty());
    }

    // Relies on 1.2.0 (3) from downloadWithTheWrongKeyIsRefused. Run by itself it finds nothing
    // newer than build 2 and times out.
    void newestReleaseWins() {
        ClientUpdateChecker updater(configuration(u"2"_qs), testNetwork(), Clock::system());
        m_recorder.follow(updater);
        updater.checkForUpdatesInBackground();
        waitForReports(2);
        QCOMPARE(m_recorder.reports.first(), u"found 1.2.0 (3)"_qs);
    }

    // Three stages at which a check can fail: no connection, an answer that isn't a feed, and an
    // address turned down for its scheme. Plain http is accepted for this computer, so the first
    // row gets as far as connecting.
    void unreachableOrRefusedFeed_data() {
        QTest::addColumn<QUrl>("feed");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing listening") << QUrl(u"http://127.0.0.1:9/client/appcast.xml"_qs)
                                           << u"The update server can’t be reached. Try again later."_qs;
        QTest::newRow("not a feed") << m_service->baseUrl().resolved(QUrl(u"api/shelf"_qs))
                                    << u"The update information couldn’t be read."_qs;
        QTest::newRow("plain http elsewhere")
            << QUrl(u"http://updates.example.com/appcast.xml"_qs)
            << u"The update feed address must use https:// (or http:// on this computer)."_qs;
    }

    void unreachableOrRefusedFeed() {
        QFETCH(QUrl, feed);
        QFETCH(QString, message);
        ClientUpdateChecker::Configuration broken = configuration();
        broken.feedURL = feed;
        ClientUpdateChecker updater(broken, testNetwork(), Clock::system());
        m_recorder.follow(updater);
        updater.checkForUpdates();
        waitForReports(1);
        // The same message has to reach both places: the report, after "not found: ", and the
        // window's status. A check that failed is thus told apart from one that found nothing,
        // whose report has no message.
        QCOMPARE(m_recorder.reports, QStringList({u"not found: "_qs + message}));
        QCOMPARE(updater.windowState(), WindowState::failed);
        QCOMPARE(updater.statusMessage(), message);
    }

    void closingTheWindowDropsTheCheck() {
        ClientUpdateChecker updater(configuration(u"0"_qs), testNetwork(), Clock::system());
        m_recorder.follow(updater);
        updater.checkForUpdates();
        // Follows at once, before the event loop could handle any answer, so the check is sure to
        // be still under way.
        updater.dismiss();
        // Gives a late answer time to arrive. Build 0 would find an update, so a check that was
        // not dropped would add a "found" report here.
        QTest::qWait(500);
        QCOMPARE(m_recorder.reports, QStringList({u"session finished"_qs}));
        QCOMPARE(updater.windowState(), WindowState::hidden);
    }

    // The enclosure's signed statement of its release against the feed item's words: any difference,
    // or a statement whose signature does not hold, refuses the download and keeps nothing.
    void signedReleaseMustMatchTheFeed_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("error");
        // The first two rows change the feed's words and leave the signed statement alone, which
        // gives versionMismatch. The last two damage the statement or its signature, which gives
        // signatureInvalid.
        QTest::newRow("feed build differs") << u"version"_qs << int(ClientUpdateError::versionMismatch);
        QTest::newRow("feed display version differs")
            << u"shortVersionString"_qs << int(ClientUpdateError::versionMismatch);
        QTest::newRow("statement rewritten to match")
            << u"signedComment"_qs << int(ClientUpdateError::signatureInvalid);
        QTest::newRow("statement unsigned") << u"commentSignature"_qs << int(ClientUpdateError::signatureInvalid);
    }

    void signedReleaseMustMatchTheFeed() {
        QFETCH(QString, field);
        QFETCH(int, error);
        UpdateFeedItem item = newestRelease();
        QVERIFY(!item.version.isEmpty());
        // The untouched item has to agree with its statement; otherwise the rows below would be
        // refused for a difference they didn't make.
        QCOMPARE(item.signedComment, item.expectedComment());
        if (field == u"version") {
            item.version = u"99"_qs;
        } else if (field == u"shortVersionString") {
            item.shortVersionString = u"9.9"_qs;
        } else if (field == u"signedComment") {
            // Both version fields must change before expectedComment() is called, since the
            // statement is rebuilt from them. It then agrees with the feed item, and only the
            // signature, made for the old words, gives it away.
            item.shortVersionString = u"9.9"_qs;
            item.version = u"99"_qs;
            item.signedComment = item.expectedComment();
        } else {
            // Reached by the commentSignature row, the one name not tested for above.
            item.commentSignature.clear();
        }
        const auto [refused, leftEmpty] = downloadRefusal(item, u"mismatch-"_qs + field);
        QCOMPARE(refused, error);
        QVERIFY(leftEmpty);
    }

    // Last: the feed offers build 30 whose signed statement says it is 0.9.0 (0).
    void olderReleaseOfferedAsNewerIsRefused() {
        // The statement is replaced on the service's side, so unlike the changed items above its
        // signature holds. What refuses the download is the comparison of 0.9.0 (0) with the
        // offered 9.3 (30), as the message at the end shows.
        QVERIFY(m_service->control(u"client-version"_qs, {{u"shortVersion"_qs, u"9.3"_qs},
                                                          {u"build"_qs, u"30"_qs},
                                                          {u"signedComment"_qs, u"Quorvane 0.9.0 (0)"_qs}}));
        ClientUpdateChecker::Configuration config = configuration();
        // Kept apart from the folder that already holds a verified download, so that it can be
        // checked for emptiness.
        config.downloadFolder += u"-older"_qs;
        ClientUpdateChecker updater(config, testNetwork(), Clock::system());
        m_recorder.follow(updater);
        updater.checkForUpdates();
        waitForReports(3);
        QCOMPARE(updater.availableVersion(), u"9.3 (30)"_qs);
        updater.installUpdate();
        QTRY_COMPARE_WITH_TIMEOUT(updater.windowState(), WindowState::failed, 20000);
        QCOMPARE(updater.statusMessage(),
                 u"The update’s signature names another version than the update feed, so it was not installed."_qs);
        QVERIFY(QDir(config.downloadFolder).isEmpty());
    }

    // Served as a cache may keep it, for an hour or (with only an old Last-Modified) for a tenth of
    // its age, the feed is still asked for at every check: a newer release is found at once.
    void feedIsAskedForAtEveryCheck_data() {
        QTest::addColumn<QByteArray>("headers");
        // HTTP dates use English day and month names, hence the C locale whatever the system's
        // language. A tenth of 365 days is about 36 days, during which a cache could answer
        // without asking.
        const QByteArray yearAgo =
            QLocale::c()
                .toString(QDateTime::currentDateTimeUtc().addDays(-365), u"ddd, dd MMM yyyy hh:mm:ss 'GMT'"_qs)
                .toLatin1();
        QTest::newRow("max-age") << QByteArray("Cache-Control: public, max-age=3600\r\n");
        QTest::newRow("Last-Modified only") << QByteArray("Last-Modified: " + yearAgo + "\r\n");
    }
    void feedIsAskedForAtEveryCheck() {
        QFETCH(QByteArray, headers);
        // Static, so the number goes on from row to row: the first row publishes 41 and 42, the
        // second 43 and 44. All are above the build 30 left by the test before, so each is the
        // newest when it is published.
        static int build = 40;
        ++build;
        QVERIFY(m_service->publishClientVersion(u"%1.0"_qs.arg(build), QString::number(build)));
        QByteArray feed = m_service->get(m_service->updateFeedUrl().toString()).body;
        ScriptedHttpServer host;
        // The feed is captured by reference, so assigning to it later changes what the host
        // serves. It is declared before the host and so outlives it.
        host.respond = [&feed, headers](const ScriptedHttpServer::Request&) {
            return ScriptedHttpServer::answer(200, feed, headers);
        };
        QVERIFY(host.listen());
        ClientUpdateChecker::Configuration config = configuration();
        // The build number in the path gives each row its own address, so nothing stored in the
        // first row can answer for the second.
        config.feedURL = host.baseUrl().resolved(QUrl(u"/feed-%1.xml"_qs.arg(build)));
        ClientUpdateChecker first(config, testNetwork(), Clock::system());
        const auto found = TaskRunner::run(first.findUpdate());
        QVERIFY(found && *found && **found);
        QCOMPARE((***found).version, QString::number(build));

        ++build;
        QVERIFY(m_service->publishClientVersion(u"%1.0"_qs.arg(build), QString::number(build)));
        // From here the host serves the new release at the unchanged address and with the same
        // headers, just the case in which a stored copy would go unnoticed.
        feed = m_service->get(m_service->updateFeedUrl().toString()).body;
        // A second checker with the same configuration and network. If a stored copy of the feed
        // answered it, the first row would find 41 again instead of 42.
        ClientUpdateChecker second(config, testNetwork(), Clock::system());
        const auto foundAgain = TaskRunner::run(second.findUpdate());
        QVERIFY(foundAgain && *foundAgain && **foundAgain);
        QCOMPARE((***foundAgain).version, QString::number(build));
        // One request for each check: neither was answered from a cache, and neither asked twice.
        QCOMPARE(host.requests.size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestClientUpdateChecker)
#include "tst_clientupdatechecker.moc"
