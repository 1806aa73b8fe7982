// Cancelling an installation in each of its phases: the previous copy stays and opens, nothing of
// the cancelled run is left, and the window's status reads "Installation cancelled".
#include "InstallFixture.h"

#include "install/AppInstallCancellation.h"
#include "install/AppInstaller.h"

#include <QFile>
#include <QFileInfo>

namespace {
// Service identifier of the app; appName below it is the name of the installed bundle, so the two
// have to belong to the same app or the checks on disk look at the wrong folder.
const QString slug = QStringLiteral("key-ring");
const QString appName = QStringLiteral("Key Ring");
} // namespace

// The copy installed in initTestCase is shared by the rows of keepsThePreviousCopy: each row tries
// to update it, cancels, and leaves it for the next.
class TestInstallCancel : public QObject {
    Q_OBJECT

    InstallFixture m_fixture;

    // The strings come by value because a coroutine can resume after its caller's temporaries are
    // gone. The two pointers stay the caller's and have to live until the task ends.
    QCoro::Task<Result<QString, AppInstallError>>
    installCancellingAt(QString phase, AppInstallCancellation* cancellation, QStringList* phases) {
        // Cancelling from inside the report makes the request land while the chosen phase is
        // running, with no timer to tune.
        const AppInstallProgressHandler progress = [phase, cancellation, phases](const AppInstallProgress& report) {
            // By step: an update that fetches only the changes words its download with the sizes.
            const QString step = AppInstallProgress::phaseText(report.step);
            // Repeated reports of one step collapse into one entry, so the list holds the order of
            // phases and its last entry is the phase reached last.
            if (phases->isEmpty() || phases->last() != step)
                phases->append(step);
            // Downloading: once the first bytes are in (or, fetching only the changes, are about to be).
            if (step == phase && (phase != u"Downloading…" || report.fraction))
                cancellation->cancel();
        };
        // The result is awaited here, not passed on as a task, so progress stays alive in this
        // coroutine's frame for the whole installation.
        auto installed = co_await AppInstaller::install(slug, appName, m_fixture.token, *m_fixture.client,
                                                        m_fixture.context(), progress, cancellation);
        co_return installed;
    }

private Q_SLOTS:
    // Puts the previous copy in place. Without it there would be no version to compare and nothing
    // to open afterwards.
    void initTestCase() {
        QVERIFY2(m_fixture.start(), qPrintable(m_fixture.service.errorString()));
        const auto outcome = m_fixture.install(slug);
        QVERIFY2(outcome.result.ok(), messageOf(outcome.result));
    }

    // Takes the download throttle away again, or the rows after "download" would crawl too.
    void cleanup() { QVERIFY(m_fixture.service.clearFaults()); }

    void keepsThePreviousCopy_data() {
        QTest::addColumn<QString>("phase");
        QTest::newRow("download") << QStringLiteral("Downloading…");
        QTest::newRow("unpacking") << QStringLiteral("Unpacking…");
        QTest::newRow("copy") << QStringLiteral("Installing…");
    }
    void keepsThePreviousCopy() {
        QFETCH(QString, phase);
        const auto before = AppInstaller::installedShortVersion(appName);
        QVERIFY(before);
        // The service moves to another version first, so a cancelled run that replaced the copy
        // anyway would show up in the version comparison below.
        QVERIFY(!m_fixture.service.bumpVersion(slug).isEmpty());
        // At 8192 bytes a second the download is still going when the cancellation arrives; at
        // full speed it could be over first.
        if (phase == u"Downloading…")
            QVERIFY(m_fixture.service.setFault(QStringLiteral("download-throttle"),
                                               {{QStringLiteral("bytesPerSecond"), 8192}}));

        AppInstallCancellation cancellation;
        QStringList phases;
        // The outer value is checked before the installation's own result inside it is read; 60000
        // is the limit for the run.
        const auto result = TaskRunner::run(installCancellingAt(phase, &cancellation, &phases), 60000);
        QVERIFY(result);
        QVERIFY(!result->ok());
        QCOMPARE(result->error().kind(), AppInstallError::Kind::cancelled);
        QCOMPARE(result->error().message(), QStringLiteral("Install cancelled."));
        QCOMPARE(result->error().statusText(), QStringLiteral("Installation cancelled"));
        // No later phase was reported after the cancellation.
        QCOMPARE(phases.last(), phase);

        QCOMPARE(AppInstaller::installedShortVersion(appName), before);
        QCOMPARE(m_fixture.temporaryLeftovers(), QStringList());
        // Hidden entries are listed as well, so a half-made copy under a dot name beside the
        // bundle would fail this.
        QCOMPARE(QDir(m_fixture.installRoot()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{appName + QStringLiteral(".app")});
        // An old log would satisfy the size check below without a launch. The return value is
        // ignored because the log may not exist yet.
        QFile::remove(m_fixture.launchLog());
        QVERIFY(AppInstaller::openInstalled(appName).ok());
        // The launched app writes its log in its own time, hence the polling for up to 10 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(m_fixture.launchLog()).size() > 0, 10000);
    }

    // The counterpart to the cancelled case: for invalidArchive the status shows the message
    // itself.
    void otherErrorsKeepTheirMessage() {
        const AppInstallError error = AppInstallError::of(AppInstallError::Kind::invalidArchive);
        QCOMPARE(error.statusText(), error.message());
    }
};

// A QCoreApplication is enough here: the tests need an event loop but no windows.
QTEST_GUILESS_MAIN(TestInstallCancel)
#include "tst_installcancel.moc"
