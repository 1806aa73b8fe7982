/*
 * Tests that a Composition returns the same object from repeated accessor calls, that the start
 * shelf decides the catalog's first apps, and that delays run on the clock handed in. The fakes
 * are members of the test class, and each test function builds a local Composition over them
 * through services(), so they outlive it. The clock and the install folder are shared by the test
 * functions, so time advanced or bundles made in one carry over to those after it.
 */
#include "../../core/install/BundleFixture.h"
#include "FakeSecretStore.h"
#include "ManualClock.h"
#include "RecordingUrlOpener.h"
#include "TestEnvironment.h"
#include "TestNetwork.h"

#include "catalog/CatalogStore.h"
#include "catalog/SampleCatalog.h"
#include "composition/Composition.h"
#include "install/AppInstallJob.h"
#include "notifications/NotificationsViewModel.h"
#include "notifications/ToastCenter.h"
#include "platform/AppLauncher.h"
#include "platform/DiskSpace.h"
#include "platform/NotificationCenter.h"
#include "update/ClientSelfUpdater.h"
#include "update/ClientUpdateChecker.h"
#include "update/ClientUpdateManager.h"

#include <QTemporaryDir>
#include <QTest>

namespace {
// Answers the status request at once, within the call, and drops whatever is posted, so no test
// touches the desktop's notifications.
class SilentCenter : public NotificationCenter {
public:
    void getAuthorizationStatus(StatusHandler handler) override { handler(AuthorizationStatus::denied); }
    void requestAuthorization() override {}
    void add(const QString&, const Content&) override {}
    void remove(const QString&) override {}
};

// Starts no program; each launch yields the same text.
class RefusingLauncher : public AppLauncher {
public:
    std::optional<QString> launch(const QString&, const QStringList&, const QString&) override {
        return QStringLiteral("not here");
    }
};
} // namespace

// The core's shared objects of one run: each made once, over the services the front end hands in
// (their clock above all), the catalog starting from the shelf the front end asks for.
class TestComposition : public QObject {
    Q_OBJECT

    TestEnvironment m_environment;
    QTemporaryDir m_root;
    FakeSecretStore m_secrets;
    RecordingUrlOpener m_browser;
    SilentCenter m_center;
    RefusingLauncher m_launcher;
    ManualClock m_clock;

    QString installRoot() const { return m_root.filePath(QStringLiteral("Quorvane")); }
    PlatformServices services() {
        return {m_secrets, m_browser, m_center, m_launcher, testNetwork(), installRoot(), m_clock, DiskSpace::system()};
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_root.isValid());
        // The folder is given both by environment and through services(), so code that reads
        // either one lands in the temporary directory.
        qputenv("QUORVANE_INSTALL_ROOT", installRoot().toLocal8Bit());
    }

    void eachObjectIsMadeOnce() {
        PlatformServices platform = services();
        Composition objects(platform, Composition::StartShelf::none);
        // Comparing addresses shows that the clock is passed on by reference, not copied; the
        // lines below use the same means to catch an accessor that builds a new object per call.
        QCOMPARE(&objects.services().clock, &m_clock);
        QCOMPARE(&objects.session(), &objects.session());
        QCOMPARE(&objects.catalog(), &objects.catalog());
        QCOMPARE(&objects.clientUpdates(), &objects.clientUpdates());
        QCOMPARE(&objects.notifications(), &objects.notifications());
        QCOMPARE(&objects.toast(), &objects.toast());
        QCOMPARE(&objects.installJobs(), &objects.installJobs());
        QCOMPARE(&objects.updateChecker(), &objects.updateChecker());
        QCOMPARE(&objects.selfUpdater(), &objects.selfUpdater());
    }

    void startShelf_data() {
        QTest::addColumn<Composition::StartShelf>("start");
        QTest::addColumn<qsizetype>("apps");
        QTest::newRow("none: the window, the update run") << Composition::StartShelf::none << qsizetype(0);
        // The expected count comes from the sample itself, so adding a sample app does not break
        // this row.
        QTest::newRow("sample: the catalog commands")
            << Composition::StartShelf::sample << SampleCatalog::apps().size();
    }

    void startShelf() {
        QFETCH(Composition::StartShelf, start);
        QFETCH(qsizetype, apps);
        PlatformServices platform = services();
        Composition objects(platform, start);
        QCOMPARE(objects.catalog().apps().size(), apps);
        // Holds for both rows: even a catalog filled with sample apps does not count as having a
        // shelf.
        QVERIFY(!objects.catalog().hasShelf());
    }

    // The catalog lets the install folder settle, and the toast goes, on the services' clock: a
    // composition that forgot it would wait on the real one.
    void waitsGoThroughTheServicesClock() {
        PlatformServices platform = services();
        Composition objects(platform, Composition::StartShelf::none);
        CatalogStore& catalog = objects.catalog();
        QVERIFY(catalog.installedNames().isEmpty());
        QVERIFY(BundleFixture::makeBundle(installRoot(), QStringLiteral("Alpha"), QStringLiteral("1.0")));
        catalog.reloadInstalledDebounced();
        // Real time passes while the manual clock stands still. A wait on the real clock of the
        // 200 ms advanced below would be over by now and would show the bundle.
        QTest::qWait(400);
        QVERIFY(catalog.installedNames().isEmpty());
        m_clock.advance(std::chrono::milliseconds(200));
        QCOMPARE(catalog.installedNames(), QSet<QString>{QStringLiteral("Alpha")});

        ToastCenter& toast = objects.toast();
        toast.show(QStringLiteral("Shown"), std::chrono::seconds(3));
        QTest::qWait(50);
        QVERIFY(toast.message());
        // Four seconds on the manual clock outlast the three asked for, while only about 50 ms
        // have really passed; a toast on the real clock would still be showing.
        m_clock.advance(std::chrono::seconds(4));
        QVERIFY(!toast.message());
    }
};

// QTEST_MAIN supplies the application object whose event loop QTest::qWait() runs. The moc include
// is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestComposition)
#include "tst_composition.moc"
