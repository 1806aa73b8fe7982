/*
 * Exercises the watch on the install folder at two levels: InstalledAppsMonitor alone with a
 * counting callback, and CatalogStore, which rereads the folder after a delay and works out the
 * updates from folder and shelf. init gives each test a fresh install root, handed to the monitor
 * as an argument and to the store through QUORVANE_INSTALL_ROOT, so the variable has to be set
 * before a store is used. Tests of the watch wait for signals or poll, because events arrive
 * through the event loop. Tests of the updates list call reloadInstalled and read the answer
 * straight away.
 */
#include "BundleFixture.h"
#include "JsonText.h"
#include "ShelfFixture.h"
#include "TestEnvironment.h"
#include "catalog/CatalogStore.h"
#include "catalog/ShelfDecoder.h"
#include "install/InstalledAppsMonitor.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {
// A copy of a bundle folder, file by file, as a user or an installer would make it.
bool copyFolder(const QString& from, const QString& to) {
    // mkpath also succeeds on a folder that is already there, so only a real failure to create it
    // ends the copy.
    if (!QDir().mkpath(to))
        return false;
    const QDir source(from);
    // Hidden brings dot files along, and NoDotAndDotDot keeps the recursion from entering the
    // folder itself or its parent without end.
    for (const QFileInfo& entry : source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = to + u'/' + entry.fileName();
        // Both branches are true on failure. QFile::copy refuses to overwrite, so the target
        // should be new; a failure part-way leaves what was copied so far.
        if (entry.isDir() ? !copyFolder(entry.filePath(), target) : !QFile::copy(entry.filePath(), target))
            return false;
    }
    return true;
}

// The store needs a service, but these tests hand it shelves through applyShelf. With no cached
// shelf and a fetch that fails, nothing else can fill the catalogue.
class EmptyShelfService : public ShelfServicing {
public:
    QCoro::Task<Result<ShelfResponse, ShelfFetchError>> fetchShelf() override {
        // co_return turns the function into a coroutine, and the error converts to the Result the
        // task carries.
        co_return ShelfFetchError::invalidResponse();
    }
    std::optional<ShelfResponse> loadCachedShelf() override { return std::nullopt; }
};
} // namespace

class TestInstalledAppsMonitor : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> m_environment;
    // Replaced by init for each test; destroying the old QTemporaryDir deletes its folder, install
    // root included.
    std::unique_ptr<QTemporaryDir> m_parent;
    QString m_root;

    // Starts with no apps and fills the catalogue from the given shelf, by default an empty one.
    // The store is not watching yet: a test that wants events calls startInstalledAppsMonitoring,
    // the others call reloadInstalled.
    std::unique_ptr<CatalogStore> makeStore(const QByteArray& shelf = jsonText("{'apps': []}")) {
        auto store =
            std::make_unique<CatalogStore>(QList<CatalogApp>(), std::make_unique<EmptyShelfService>(), Clock::system());
        store->applyShelf(shelfDocument(shelf));
        return store;
    }

