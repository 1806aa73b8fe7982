// Whole installations against quorvane-service: the order of the reports, the service's refusals,
// download and archive faults, and what stays behind.
#include "InstallFixture.h"

#include "install/AppInstaller.h"
#include "install/DownloadResume.h"
#include "install/InstallFailureText.h"
#include "install/InstallSteps.h"
#include "install/RunLock.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonObject>

namespace {
// The phase text of the reports sent during the download, used to tell them from the other steps.
const QString downloading = QStringLiteral("Downloading…");

} // namespace

// One service and one install folder serve all the tests here. The faults and the install folder
// are cleared after each test, which is why a test of a failed installation can demand that the
// folder doesn't exist at all.
class TestAppInstaller : public QObject {
    Q_OBJECT

    InstallFixture m_fixture;

    QString bundlePath(const QString& name) const {
        return m_fixture.installRoot() + u'/' + name + QStringLiteral(".app");
    }

    // Call this as the last check of a test: a failing QCOMPARE or QVERIFY2 returns from this
    // helper alone, so statements after the call would still run. The temporary folder must be
    // completely empty, while the install folder may hold apps but no entry that starts with a
    // dot.
    void verifyNothingLeftBehind() {
        QCOMPARE(m_fixture.temporaryLeftovers(), QStringList());
        // A folder that doesn't exist lists nothing, so the check also holds after a refused
        // installation.
        const QStringList hidden =
            QDir(m_fixture.installRoot()).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot);
        for (const QString& entry : hidden)
            QVERIFY2(!entry.startsWith(u'.'), qPrintable(entry));
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(m_fixture.start(), qPrintable(m_fixture.service.errorString()));
        // A truncated download is retried; without waiting here.
        m_fixture.pauses = [](std::chrono::milliseconds) { return std::chrono::milliseconds(0); };
    }

    // Runs after each test function and each data row, failed ones included, so neither a fault
    // nor an installed app reaches the next one.
    void cleanup() {
        QVERIFY(m_fixture.service.clearFaults());
        QDir(m_fixture.installRoot()).removeRecursively();
    }

    void installsWithTheReportsInOrder() {
        const auto outcome = m_fixture.install(QStringLiteral("focus-flow"), QStringLiteral("Focus Flow"));
        QVERIFY2(outcome.result.ok(), messageOf(outcome.result));
        QCOMPARE(outcome.result.value(), bundlePath(QStringLiteral("Focus Flow")));
        QVERIFY(AppInstaller::isInstalled(QStringLiteral("Focus Flow")));
        QVERIFY(AppInstaller::installedShortVersion(QStringLiteral("Focus Flow")).has_value());
        // The signature's resource file sits deep in the bundle and must have come through
        // unpacking and the move with the rest.
        QVERIFY(QFileInfo(outcome.result.value() + QStringLiteral("/Contents/_CodeSignature/CodeResources")).isFile());
        verifyNothingLeftBehind();

        // Checking entitlement…, Downloading… (none, then the download's fractions, the download's
        // 1.0 and the final 1.0), Unpacking…, Installing… 0.95, Finishing… 1.0.
        const QList<AppInstallProgress>& reports = outcome.reports;
        QVERIFY(outcome.reportsOnMainThread);
        // Seven is the least possible: the entitlement check, the start of the download, its two
        // closing 1.0 reports and the three last steps.
        QVERIFY(reports.size() >= 7);
        QCOMPARE(reports[0], AppInstallProgress::of(AppInstallStep::checkingEntitlement));
        QCOMPARE(reports[1], AppInstallProgress::of(AppInstallStep::downloading));
        // Counted from the end, because the number of download reports varies. With 10 reports the
        // last three steps are at 7, 8 and 9, the two 1.0 reports at 5 and 6, and the loop below
        // checks 2 to 5.
        const qsizetype unpacking = reports.size() - 3;
        QCOMPARE(reports[unpacking],
                 (AppInstallProgress{QStringLiteral("Unpacking…"), std::nullopt, AppInstallStep::unpacking}));
        QCOMPARE(reports[unpacking + 1],
                 (AppInstallProgress{QStringLiteral("Installing…"), 0.95, AppInstallStep::installing}));
        QCOMPARE(reports[unpacking + 2],
                 (AppInstallProgress{QStringLiteral("Finishing…"), 1.0, AppInstallStep::finishing}));
        QCOMPARE(reports[unpacking - 1], AppInstallProgress::of(AppInstallStep::downloading, 1.0));
        QCOMPARE(reports[unpacking - 2], AppInstallProgress::of(AppInstallStep::downloading, 1.0));
        // Starting at -1.0 lets a first fraction of 0.0 pass, since it is then 1.0 above the last
        // one.
        double last = -1.0;
        for (qsizetype i = 2; i < unpacking - 1; ++i) {
            QCOMPARE(reports[i].phase, downloading);
            QVERIFY(reports[i].fraction.has_value());
            // Each fraction must be at least 0.01 above the one before, so 0.42 after 0.415 would
            // fail. A report of 1.0 is exempt, because the rest of the way may be shorter than
            // that.
            QVERIFY(*reports[i].fraction >= 1.0 || *reports[i].fraction - last >= 0.01);
            last = *reports[i].fraction;
        }
    }

    void reinstallReplacesEveryOldFile() {
        QVERIFY(m_fixture.install(QStringLiteral("timebox")).result.ok());
        const QString bundle = bundlePath(QStringLiteral("Timebox"));
        // A file that the new archive doesn't hold: unpacking over the old bundle would leave it
        // in place, replacing the bundle as a whole removes it.
        QFile stray(bundle + QStringLiteral("/Contents/Resources/only-in-the-old-copy.txt"));
        QVERIFY(stray.open(QIODevice::WriteOnly));
        stray.close();
        // The service now offers another version, so reading that version back shows that the
        // second installation put its own files in place.
        const QString version = m_fixture.service.bumpVersion(QStringLiteral("timebox"));
        QVERIFY(!version.isEmpty());

        const auto outcome = m_fixture.install(QStringLiteral("timebox"));
        QVERIFY2(outcome.result.ok(), messageOf(outcome.result));
        QCOMPARE(AppInstaller::installedShortVersion(QStringLiteral("Timebox")), std::optional<QString>(version));
        QVERIFY(!QFileInfo::exists(stray.fileName()));
        verifyNothingLeftBehind();
    }

    void serviceRefusals_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("slug");
        QTest::addColumn<QString>("message");
        // A null account keeps the made-up token, which the service must turn down; the other rows
        // sign in as the account they name.
        QTest::newRow("401") << QString() << QStringLiteral("focus-flow")
                             << QStringLiteral("Session expired. Sign in again.");
        QTest::newRow("403") << QStringLiteral("free") << QStringLiteral("vault-keeper")
                             << QStringLiteral("No entitlement for this app. Membership required.");
        // The empty message tells the test to ask the service for the expected text instead of
        // comparing with a fixed one.
        QTest::newRow("409 with a message") << QStringLiteral("preview") << QStringLiteral("api-probe") << QString();
        // A status without a sentence of its own ends as a general install failure that carries
        // the sign-in client's text.
        QTest::newRow("other status") << QStringLiteral("member") << QStringLiteral("no-such-app")
                                      << QStringLiteral(
                                             "Install failed: We couldn’t complete sign-in. Please try again.");
    }

    void serviceRefusals() {
        QFETCH(QString, account);
        QFETCH(QString, slug);
        QFETCH(QString, message);
        QString token = QStringLiteral("not-a-token");
        if (!account.isEmpty()) {
            const auto tokens = m_fixture.service.obtainTokens(account);
            QVERIFY(tokens);
            token = tokens->accessToken;
        }
        const auto outcome = m_fixture.install(slug, QString(), token);
        QVERIFY(!outcome.result.ok());
        if (message.isEmpty()) {
            // The service's own words for an app that is coming soon.
            const auto answer = m_fixture.service.get(QStringLiteral("api/download/") + slug, token);
            QCOMPARE(answer.status, 409);
            QCOMPARE(outcome.result.error(), AppInstallError::comingSoon(answer.json().value(u"message").toString()));
        } else {
            QCOMPARE(outcome.result.error().message(), message);
        }
        // One report means that the run ended at its first step, before a download was announced.
        QCOMPARE(outcome.reports.size(), 1);
        // A refused run must not even create the install folder; the one from an earlier test went
        // in cleanup().
        QVERIFY(!QFileInfo::exists(m_fixture.installRoot()));
        verifyNothingLeftBehind();
    }

    void downloadFaults_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QJsonObject>("params");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("sentence");
        const QString interrupted = QStringLiteral("Quiet Inbox wasn’t installed: the download was interrupted.");
        QTest::newRow("404 after a redirect")
            << QString::fromUtf8("download-404-after-redirect") << QJsonObject()
            << QString::fromUtf8("Install failed: Download HTTP 404")
            << QStringLiteral("Quiet Inbox wasn’t installed: the service refused the download (404).");
        QTest::newRow("403 after a redirect")
            << QString::fromUtf8("download-403-after-redirect") << QJsonObject()
            << QString::fromUtf8("Install failed: Download HTTP 403")
            << QStringLiteral("Quiet Inbox wasn’t installed: the service refused the download (403).");
        // For this row and the next, the message is just the fixed prefix, because what follows is
        // the transfer's own wording. The test therefore compares with startsWith(), and the
        // sentence column carries the exact expectation.
        QTest::newRow("truncated") << QString::fromUtf8("download-truncated") << QJsonObject()
                                   << QString::fromUtf8("Install failed: ") << interrupted;
        // Retrying can't help here: the connection drops on each attempt, so the run ends in the
        // same sentence as a truncated download.
        QTest::newRow("dropped every time") << QString::fromUtf8("download-drop")
                                            << QJsonObject{{QStringLiteral("after"), 100}, {QStringLiteral("times"), 0}}
                                            << QString::fromUtf8("Install failed: ") << interrupted;
    }

    void downloadFaults() {
        QFETCH(QString, fault);
        QFETCH(QJsonObject, params);
        QFETCH(QString, message);
        QVERIFY(m_fixture.service.setFault(fault, params));
        const auto outcome = m_fixture.install(QStringLiteral("quiet-inbox"));
        QVERIFY(!outcome.result.ok());
        QVERIFY2(outcome.result.error().message().startsWith(message), messageOf(outcome.result));
        // QTEST compares with the current row's column of that name, so the sentence needs no
        // QFETCH. The false says that this is a first installation and not an update.
        QTEST(InstallFailureText::sentence(QStringLiteral("Quiet Inbox"), false, outcome.result.error()), "sentence");
        QCOMPARE(outcome.result.error().kind(), AppInstallError::Kind::installFailed);
        // The last report still belongs to the download, so unpacking was never announced.
        QCOMPARE(outcome.reports.last().phase, downloading);
        QVERIFY(!QFileInfo::exists(m_fixture.installRoot()));
        verifyNothingLeftBehind();
    }

    void sizeUnknownReportsNoFraction() {
        QVERIFY(m_fixture.service.setFault(QStringLiteral("download-no-content-length")));
        const auto outcome = m_fixture.install(QStringLiteral("quiet-inbox"));
        QVERIFY2(outcome.result.ok(), messageOf(outcome.result));
        QList<std::optional<double>> fractions;
        for (const AppInstallProgress& report : outcome.reports) {
            if (report.phase == downloading)
                fractions.append(report.fraction);
        }
        // With at least three, two or more reports without a fraction remain once the closing 1.0
        // is taken off. The opening report alone would say nothing about the transfer itself.
        QVERIFY(fractions.size() >= 3);
        QCOMPARE(fractions.last(), std::optional<double>(1.0)); // the move to the working folder
        fractions.removeLast();
        // Compares with an equally long list of empty values, so a single fraction among the
        // reports fails the test.
        QCOMPARE(fractions, QList<std::optional<double>>(fractions.size(), std::nullopt));
    }

    // Every failure in the member's words: one sentence per cause, the installer's words kept as
    // the detail; the errors that say the whole situation keep their own words.
    void failureSentences_data() {
        // Kind and cause travel as int, a type Qt Test already knows, and the test casts them back
        // to the enums.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("cause");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("update");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("causeName");
        using C = AppInstallError::Cause;
        using K = AppInstallError::Kind;
        // The status comes last and defaults to 0, because only the refused row needs one, for the
        // number in its sentence.
        const auto row = [](const char* name, K kind, C cause, bool update, const QString& sentence,
                            const char* causeName, int status = 0) {
            QTest::newRow(name) << int(kind) << int(cause) << status << update << sentence
                                << QString::fromLatin1(causeName);
        };
        const QString installed = QStringLiteral("Focus Flow wasn’t installed: ");
        const QString updated = QStringLiteral("Focus Flow wasn’t updated: ");
        row("signature", K::invalidArchive, C::signature, false, installed + u"its signature couldn’t be checked."_qs,
            "signature");
        // The same error with the update flag on: only the opening of the sentence changes, not
        // the reason or the cause name.
        row("signature, update", K::invalidArchive, C::signature, true,
            updated + u"its signature couldn’t be checked."_qs, "signature");
        row("interrupted", K::installFailed, C::interrupted, false, installed + u"the download was interrupted."_qs,
            "interrupted");
        row("unreachable", K::installFailed, C::unreachable, false, installed + u"the download couldn’t be reached."_qs,
            "unreachable");
        row("service away", K::installFailed, C::serviceAway, false,
            installed + u"Quorvane’s service couldn’t be reached."_qs, "serviceAway");
        row("refused", K::installFailed, C::refused, false, installed + u"the service refused the download (403)."_qs,
            "refused", 403);
        row("outside the app", K::installFailed, C::outsideApp, false,
            installed + u"the archive holds files outside the app."_qs, "outsideApp");
        row("unpacking", K::installFailed, C::unpackFailed, false, installed + u"the archive couldn’t be unpacked."_qs,
            "unpackFailed");
        row("no app", K::invalidArchive, C::notAnApp, false, installed + u"the download holds no app."_qs, "notAnApp");
        // With no cause recorded the kind decides: an invalid archive still gets the sentence and
        // the cause name of a download without an app.
        row("no app, no cause", K::invalidArchive, C::unspecified, false, installed + u"the download holds no app."_qs,
            "notAnApp");
        row("older", K::invalidArchive, C::olderVersion, true,
            updated + u"the download is older than the installed copy."_qs, "olderVersion");
        row("writing", K::installFailed, C::writeFailed, false, installed + u"its files couldn’t be written."_qs,
            "writeFailed");
        // From here on no cause is set, so the cause name falls back to the name of the kind.
        row("no address", K::missingDownloadURL, C::unspecified, false,
            installed + u"the service sent no download address."_qs, "missingDownloadURL");
        row("anything else", K::installFailed, C::unspecified, false,
            installed + u"something went wrong on the way."_qs, "installFailed");
        // Whole sentences of their own.
        row("no membership", K::noEntitlement, C::unspecified, false,
            u"No entitlement for this app. Membership required."_qs, "noEntitlement");
        row("signed out", K::notSignedIn, C::unspecified, false, u"Sign in to install apps."_qs, "notSignedIn");
        row("full disk", K::notEnoughSpace, C::unspecified, false, u"Not enough disk space to install Focus Flow."_qs,
            "notEnoughSpace");
        row("coming soon", K::comingSoon, C::unspecified, false, u"This app is coming soon."_qs, "comingSoon");
    }

    void failureSentences() {
        QFETCH(int, kind);
        QFETCH(int, cause);
        QFETCH(int, status);
        QFETCH(bool, update);
        using K = AppInstallError::Kind;
        // These three kinds have factories of their own; the others are made from the kind alone.
        const auto made = [&] {
            switch (K(kind)) {
            case K::installFailed:
                // This wording must not show up in the expected sentences. It stands for the
                // installer's own text, which is kept as the detail.
                return AppInstallError::installFailed(QStringLiteral("Could not create /x."));
            case K::notEnoughSpace:
                return AppInstallError::notEnoughSpace(QStringLiteral("Focus Flow"));
            case K::comingSoon:
                return AppInstallError::comingSoon();
            default:
                return AppInstallError::of(K(kind));
            }
        };
        // The cause and status are attached after the error is made, which lets the table pair one
        // kind with many causes.
        const AppInstallError error = made().because(AppInstallError::Cause(cause), status);
        QTEST(InstallFailureText::sentence(QStringLiteral("Focus Flow"), update, error), "sentence");
        QTEST(InstallFailureText::causeName(error), "causeName");
        // The installer's own words stay for the log.
        QCOMPARE(InstallFailureText::detail(error), error.message());
    }

    void archiveFaults_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("sentence");
        const QString invalid = QStringLiteral("Downloaded archive did not contain a valid .app.");
        const QString signature = QStringLiteral("Pixel Forge wasn’t installed: its signature couldn’t be checked.");
        // The first three rows share one installer message; only the sentence tells a signature
        // that fails from a download without an app.
        QTest::newRow("unsigned") << QStringLiteral("archive-unsigned") << invalid << signature;
        QTest::newRow("tampered") << QStringLiteral("archive-tampered") << invalid << signature;
        QTest::newRow("no bundle") << QStringLiteral("archive-no-app") << invalid
                                   << QStringLiteral("Pixel Forge wasn’t installed: the download holds no app.");
        // The entry's path climbs out of the destination with "..", which must end the unpacking
        // with a message that names the entry.
        QTest::newRow("entry out of the folder")
            << QStringLiteral("archive-dotdot")
            << QStringLiteral("Install failed: unzip: ../pixel-forge-outside.txt would be written outside the "
                              "destination.")
            << QStringLiteral("Pixel Forge wasn’t installed: the archive holds files outside the app.");
    }

    void archiveFaults() {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        QVERIFY(m_fixture.service.setFault(fault));
        const auto outcome = m_fixture.install(QStringLiteral("pixel-forge"));
        QVERIFY(!outcome.result.ok());
        QCOMPARE(outcome.result.error().message(), message);
        QTEST(InstallFailureText::sentence(QStringLiteral("Pixel Forge"), false, outcome.result.error()), "sentence");
        // These faults show up only once the archive has arrived, so the last report is the
        // unpacking one and nothing has reached the install folder.
        QVERIFY(outcome.reports.last().step == AppInstallStep::unpacking);
        QVERIFY(!QFileInfo::exists(m_fixture.installRoot()));
        verifyNothingLeftBehind();
    }

    void nestedBundleInstallsTheOuterOne() {
        QVERIFY(m_fixture.service.setFault(QStringLiteral("archive-nested")));
        const auto outcome = m_fixture.install(QStringLiteral("shell-deck"));
        QVERIFY2(outcome.result.ok(), messageOf(outcome.result));
        // Only the outer bundle counts as an installed app; the helper inside it comes along as
        // part of its contents.
        QCOMPARE(AppInstaller::installedAppNames(), QStringList{QStringLiteral("Shell Deck")});
        QVERIFY(QFileInfo(outcome.result.value() + QStringLiteral("/Contents/Library/LoginItems/Shell Deck Helper.app"))
                    .isDir());
    }

    // One installation of an app at a time: whichever takes the app first installs it, the other is
    // refused at once and changes nothing.
    void twoInstallationsOfOneAppAtOnce() {
        // Shared pointers own the results, because a coroutine can outlive this function when the
        // wait below times out and would otherwise write to a variable that is gone.
        auto first = std::make_shared<std::optional<InstallFixture::Outcome>>();
        auto second = std::make_shared<std::optional<InstallFixture::Outcome>>();
        // Captures nothing and takes its state as arguments: a coroutine keeps its parameters in
        // its frame, but not the captures of the lambda it came from.
        const auto run = [](InstallFixture& fixture,
                            std::shared_ptr<std::optional<InstallFixture::Outcome>> into) -> QCoro::Task<> {
            *into = co_await fixture.installTask(QStringLiteral("habit-loop"), {}, fixture.token);
        };
        // The returned tasks are dropped on purpose: a QCoro task starts at once and runs on
        // without its handle. The second call begins as soon as the first one suspends, so the two
        // overlap.
        run(m_fixture, first);
        run(m_fixture, second);
        QTRY_VERIFY_WITH_TIMEOUT(first->has_value() && second->has_value(), 120000);
        // Which run gets the app isn't fixed, so the roles are assigned by result. If both
        // succeeded, refused would hold a success and fail its check; if both failed, winner would
        // hold an error and fail the one before.
        const bool firstWon = (*first)->result.ok();
        const auto& winner = firstWon ? (*first)->result : (*second)->result;
        const auto& refused = firstWon ? (*second)->result : (*first)->result;
        QVERIFY2(winner.ok(), messageOf(winner));
        QVERIFY(!refused.ok());
        QCOMPARE(refused.error().message(),
                 QStringLiteral("Habit Loop is being installed by another Quorvane window or command."));
        QCOMPARE(AppInstaller::installedAppNames(), QStringList{QStringLiteral("Habit Loop")});
        verifyNothingLeftBehind();
    }

    // The archive is written inside the working folder, never loose in the temporary folder: the
    // folder's lock covers it from its first byte to its move, so the sweep of another client
    // started meanwhile takes nothing of a live run.
    void downloadStaysInsideTheLockedWorkingFolder() {
        // At 16 * 1024 = 16,384 bytes a second the download lasts long enough for a report with a
        // fraction below 1.0 to arrive.
        QVERIFY(m_fixture.service.setFault(QStringLiteral("download-throttle"),
                                           {{QStringLiteral("bytesPerSecond"), 16 * 1024}}));
        // What earlier tests left (kept versions of apps they deleted) goes first.
        AppInstaller::sweepLeftovers();
        QStringList duringDownload;
        // The value -1 means that no sweep has run during the download; afterwards this holds what
        // the sweep returned.
        int swept = -1;
        const AppInstallProgressHandler onProgress = [&](const AppInstallProgress& progress) {
            // Acts once, on the first download report with a fraction below 1.0, when the archive
            // is only partly written. The opening report has no fraction and comes too early, and
            // once swept is 0 or more the later reports are passed over.
            if (swept >= 0 || progress.phase != downloading || !progress.fraction || *progress.fraction >= 1.0)
                return;
            // The sweep runs inside the progress handler, so the installation is still under way
            // when it looks for leftovers. The listing is taken after it and shows what it left in
            // place.
            swept = AppInstaller::sweepLeftovers();
            for (const QString& entry : m_fixture.temporaryLeftovers()) {
                duringDownload << entry;
                // QDir::temp() follows the TMPDIR that the fixture has set, so this looks into the
                // same folder that temporaryLeftovers() lists.
                for (const QString& inner : QDir(QDir::temp().filePath(entry)).entryList(QDir::Files))
                    duringDownload << entry + u'/' + inner;
            }
        };
        // Called directly and not through the fixture, whose install methods pass a recording
        // handler of their own.
        const auto installed =
            TaskRunner::run(AppInstaller::install(QStringLiteral("focus-flow"), {}, m_fixture.token, *m_fixture.client,
                                                  m_fixture.context(), onProgress),
                            120000);
        QVERIFY(installed.has_value());
        QVERIFY2(installed->ok(), messageOf(*installed));
        // The 0 says that the sweep took nothing. A -1 here would mean that no suitable report
        // came and the test had looked at nothing.
        QCOMPARE(swept, 0);
        // The folder, the download in it, and the folder's lock beside it.
        QCOMPARE(duringDownload.size(), 3);
        // The fixed positions hold because QDir lists entries by name unless told otherwise and
        // the files in an entry are added right after it: folder, archive, lock.
        const QString folder = duringDownload[0];
        QVERIFY2(folder.startsWith(QStringLiteral("quorvane-install-focus-flow-")), qPrintable(folder));
        QVERIFY2(duringDownload[1].startsWith(folder + QStringLiteral("/quorvane-dl-")),
                 qPrintable(duringDownload.join(u' ')));
        QCOMPARE(duringDownload[2], AppInstaller::workingLockPath(folder));
        verifyNothingLeftBehind();
    }

    void archiveAddresses_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("not an address") << QStringLiteral("::") << false;
        // A well-formed address, so it is the scheme that must rule it out.
        QTest::newRow("local file") << QStringLiteral("file:///etc/passwd") << false;
        QTest::newRow("plain http elsewhere") << QStringLiteral("http://cdn.example.com/a.zip") << false;
        QTest::newRow("https") << QStringLiteral("https://cdn.example.com/a.zip?sig=1") << true;
        QTest::newRow("http on this computer") << QStringLiteral("http://127.0.0.1:9/a.zip") << true;
    }

    void archiveAddresses() {
        QFETCH(QString, address);
        QFETCH(bool, accepted);
        QCOMPARE(AppInstaller::archiveURL(address).has_value(), accepted);
    }

    void errorMapping_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("message");
        // When the body has both fields, message wins over error.
        QTest::newRow("409, message") << 409 << QString::fromUtf8(R"({"error":"coming_soon","message":"Soon"})")
                                      << QString::fromUtf8("Soon");
        // Without a message the error text is shown as it is.
        QTest::newRow("409, error only") << 409 << QString::fromUtf8(R"({"error":"Not yet released"})")
                                         << QString::fromUtf8("Not yet released");
        // An empty body and, in the next row, a JSON array hold no fields to read, so both end in
        // the fixed text.
        QTest::newRow("409, empty") << 409 << QString::fromUtf8("") << QString::fromUtf8("This app is coming soon.");
        QTest::newRow("409, not an object")
            << 409 << QString::fromUtf8("[\"x\"]") << QString::fromUtf8("This app is coming soon.");
        // The bodies of this row and the next carry no text, so their messages come from the
        // status alone.
        QTest::newRow("401") << 401 << QString::fromUtf8("") << QString::fromUtf8("Session expired. Sign in again.");
        QTest::newRow("403") << 403 << QString::fromUtf8("{}")
                             << QString::fromUtf8("No entitlement for this app. Membership required.");
    }

    void errorMapping() {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, message);
        QCOMPARE(AppInstaller::mapOAuthError(OAuthClientError::httpStatus(status, body)).message(), message);
    }

    void missingTokenMeansSignIn() {
        // A token missing on this side asks the member to sign in, unlike a 401 from the service,
        // which speaks of an expired session.
        QCOMPARE(AppInstaller::mapOAuthError(OAuthClientError::of(OAuthClientError::Code::missingAccessToken)),
                 AppInstallError::of(AppInstallError::Kind::notSignedIn));
        // A failure below HTTP has no status to map, so its own text follows the general prefix.
        QCOMPARE(AppInstaller::mapOAuthError(PlatformError{QStringLiteral("Connection refused")}).message(),
                 QStringLiteral("Install failed: Connection refused"));
    }
};

QTEST_GUILESS_MAIN(TestAppInstaller)
#include "tst_appinstaller.moc"