private Q_SLOTS:
    void initTestCase() { m_environment = std::make_unique<TestEnvironment>(); }

    void init() {
        m_parent = std::make_unique<QTemporaryDir>();
        // The root sits one level below the temporary folder, which leaves room beside it for
        // bundles and folders the watch should not see.
        m_root = m_parent->filePath(QStringLiteral("Quorvane"));
        QVERIFY(QDir().mkpath(m_root));
        // The path differs from test to test, so the variable is set again each time.
        qputenv("QUORVANE_INSTALL_ROOT", m_root.toLocal8Bit());
    }

    void copiedBundleIsReported() {
        InstalledAppsMonitor monitor;
        int changes = 0;
        monitor.start(m_root, [&] { ++changes; });
        QVERIFY(monitor.isWatching());
        // The bundle is built outside the watched folder first, so the events counted come from
        // the copying alone.
        QVERIFY(BundleFixture::makeBundle(m_parent->path(), QStringLiteral("Notes"), QStringLiteral("1.0")));
        QVERIFY(copyFolder(m_parent->filePath(QStringLiteral("Notes.app")), m_root + QStringLiteral("/Notes.app")));
        // Copying one bundle can give several events, so the test asks for at least one and not
        // for an exact number.
        QTRY_VERIFY(changes > 0);

        monitor.stop();
        QVERIFY(!monitor.isWatching());
        // The count is taken after stop. The 100 ms below give a late event time to arrive and be
        // noticed before the counts are compared.
        const int before = changes;
        QVERIFY(QDir(m_root).mkpath(QStringLiteral("Other.app")));
        QTest::qWait(100);
        QCOMPARE(changes, before);
    }

    void startReplacesTheEarlierWatch() {
        const QString other = m_parent->filePath(QStringLiteral("Other"));
        QVERIFY(QDir().mkpath(other));
        InstalledAppsMonitor monitor;
        int first = 0;
        int second = 0;
        monitor.start(m_root, [&] { ++first; });
        // The second start swaps both the folder and the callback: from here on changes in m_root
        // should count nowhere.
        monitor.start(other, [&] { ++second; });
        // The old folder is changed first, so an event from it would be due no later than the one
        // the test waits for.
        QVERIFY(QDir(m_root).mkpath(QStringLiteral("A.app")));
        QVERIFY(QDir(other).mkpath(QStringLiteral("B.app")));
        QTRY_VERIFY(second > 0);
        // A little longer, in case the old watch reports after the new one.
        QTest::qWait(50);
        QCOMPARE(first, 0);
    }

    void missingFolderLeavesItIdle() {
        InstalledAppsMonitor monitor;
        // No error comes back for a missing folder; isWatching is how a caller finds out.
        monitor.start(m_parent->filePath(QStringLiteral("nowhere")), [] {});
        QVERIFY(!monitor.isWatching());
    }

    // Deleting the folder leads to one more reread and ends the watch. It does not resume by
    // itself here: the test makes the folder again and then starts the monitoring a second time.
    void deletedFolderIsReportedAndWatchedAgainOnceBack() {
        const auto store = makeStore();
        store->startInstalledAppsMonitoring();
        QVERIFY(store->isMonitoringInstalledApps());
        // The updates signal marks the reread, since the folder was empty before and the set of
        // names does not change when it goes.
        QSignalSpy rereads(store.get(), &CatalogStore::appsNeedingUpdateChanged);
        QVERIFY(QDir(m_root).removeRecursively());
        QVERIFY(rereads.wait());
        QVERIFY(!store->isMonitoringInstalledApps());

        // The folder has to be back before the second start, as a start on a missing folder leaves
        // the monitor idle.
        QVERIFY(QDir().mkpath(m_root));
        store->startInstalledAppsMonitoring();
        QVERIFY(store->isMonitoringInstalledApps());
        QVERIFY(QDir(m_root).mkpath(QStringLiteral("Back.app")));
        // The reread comes after a delay, so the names are polled for.
        QTRY_COMPARE(store->installedNames(), QSet<QString>{QStringLiteral("Back")});
    }

    void burstGivesOneReread() {
        const auto store = makeStore();
        store->startInstalledAppsMonitoring();
        QSignalSpy rereads(store.get(), &CatalogStore::appsNeedingUpdateChanged);
        QSignalSpy names(store.get(), &CatalogStore::installedNamesChanged);
        QSet<QString> expected;
        // Five rounds of 20 ms make about 100 ms plus the time to write the bundles, which should
        // stay under the delay and fall into a single reread.
        for (int i = 0; i < 5; ++i) {
            const QString name = QStringLiteral("App %1").arg(i);
            QVERIFY(BundleFixture::makeBundle(m_root, name, QStringLiteral("1.0")));
            expected.insert(name);
            // Events keep arriving within the 150 ms delay.
            QTest::qWait(20);
        }
        QVERIFY(rereads.wait());
        // The one reread found all five names, so it ran after the last bundle was there and not
        // at the first event.
        QCOMPARE(store->installedNames(), expected);
        // Well over twice the delay, so that a second reread would have happened by now and raised
        // the counts.
        QTest::qWait(400);
        QCOMPARE(rereads.count(), 1);
        QCOMPARE(names.count(), 1);
    }

    void updatesFromTheInstallFolder() {
        // Three kinds of folder: Notes with a version written differently from the shelf's, Draw
        // with an equal version in a binary property list format, and Broken with nothing inside.
        QVERIFY(BundleFixture::makeBundle(m_root, QStringLiteral("Notes"), QStringLiteral("1.4")));
        QVERIFY(BundleFixture::makeBundle(m_root, QStringLiteral("Draw"), QStringLiteral("2.0"),
                                          BundleFixture::Format::binary));
        QVERIFY(QDir(m_root).mkpath(QStringLiteral("Broken.app")));
        const auto store = makeStore(jsonText("{'apps': ["
                                              "            {'slug': 'notes', 'name': 'Notes', 'version': '1.4.0'},"
                                              "            {'slug': 'draw', 'name': 'Draw', 'version': '2.0'},"
                                              "            {'slug': 'broken', 'name': 'Broken', 'version': '1.0'},"
                                              "            {'slug': 'absent', 'name': 'Absent', 'version': '1.0'}]}"));
        store->reloadInstalled();
        // Broken counts as installed by its folder name alone; Absent is on the shelf but not on
        // disk and does not count.
        QCOMPARE(store->installedNames().size(), 3);
        const QList<CatalogApp> updates = store->appsNeedingUpdate();
        // Notes alone is left: 1.4 against 1.4.0 counts as an update, so versions are not treated
        // as equal when just a trailing zero differs. Draw matches, and Broken has no version to
        // compare.
        QCOMPARE(updates.size(), 1);
        QCOMPARE(updates.first().id, QStringLiteral("notes"));

        // Updating in place keeps the names; the updates list is told all the same.
        QSignalSpy updatesChanged(store.get(), &CatalogStore::appsNeedingUpdateChanged);
        QVERIFY(BundleFixture::makeBundle(m_root, QStringLiteral("Notes"), QStringLiteral("1.4.0")));
        store->reloadInstalled();
        // The signal came during reloadInstalled itself, so no waiting is needed. Notes now reads
        // 1.4.0 like the shelf, and the list is empty.
        QCOMPARE(updatesChanged.count(), 1);
        QVERIFY(store->appsNeedingUpdate().isEmpty());
    }

    // The list is worked out once per change: a newer shelf and an app installed each give a new
    // answer, already to whoever is told of the change.
    void updatesFollowTheShelfAndTheFolder() {
        QVERIFY(BundleFixture::makeBundle(m_root, QStringLiteral("Notes"), QStringLiteral("1.4")));
        const auto store = makeStore(jsonText("{'apps': [{'slug': 'notes', 'name': 'Notes', 'version': '1.4'},"
                                              "          {'slug': 'draw', 'name': 'Draw', 'version': '2.1'}]}"));
        store->reloadInstalled();
        QVERIFY(store->appsNeedingUpdate().isEmpty());

        QStringList told;
        // Asks the store for the list from inside the signal. If the store signalled before
        // dropping its earlier answer, told would hold the outdated list and the comparisons below
        // would fail.
        const auto tell = [&] {
            QStringList ids;
            for (const CatalogApp& app : store->appsNeedingUpdate())
                ids.append(app.id);
            told = ids;
        };
        // Both connections are direct calls in this thread, so told is already filled when
        // applyShelf or reloadInstalled returns.
        connect(store.get(), &CatalogStore::appsChanged, store.get(), tell);
        connect(store.get(), &CatalogStore::installedNamesChanged, store.get(), tell);

        // Notes goes from 1.4 to 1.5 on the shelf while 1.4 is on disk. Draw is not installed yet,
        // so its 2.1 gives no update.
        store->applyShelf(shelfDocument(jsonText("{'apps': [{'slug': 'notes', 'name': 'Notes', 'version': '1.5'},"
                                                 "          {'slug': 'draw', 'name': 'Draw', 'version': '2.1'}]}")));
        QCOMPARE(told, QStringList{QStringLiteral("notes")});

        // Now Draw arrives as 2.0 against the shelf's 2.1. The set of names grows, so
        // installedNamesChanged is what calls tell this time.
        QVERIFY(BundleFixture::makeBundle(m_root, QStringLiteral("Draw"), QStringLiteral("2.0")));
        store->reloadInstalled();
        QCOMPARE(told, (QStringList{QStringLiteral("notes"), QStringLiteral("draw")}));
        QCOMPARE(store->appsNeedingUpdate().size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestInstalledAppsMonitor)
#include "tst_installedappsmonitor.moc"
